/*
 * Switches toggles on and off and keeps a group to one that is on. SetOn, the silent setter and
 * clicks end in Change, which updates the marks, switches the others in the group off and only
 * then raises its own event. Membership is a list in the group that Join keeps in step with each
 * toggle's own handle.
 */
#include "engine/widgets/toggle.h"

namespace r47 {

R47_COMPONENT(ToggleGroup, Component, Fields(allowSwitchOff));
R47_COMPONENT(Toggle, Control, Fields(onValueChanged), Properties(Checkmark, OffMark, Group),
              Property(IsOn, SetOn));

Handle<Toggle> ToggleGroup::Current() const {
    return toggles_.Find([](const Handle<Toggle>& toggle) { return toggle && toggle->IsOn(); });
}

void ToggleGroup::SwitchAllOff() {
    for (const Handle<Toggle>& toggle : toggles_) {
        if (toggle) {
            toggle->SetOn(false);
        }
    }
}

void Toggle::SetOn(bool on) { Change(on, true); }

void Toggle::SetOnWithoutNotify(bool on) { Change(on, false); }

void Toggle::SetCheckmark(Handle<Node> checkmark) {
    checkmark_ = std::move(checkmark);
    ShowMarks();
}

void Toggle::SetOffMark(Handle<Node> offMark) {
    offMark_ = std::move(offMark);
    ShowMarks();
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    // Remembers that the group was chosen, which ends the search among the parents. A null given
    // before waking does not count as a choice; one given later does, and keeps the toggle out of
    // groups.
    grouped_ = grouped_ || group || IsAwake();
    Join(std::move(group));
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!TakesInput()) {
        return;
    }
    // The click may not switch it off here, so the state stays and only the event is raised.
    if (on_ && group_ && group_->Enabled() && !group_->allowSwitchOff) {
        onValueChanged.Invoke(true);
        return;
    }
    SetOn(!on_);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    FindGroup();
    ShowMarks();
}

void Toggle::FindGroup() {
    if (grouped_) {
        return;
    }
    const Handle<ToggleGroup> group = node()->GetComponentInParent<ToggleGroup>();
    if (group != group_) {
        Join(group);
        // One that comes into a group already on takes over from the one that was on there.
        if (on_) {
            SwitchOthersOff(true);
        }
    }
}

// Toggles look for their group when they wake, but one may be switched on before that.
void Toggle::GatherSleepers() {
    if (const Handle<ToggleGroup> group = node()->GetComponentInParent<ToggleGroup>()) {
        for (const auto& toggle : group->node()->GetComponentsInChildren<Toggle>(Search::All)) {
            toggle->FindGroup();
        }
    }
}

void Toggle::Join(Handle<ToggleGroup> group) {
    if (group_) {
        group_->toggles_.Remove(this);
    }
    group_ = std::move(group);
    if (group_) {
        // Handles whose toggles are gone are dropped here, so the list does not grow with them.
        group_->toggles_.RemoveAll([](const Handle<Toggle>& toggle) { return !toggle; });
        group_->toggles_.Add(this);
    }
}

void Toggle::Change(bool on, bool notify) {
    // The group's list must hold the others before they can be switched off, and sleeping toggles
    // have not joined it yet.
    if (on && !on_ && node() && !IsAwake()) {
        GatherSleepers();
    }
    // Setting the same state again ends here, without an event or a pass over the group.
    if (std::exchange(on_, on) == on) {
        return;
    }
    ShowMarks();
    if (on) {
        SwitchOthersOff(notify);
    }
    // A handler of one of the others may have switched it back.
    if (notify && on_ == on) {
        onValueChanged.Invoke(on);
    }
}

void Toggle::SwitchOthersOff(bool notify) {
    if (!group_ || !group_->Enabled()) {
        return;
    }
    for (const Handle<Toggle>& other : group_->toggles_) {
        // Checked anew for each one, since a handler raised by the last may have switched this
        // toggle off; the rest are then left alone.
        if (on_ && other && other.Get() != this) {
            other->Change(false, notify);
        }
    }
}

void Toggle::ShowMarks() {
    if (checkmark_) {
        checkmark_->SetActive(on_);
    }
    if (offMark_) {
        offMark_->SetActive(!on_);
    }
}

}  // namespace r47
