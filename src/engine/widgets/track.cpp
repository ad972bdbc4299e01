/*
 * Turns a pointer on the rail into a fraction from 0 to 1 and hands it to MoveTo, which the
 * derived control implements. A press either takes hold of the handle, keeping its offset in grip_
 * for the drags that follow, or moves it to the pointer at once. Span goes the other way, from
 * fractions to anchors.
 */
#include "engine/widgets/track.h"

#include "engine/canvas/canvas.h"

namespace r47 {

R47_ENUM(TrackDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
R47_COMPONENT(Track, Control, Optional(handle), Fields(direction));

void Track::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // A handle that is taken hold of stays where it is, in place of jumping under the pointer.
    grip_ = 0;
    const std::optional<Vector2> point =
        handle ? Canvases::ScreenToLocal(handle, event.position) : std::nullopt;
    if (point && handle->LocalRect().Contains(*point)) {
        grip_ = (*point - handle->LocalRect().Center())[Axis()];
        return;
    }
    OnDrag(event);
}

void Track::OnDrag(const PointerEvent& event) {
    if (!TakesInput()) {
        return;
    }
    const Handle<Node> rail = Rail();
    const std::optional<Vector2> point = Canvases::ScreenToLocal(rail, event.position);
    const float length = rail->Size()[Axis()];
    // The handle's centre can travel only the rail less the handle's own length. On a rail of 200
    // with a span of 0.25 that is 150, and a pointer at 100 with no grip gives (100 - 25) / 150 =
    // 0.5.
    const float way = length * (1 - HandleSpan());
    // A handle that covers the whole rail has no way to go, and the division below needs one.
    if (!point || way <= 0) {
        return;
    }
    const float along = (*point - rail->LocalRect().Min())[Axis()] - grip_;
    const float fraction = Clamp01((along - length * HandleSpan() / 2) / way);
    MoveTo(IsReversed() ? 1 - fraction : fraction);
}

Handle<Node> Track::Rail() const { return handle ? handle->Parent() : node(); }

// Changes the anchors along the track only. Reversed, the part from 0 to 0.3 lies between 0.7 and
// 1.
void Track::Span(Node& part, float from, float to) const {
    Vector2 min = part.AnchorMin();
    Vector2 max = part.AnchorMax();
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

// The comparison gives 0 for x or 1 for y, which indexes the vectors.
int Track::Axis() const {
    return direction == TrackDirection::BottomToTop || direction == TrackDirection::TopToBottom;
}

bool Track::IsReversed() const {
    return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
}

}  // namespace r47
