/*
 * Turns drags, wheel steps and bar changes into movement of the content, which subclasses carry
 * out in MoveContent and measure in Overshoot and Position. Drag events move the content at once
 * and add up their distance in `dragged_`. LateUpdate turns that sum into a velocity, or lets the
 * content coast and spring back when nothing drags it, and then updates the bars and listeners. It
 * settles the layout first, because the ends are measured from it.
 */
#include "engine/widgets/scroller.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/time.h"
#include "engine/widgets/scrollbar.h"

namespace r47 {
namespace {

constexpr float WheelStep = 80;
// In units, and units a second.
constexpr float RestDistance = 0.1F;
constexpr float RestSpeed = 8;
// How quickly the spring closes, and how quickly it takes the speed out, per second.
constexpr float SpringRate = 12;
constexpr float BrakeRate = 30;
// How quickly the speed follows the pointer, per second.
constexpr float FollowRate = 20;
// The part of a pull past the end that still moves the content, at first.
constexpr float Give = 0.6F;
constexpr float LeastHandle = 0.08F;

}  // namespace

R47_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted);
R47_COMPONENT(Scroller, LayoutDriver,
              Fields(content, horizontal, vertical, movement, inertia, decelerationRate),
              Fields(onValueChanged, onBeginDrag, onDrag, onEndDrag),
              Optional(viewport, horizontalBar, verticalBar));

Vector2 Scroller::NormalizedPosition() {
    Layout::SettleDownTo(*content);
    return {Position(0), Position(1)};
}

void Scroller::SetNormalizedPosition(Vector2 position) {
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) {
            Jump(axis, position[axis]);
        }
    }
}

Handle<Node> Scroller::Viewport() const { return viewport ? viewport : content->Parent(); }

bool Scroller::IsAtRest() {
    // Unrestricted content has no end to return to, so lying past one does not keep it from rest.
    const bool springs = movement != ScrollMovement::Unrestricted;
    const auto rests = [&](int axis) {
        return !Scrolls(axis) || !springs || std::abs(Overshoot(axis)) <= RestDistance;
    };
    return !IsDragging() && velocity == Vector2(0) && rests(0) && rests(1);
}

void Scroller::OnDragPossible(const PointerEvent&) { StopMovement(); }

// The axis with the longer way since the press decides, and a tie counts as vertical.
bool Scroller::WantsDrag(const PointerEvent& event) {
    const Vector2 way = glm::abs(event.position - event.pressPosition);
    return Scrolls(way.x > way.y ? 0 : 1);
}

void Scroller::OnBeginDrag(const PointerEvent& event) {
    // The first pointer owns the drag; others are ignored until it ends.
    if (!dragger_) {
        dragger_ = event.pointerId;
        onBeginDrag.Invoke();
    }
}

void Scroller::OnDrag(const PointerEvent& event) {
    // Some owners pass on only the steps of a drag, so one that never began counts too.
    if (!IsReady() || dragger_.value_or(event.pointerId) != event.pointerId) {
        return;
    }
    // Both points are converted, so that the distance is in the viewport's units and not the
    // screen's.
    const auto from = Canvases::ScreenToLocal(Viewport(), event.position - event.delta);
    const auto to = Canvases::ScreenToLocal(Viewport(), event.position);
    for (const int axis : {0, 1}) {
        if (from && to && Scrolls(axis)) {
            Pull(axis, (*to - *from)[axis]);
        }
    }
    onDrag.Invoke();
}

void Scroller::OnEndDrag(const PointerEvent& event) {
    if (dragger_ == event.pointerId) {
        dragger_.reset();
        onEndDrag.Invoke();
    }
}

void Scroller::OnWheel(const PointerEvent& event) {
    // The wheel moves the horizontal axis only when the vertical one does not scroll.
    const int axis = Scrolls(1) ? 1 : 0;
    if (IsReady() && Scrolls(axis)) {
        StopMovement();
        MoveWithin(axis, event.wheel * (axis == 0 ? WheelStep : -WheelStep));
    }
}

void Scroller::OnEnable() {
    LayoutDriver::OnEnable();
    if (horizontalBar) {
        horizontalBar->onValueChanged.Add(this, &Scroller::SetHorizontalPosition);
    }
    if (verticalBar) {
        verticalBar->onValueChanged.Add(this, &Scroller::SetVerticalPosition);
    }
}

void Scroller::OnDisable() {
    LayoutDriver::OnDisable();
    for (const Handle<Scrollbar>& bar : {horizontalBar, verticalBar}) {
        if (bar) {
            // Undoes the Add in OnEnable, or each enabling would add another listener.
            bar->onValueChanged.RemoveAll(this);
        }
    }
    // The end of a drag may not arrive while disabled, and a leftover pointer would keep others
    // out.
    dragger_.reset();
    StopMovement();
}

void Scroller::LateUpdate() {
    if (!IsReady()) {
        return;
    }
    // The ends must be where they will be drawn.
    Layout::SettleDownTo(*content);
    const float seconds = Time::UnscaledDeltaTime();
    const Vector2 dragged = std::exchange(dragged_, {});
    if (seconds > 0 && (IsDragging() || dragged != Vector2(0))) {
        // The speed nears the pointer's by degrees: 10 units in 0.02 seconds is 500 a second, of
        // which a resting content takes up 0.4, so 200. Without inertia it nears 0.
        velocity = Lerp(velocity, inertia ? dragged / seconds : Vector2(0), seconds * FollowRate);
    } else if (seconds > 0) {
        Coast(0, seconds);
        Coast(1, seconds);
    }
    Report();
}

void Scroller::Pull(int axis, float distance) {
    // The full distance is noted before any weakening, so the velocity follows the pointer and not
    // the content.
    dragged_[axis] += distance;
    if (movement == ScrollMovement::Clamped) {
        return MoveWithin(axis, distance);
    }
    const float overshoot = movement == ScrollMovement::Elastic ? Overshoot(axis) : 0;
    if (std::abs(overshoot) > RestDistance) {
        const float view = std::max(Viewport()->Size()[axis], 1.0F);
        // The pull weakens with the overshoot: 250 past the end of a view of 500 leaves 0.6 * 0.5,
        // so a pull of 10 moves 3. The lower bound of 0.1 keeps it from stopping or turning round.
        distance *= Give * std::max(1 - std::abs(overshoot) / view, 0.1F);
    }
    MoveContent(axis, distance);
}

void Scroller::Coast(int axis, float seconds) {
    if (!Scrolls(axis)) {
        return;
    }
    float& speed = velocity[axis];
    const float overshoot = movement == ScrollMovement::Unrestricted ? 0 : Overshoot(axis);
    if (overshoot == 0 && speed == 0) {
        return;
    }
    const bool springs = movement == ScrollMovement::Elastic && std::abs(overshoot) > RestDistance;
    // The exponential makes the return independent of the frame rate: 0.02 seconds close about a
    // fifth of the gap. Without a spring the whole overshoot is taken back at once.
    const float pullBack = overshoot * (springs ? 1 - std::exp(-SpringRate * seconds) : 1);
    speed *= springs ? std::exp(-BrakeRate * seconds) : std::pow(decelerationRate, seconds);
    // Decay alone never reaches zero, and IsAtRest needs exactly zero.
    if (std::abs(speed) < RestSpeed) {
        speed = 0;
    }
    MoveContent(axis, speed * seconds - pullBack);
    // Clamped content that has run past an end this frame is put back before it is drawn, and
    // loses its speed.
    if (movement == ScrollMovement::Clamped && Overshoot(axis) != 0) {
        MoveWithin(axis, 0);
        speed = 0;
    }
}

void Scroller::Report() {
    ShowBar(horizontalBar, 0);
    ShowBar(verticalBar, 1);
    const Vector2 position(Position(0), Position(1));
    // Stored before the event, so a listener that leads back here finds the position already
    // reported.
    if (std::exchange(reported_, position) != position) {
        onValueChanged.Invoke(position);
    }
}

void Scroller::ShowBar(const Handle<Scrollbar>& bar, int axis) {
    if (!bar) {
        return;
    }
    const float visible = Scrolls(axis) ? VisiblePart(axis) : 1;
    bar->SetActive(visible < 1);
    bar->SetSize(std::max(visible, LeastHandle));
    // Without notice, or the bar's event would call the scroller back for each movement it shows.
    bar->SetValueWithoutNotify(Position(axis));
}

void Scroller::Jump(int axis, float position) {
    // The content's size comes from what lies within it, which may have changed this frame.
    Layout::SettleSubtree(*content);
    Layout::SettleDownTo(*content);
    velocity[axis] = 0;
    // A position that is not a number becomes 0 along x and 1 along y, which is the start on both
    // axes.
    SetPosition(axis, std::isnan(position) ? axis : Clamp01(position));
}

// A distance of 0 just brings the content back within its ends.
void Scroller::MoveWithin(int axis, float distance) {
    MoveContent(axis, distance);
    // A list learns where its other end is only as it comes back.
    for (int tries = 0; tries < 3 && Overshoot(axis) != 0; ++tries) {
        MoveContent(axis, -Overshoot(axis));
    }
}

}  // namespace r47
