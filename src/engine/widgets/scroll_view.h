// Moves one large content node behind a viewport.
#pragma once

#include "engine/widgets/scroller.h"

namespace r47 {

// A content that is smaller than the viewport rests at the top left.
class ScrollView : public Scroller, public ILayoutContent {
public:
    float LayoutWidth() override;
    float LayoutHeight(float width) override;

protected:
    void MoveContent(int axis, float distance) override;
    float Overshoot(int axis) override;
    float Position(int axis) override;
    void SetPosition(int axis, float position) override;
    float VisiblePart(int axis) override;

private:
    // The content's rectangle in the viewport's space.
    Rect ContentRect() const;
};

}  // namespace r47
