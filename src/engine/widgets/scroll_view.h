// Moves one large content node behind a viewport.
#pragma once

#include "engine/widgets/scroller.h"

namespace r47 {

// A content that is smaller than the viewport rests at the top left.
class ScrollView : public Scroller, public ILayoutContent {
public:
    // Moves the content as little as it can so that `target`, which lies within it, is in view;
    // one larger than the viewport shows its start. It happens before the next drawing, once the
    // layout has placed the target; the last target asked for counts.
    void BringIntoView(const Handle<Node>& target) { toBring_ = target; }
    // How far the content has been moved from its start: along x from the left edge, along y
    // from the top.
    float Offset(int axis) const { return Travelled(axis); }
    // Moves the content at once that far from its start, or as far as it goes, and stops it.
    void SetOffset(int axis, float distance);

    float LayoutWidth() override;
    float LayoutHeight(float width) override;

protected:
    void LateUpdate() override;
    void MoveContent(int axis, float distance) override;
    float Overshoot(int axis) override;
    float Position(int axis) override;
    void SetPosition(int axis, float position) override;
    float VisiblePart(int axis) override;

private:
    // The rectangle of the content, or of a node within it, in the viewport's space.
    Rect ContentRect() const { return RectInViewport(content); }
    Rect RectInViewport(const Handle<Node>& node) const;
    // The viewport's length, never below nothing.
    float ViewLength(int axis) const;
    // How much larger than the viewport the content is.
    float Hidden(int axis) const;
    // How far the content has been moved from its place at the top left.
    float Travelled(int axis) const;
    void Bring(const Handle<Node>& target);

    Handle<Node> toBring_;
};

}  // namespace r47
