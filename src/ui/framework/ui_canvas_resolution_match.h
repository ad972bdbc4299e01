// Has the canvas scaler beside it keep the whole height on wide screens and the whole width on
// narrow ones, so that a window of 1280 by 720 units always fits.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class UICanvasResolutionMatch : public Component {
public:
    // At this width over height and above, the height is matched.
    static constexpr float WideAspect = 1.7777778F;

    // 1 to match the height, 0 to match the width.
    static float MatchFor(Vector2Int screenSize);

protected:
    // A phone's screen keeps its shape; a desktop window need not, so it follows every resize.
    void Start() override;

private:
    void Apply();
};

}  // namespace r47
