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
    // How much larger than the viewport the content is.
    float Hidden(int axis) const;
    // How far the content has been moved from its place at the top left.
    float Travelled(int axis) const;
};

}  // namespace r47
