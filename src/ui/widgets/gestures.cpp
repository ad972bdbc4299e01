/*
 * Turns raw pointer events into drags with a throw, long presses, double clicks, repeated clicks
 * and relayed events. For gestures that depend on time, the press handler notes the clock and
 * Update compares it with the time now, since a resting finger need not send any event.
 * BackgroundDrag, PointDownActionBus and ClickNoDragPanel also send events on to other nodes
 * through EventSystem. Each component keeps its own state from one event to the next, so its
 * handlers count on a press coming before the release or click that belongs to it.
 */
#include "ui/widgets/gestures.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(BackgroundDrag, Component,
              Optional(useClick, dragBegin, dragDelta, dragEndDelta, click));
R47_COMPONENT(PointDownActionBus, Component, Optional(aim, aims));
R47_COMPONENT(PressTrigger, Component, Optional(duration));
R47_COMPONENT(LongPressEventTrigger, Component, Optional(duration, onLongPress, BothClick));
R47_COMPONENT(DoubleClickEventTrigger, Component, Optional(durationThreshold, onDoubleClick));
R47_COMPONENT(ClickNoDragPanel, Component, Optional(offsetMax, aim), Methods(TestInvoke));
R47_COMPONENT(TouchablePanel, Component, Optional(camara));
R47_COMPONENT(UGUIButtonPressed, Component, Optional(acceleration, delay));

namespace {

constexpr int DragCacheSize = 5;
constexpr float ClickSlop = 3;

Vector3 Hundredths(Vector2 delta) { return {delta / 100.0F, 0}; }

}  // namespace

// BackgroundDrag

void BackgroundDrag::OnPointerDown(const PointerEvent& event) {
    beginClickPos_ = event.position;
    dragBegin.Invoke();
}

void BackgroundDrag::OnDrag(const PointerEvent& event) {
    dragDelta.Invoke(Hundredths(event.delta));
    posCache_.Add(event.delta);
    // Only the newest five steps are kept, so the throw follows the end of the drag and not its
    // whole length.
    if (posCache_.Count() > DragCacheSize) {
        posCache_.RemoveAt(0);
    }
    isDrag_ = true;
}

void BackgroundDrag::Update() {
    // A finger that rests lets the cache run dry, so that letting go throws nothing.
    if (!isDrag_ && !posCache_.IsEmpty()) {
        posCache_.RemoveAt(0);
    }
    // OnDrag sets this again whenever a step arrives, so a true value in Update means that the
    // pointer moved since the last Update. Each Update without a step drops one cached step, and a
    // full cache is empty after five of them.
    isDrag_ = false;
}

void BackgroundDrag::OnEndDrag(const PointerEvent&) {
    Vector2 sum{0};
    for (const Vector2& step : posCache_) {
        sum += step;
    }
    // Cached steps of 10, 20 and 30 along x average 20 and are reported as 0.2. An empty cache
    // reports zero, which also avoids a division by zero, and the event is raised all the same.
    const Vector2 average =
        posCache_.IsEmpty() ? Vector2{0} : sum / static_cast<float>(posCache_.Count());
    dragEndDelta.Invoke(Hundredths(average));
    posCache_.Clear();
}

void BackgroundDrag::OnPointerClick(const PointerEvent& event) {
    // The release of a drag can arrive as a click too; a pointer more than 3 units from where it
    // went down is not taken as a tap.
    if (!useClick || glm::distance(event.position, beginClickPos_) > ClickSlop) {
        return;
    }
    PassEvent(event);
    click.Invoke();
}

void BackgroundDrag::PassEvent(const PointerEvent& event) {
    List<PointerHit> hits;
    // A raycast that throws is logged and leaves the list empty: nothing is passed on, but the
    // caller still raises its own click.
    try {
        hits = EventSystem::RaycastAll(event.position);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    for (const PointerHit& hit : hits) {
        // This node is hit as well and has to be skipped, or the click would come straight back to
        // OnPointerClick. The first other node alone receives it, with its own hit put into the
        // copy of the event.
        if (hit.node && hit.node != node()) {
            PointerEvent passed = event;
            passed.hit = hit;
            EventSystem::Send(hit.node, PointerAction::Click, passed);
            return;
        }
    }
}

// PointDownActionBus

void PointDownActionBus::Relay(PointerAction action, const PointerEvent& event) const {
    if (aim) {
        EventSystem::Send(aim, action, event);
    }
    for (const Handle<Node>& other : aims) {
        if (other) {
            EventSystem::Send(other, action, event);
        }
    }
}

void PointDownActionBus::OnPointerDown(const PointerEvent& event) {
    Relay(PointerAction::Down, event);
}

void PointDownActionBus::OnPointerUp(const PointerEvent& event) { Relay(PointerAction::Up, event); }

void PointDownActionBus::OnPointerClick(const PointerEvent& event) {
    Relay(PointerAction::Click, event);
}

// PressTrigger

void PressTrigger::OnPointerDown(const PointerEvent&) {
    timePressStarted_ = Time::Now();
    isPointerDown_ = true;
    longPressTriggered_ = pressed_ = false;
}

void PressTrigger::Update() {
    if (isPointerDown_ && !longPressTriggered_ && Time::Now() - timePressStarted_ > duration) {
        // The first flag lasts until the release and keeps the press from being reported again at
        // each Update; the second lasts until the next press.
        longPressTriggered_ = pressed_ = true;
        onLongPress(true);
    }
}

void PressTrigger::Release() {
    isPointerDown_ = false;
    // Both up and exit come here. Clearing the flag at the first of them gives each
    // onLongPress(true) a single onLongPress(false), and a short press gets neither.
    if (longPressTriggered_) {
        longPressTriggered_ = false;
        onLongPress(false);
    }
}

void PressTrigger::OnPointerUp(const PointerEvent&) { Release(); }

void PressTrigger::OnPointerExit(const PointerEvent&) { Release(); }

void PressTrigger::OnPointerClick(const PointerEvent&) {
    // Release leaves this flag set, so the click that follows a long press is not reported as an
    // ordinary click.
    if (!pressed_) {
        onClick();
    }
}

// LongPressEventTrigger

void LongPressEventTrigger::OnPointerDown(const PointerEvent&) {
    timePressStarted_ = Time::Now();
    isPointerDown_ = true;
    longPressTriggered_ = false;
}

void LongPressEventTrigger::Update() {
    if (isPointerDown_ && !longPressTriggered_ && Time::Now() - timePressStarted_ > duration) {
        longPressTriggered_ = true;
        onLongPress.Invoke();
    }
}

void LongPressEventTrigger::OnPointerClick(const PointerEvent&) {
    if (BothClick) {
        onLongPress.Invoke();
    }
}

// DoubleClickEventTrigger

void DoubleClickEventTrigger::OnPointerClick(const PointerEvent&) {
    const Handle<LongPressEventTrigger> longPress = node()->GetComponent<LongPressEventTrigger>();
    // The flag stays set until the next press, so the click that ends a long press is dropped and
    // does not count as the first of a pair.
    if (longPress && longPress->LongPressTriggered()) {
        return;
    }
    // With a threshold of 0.1, clicks at 5.00 and 5.08 make a double click, while one at 5.20 is
    // stored as a new first click.
    if (Time::Now() - lastClickTime_ < durationThreshold) {
        onDoubleClick.Invoke();
    } else {
        lastClickTime_ = Time::Now();
    }
}

// ClickNoDragPanel

void ClickNoDragPanel::OnPointerUp(const PointerEvent& event) {
    // Measured from the place of the press, with the limit itself included: at an offsetMax of 1,
    // a move of exactly 1 still clicks.
    if (glm::distance(event.position, position_) <= offsetMax) {
        onClick();
    }
}

void ClickNoDragPanel::OnBeginDrag(const PointerEvent& event) {
    if (aim) {
        EventSystem::Send(aim, PointerAction::BeginDrag, event);
    }
}

void ClickNoDragPanel::OnDrag(const PointerEvent& event) {
    if (aim) {
        EventSystem::Send(aim, PointerAction::Drag, event);
    }
}

void ClickNoDragPanel::OnEndDrag(const PointerEvent& event) {
    if (aim) {
        EventSystem::Send(aim, PointerAction::EndDrag, event);
    }
}

void ClickNoDragPanel::TestInvoke() { UIUtils::SimpleTips("clicked", 0.6F, 1.2F); }

// TouchablePanel

void TouchablePanel::OnEnable() {
    if (!camara && UICanvasRoot::Instance()) {
        camara = UICanvasRoot::Instance()->UICamera;
    }
}

Vector3 TouchablePanel::WorldPoint(Vector2 screen) const {
    // Without a camera the screen position is returned unchanged, with a z of 0.
    return camara ? camara->ScreenToWorldPoint({screen, 0}) : Vector3{screen, 0};
}

void TouchablePanel::OnPointerDown(const PointerEvent& event) {
    TouchDownPos = WorldPoint(event.position);
    // Refreshes InTouchPos before OnTouched turns true, so that a reader of the flag does not meet
    // the position of an earlier touch.
    Update();
    OnTouched = true;
}

void TouchablePanel::Update() {
    if (Input::TouchCount() > 0) {
        InTouchPos = WorldPoint(Input::GetTouch(0).position);
    }
}

// UGUIButtonPressed

void UGUIButtonPressed::Awake() { button_ = node()->GetComponent<Button>(); }

void UGUIButtonPressed::OnPointerDown(const PointerEvent&) {
    isDown_ = true;
    tempTime_ = delay;
    lastIsDownTime_ = Time::Now();
}

void UGUIButtonPressed::Update() {
    if (!isDown_ || Time::Now() - lastIsDownTime_ <= tempTime_) {
        return;
    }
    // Each wait is shortened by the acceleration: from a delay of 0.3 with 0.08, the first click
    // comes after 0.3 seconds, the next after 0.276 and then 0.254. The clamp keeps the wait from
    // turning negative or growing beyond a second.
    tempTime_ = std::clamp(tempTime_ * (1 - acceleration), 0.0F, 1.0F);
    if (button_) {
        button_->onClick.Invoke();
    }
    lastIsDownTime_ = Time::Now();
}

}  // namespace r47
