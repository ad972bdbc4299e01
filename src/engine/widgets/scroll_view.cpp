#include "engine/widgets/scroll_view.h"

#include <algorithm>

namespace r47 {
namespace {

// Differences below this are the rounding of positions.
constexpr float Tolerance = 0.01F;

// The way that the content moves to show more of itself: to the left, and upwards.
constexpr float Onwards(int axis) { return axis == 0 ? -1 : 1; }

}  // namespace

R47_COMPONENT(ScrollView, Scroller);

float ScrollView::LayoutWidth() { return content ? Layout::PreferredWidth(*content) : 0; }

float ScrollView::LayoutHeight(float width) {
    if (!content) {
        return 0;
    }
    const float around = node()->Size().x - content->Size().x;
    const bool follows = content->AnchorMin().x != content->AnchorMax().x;
    // A view as high as its content shows all of it, within the room that its viewport leaves.
    const Handle<Node> viewport = Viewport();
    const float above = viewport ? std::max(node()->Size().y - viewport->Size().y, 0.0F) : 0;
    return Layout::PreferredHeight(*content, follows ? width - around : content->Size().x) + above;
}

void ScrollView::MoveContent(int axis, float distance) {
    Vector2 position = content->AnchoredPosition();
    position[axis] += distance;
    content->SetAnchoredPosition(position);
}

float ScrollView::Overshoot(int axis) {
    const float travelled = Travelled(axis);
    const float beyond = travelled - Clamp(travelled, 0, Hidden(axis));
    return std::abs(beyond) < Tolerance ? 0 : beyond * Onwards(axis);
}

float ScrollView::Position(int axis) {
    const float hidden = Hidden(axis);
    const float part = hidden > Tolerance ? Travelled(axis) / hidden : 0;
    return axis == 0 ? part : 1 - part;
}

void ScrollView::SetPosition(int axis, float position) {
    const float wanted = Hidden(axis) * (axis == 0 ? position : 1 - position);
    MoveContent(axis, (wanted - Travelled(axis)) * Onwards(axis));
}

float ScrollView::VisiblePart(int axis) {
    const float view = ViewLength(axis);
    return Hidden(axis) > Tolerance ? view / (view + Hidden(axis)) : 1;
}

// A viewport inset past its box's size, as one of a box that fits what it holds is when that is
// nothing, shows nothing rather than less than nothing.
float ScrollView::ViewLength(int axis) const { return std::max(Viewport()->Size()[axis], 0.0F); }

void ScrollView::LateUpdate() {
    if (const Handle<Node> target = std::exchange(toBring_, nullptr); target && content) {
        Bring(target);
    }
    Scroller::LateUpdate();
}

void ScrollView::SetOffset(int axis, float distance) {
    if (!content || !Viewport()) {
        return;
    }
    Layout::SettleSubtree(*content);
    StopMovement();
    const float wanted = Clamp(distance, 0, Hidden(axis));
    MoveContent(axis, (wanted - Travelled(axis)) * Onwards(axis));
}

void ScrollView::Bring(const Handle<Node>& target) {
    Layout::SettleSubtree(*content);
    Layout::SettleDownTo(*target);
    const Rect view = Viewport()->LocalRect();
    const Rect rect = RectInViewport(target);
    StopMovement();
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) {
            continue;
        }
        // Along x the start is the left edge; along y it is the top.
        const float before = axis == 0 ? view.Min().x - rect.Min().x : rect.Max().y - view.Max().y;
        const float after = axis == 0 ? rect.Max().x - view.Max().x : view.Min().y - rect.Min().y;
        const float onwards = before > 0 || rect.Size()[axis] > view.Size()[axis] ? -before
                              : after > 0                                         ? after
                                                                                  : 0;
        MoveWithin(axis, onwards * Onwards(axis));
    }
}

Rect ScrollView::RectInViewport(const Handle<Node>& node) const {
    // Added up from local places, so that it also holds while the window is scaled to nothing.
    Vector2 min = node->LocalRect().Min();
    Vector2 max = node->LocalRect().Max();
    for (Handle<Node> at = node; at && at != Viewport(); at = at->Parent()) {
        min = min * Vector2(at->LocalScale()) + Vector2(at->LocalPosition());
        max = max * Vector2(at->LocalScale()) + Vector2(at->LocalPosition());
    }
    return Rect::FromCorners(glm::min(min, max), glm::max(min, max));
}

float ScrollView::Hidden(int axis) const {
    return std::max(ContentRect().Size()[axis] - ViewLength(axis), 0.0F);
}

float ScrollView::Travelled(int axis) const {
    const Rect view = Viewport()->LocalRect();
    return axis == 0 ? view.x - ContentRect().x : ContentRect().Max().y - view.Max().y;
}

}  // namespace r47
