// A control that is on or off, and the group of which at most one is on.
#pragma once

#include "engine/widgets/control.h"

namespace r47 {

class Toggle;

class ToggleGroup : public Component {
public:
    // Whether a click may switch off the one that is on.
    bool allowSwitchOff = false;

    // The one that is on, if any.
    Handle<Toggle> Current() const;
    void SwitchAllOff();

private:
    friend class Toggle;

    List<Handle<Toggle>> toggles_;
};

class Toggle : public Control, public IPointerClickHandler {
public:
    // Raised at once by a real change. A click on the one that is on in a group raises true again.
    Event<bool> onValueChanged;

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    // Shown only while it is on, and only while it is off.
    Handle<Node> Checkmark() const { return checkmark_; }
    void SetCheckmark(Handle<Node> checkmark);
    Handle<Node> OffMark() const { return offMark_; }
    void SetOffMark(Handle<Node> offMark);

    // A toggle that was never given a group joins the nearest one above it.
    Handle<ToggleGroup> Group() const { return group_; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnParentChanged() override { FindGroup(); }

private:
    void FindGroup();
    void GatherSleepers();
    void Join(Handle<ToggleGroup> group);
    void Change(bool on, bool notify);
    void SwitchOthersOff(bool notify);
    void ShowMarks();

    Handle<Node> checkmark_;
    Handle<Node> offMark_;
    Handle<ToggleGroup> group_;
    bool on_ = false;
    bool grouped_ = false;
};

}  // namespace r47
