/*
 * Turns pointer events on a diamond cell into selection. The handler times each press and raises
 * its events, the cell listens to them from `Awake` on, and a click goes through the toggle group
 * when there is one. The group switches the previous cell off and the new one on through
 * `SetIsOn`, which is where the `OnSelect` and `UnSelect` hooks run.
 */
#include "game/common/warboard/war_terrain_base.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47 {

R47_COMPONENT(WarTerrainShape, Image);
R47_COMPONENT(WarTerrainPointHandler, Component, Optional(LongPressDuration));
R47_COMPONENT(WarTerrainToggleGroup, Component, Optional(AllowRepeatClick));
R47_COMPONENT(WarTerrainBase, Component, Optional(group, EventHandler));

bool WarTerrainShape::ContainsPoint(Vector2 point) const {
    const Rect rect = node()->LocalRect();
    // An empty rectangle has to be turned away before the divisions by half its width and height.
    if (rect.IsEmpty()) {
        return false;
    }
    const Vector2 centre = rect.Center();
    // The distances from the centre, as shares of the half width and half height, may add up to 1
    // at most. In a 160 by 80 cell a point 40 across and 20 up gives 0.5 + 0.5 and hits the
    // border; 60 across and 20 up gives 1.25 and misses.
    return std::abs(point.x - centre.x) / (rect.width / 2) +
               std::abs(point.y - centre.y) / (rect.height / 2) <=
           1;
}

// The pointer handler.

void WarTerrainPointHandler::OnPointerDown(const PointerEvent&) {
    timePressStarted = Time::Now();
    isPointerDown = true;
    // Cleared on the next press and not on release, so that `Click` can still tell that the press
    // just ended was a long one.
    longPressTriggered = false;
}

void WarTerrainPointHandler::UpdateEvent() {
    if (isPointerDown && !longPressTriggered &&
        Time::Now() - timePressStarted > LongPressDuration) {
        longPressTriggered = true;
        OnPressDown.Invoke();
        // Arms the matching `OnPressUp` for `LongPressedTriggerEnd`.
        longPressTriggeredEnd = false;
    }
}

void WarTerrainPointHandler::OnPointerUp(const PointerEvent&) {
    isPointerDown = false;
    LongPressedTriggerEnd();
}

void WarTerrainPointHandler::OnPointerExit(const PointerEvent&) {
    isPointerDown = false;
    LongPressedTriggerEnd();
}

// Both release and exit come here. The end flag lets `OnPressUp` out once per long press, even
// when the pointer leaves the cell and is released afterwards.
void WarTerrainPointHandler::LongPressedTriggerEnd() {
    if (longPressTriggered && !longPressTriggeredEnd) {
        OnPressUp.Invoke();
        longPressTriggeredEnd = true;
    }
}

void WarTerrainPointHandler::Click() {
    if (!longPressTriggered) {
        OnClick.Invoke();
    }
}

// The toggle group.

void WarTerrainToggleGroup::ChangeCurrentTerrain(const Handle<WarTerrainBase>& currentTerrain) {
    // The old cell goes off first, so its `UnSelect` runs before the new cell's `OnSelect`.
    if (lastTerrain && lastTerrain != currentTerrain) {
        lastTerrain->SetIsOn(false);
    }
    lastTerrain = currentTerrain;
    if (!currentTerrain) {
        return;
    }
    // Without repeat clicks, a second tap on the cell that is on switches it off. It stays
    // `lastTerrain`, and a third tap switches it on again.
    currentTerrain->SetIsOn(AllowRepeatClick ? true : !currentTerrain->isOn());
}

void WarTerrainToggleGroup::ToggleOff() {
    if (lastTerrain && lastTerrain->isOn()) {
        lastTerrain->SetIsOn(false);
    }
}

// The cell base.

void WarTerrainBase::Awake() {
    FindEventHandler();
    AddListenerToEventHandler();
    OnAwake();
}

void WarTerrainBase::OnDestroy() { RemoveListenerFromEventHandler(); }

void WarTerrainBase::FindEventHandler() {
    // A handler assigned beforehand is kept. If the node has none either, the cell simply gets no
    // input.
    if (!EventHandler) {
        EventHandler = node()->GetComponent<WarTerrainPointHandler>();
    }
}

void WarTerrainBase::AddListenerToEventHandler() {
    if (!EventHandler) {
        return;
    }
    // The listeners are registered under this token instead of the cell itself, so dropping the
    // token is all that removal takes.
    listening_ = New<Object>();
    const Handle<Object> owner(listening_);
    EventHandler->OnClick.Add(owner, [this] { OnClick(); });
    EventHandler->OnPressDown.Add(owner, [this] { OnPressDown(); });
    EventHandler->OnPressUp.Add(owner, [this] { OnPressUp(); });
}

void WarTerrainBase::RemoveListenerFromEventHandler() { listening_ = nullptr; }

void WarTerrainBase::OnClick() {
    if (group) {
        group->ChangeCurrentTerrain(this);
    } else {
        SetIsOn(!isOn_);
    }
}

// The state is stored before the hooks run, so they already see the new `isOn`. Setting a cell on
// twice calls `OnSelect` again only if its group allows repeat clicks; setting it off twice calls
// `UnSelect` once.
void WarTerrainBase::SetIsOn(bool on) {
    const bool changed = isOn_ != on;
    isOn_ = on;
    const bool repeat = group && group->AllowRepeatClick;
    if ((changed || repeat) && on) {
        OnSelect();
    } else if (changed && !on) {
        UnSelect();
    }
}

void WarTerrainBase::SetEventHandlerEnabled(bool enabled) {
    if (EventHandler) {
        EventHandler->SetEnabled(enabled);
    }
}

void WarTerrainBase::OnPressDown() { Log::Info("OnPressDown"); }

void WarTerrainBase::OnPressUp() { Log::Info("OnPressUp"); }

}  // namespace r47
