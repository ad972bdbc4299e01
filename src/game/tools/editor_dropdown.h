// The drop-down of the editors' pop-ups: a button that shows the chosen option and opens the list
// of all, where a tap chooses one and closes it again.
#pragma once

#include "ui/lists/grid_count.h"

namespace r47 {

class Label;

class EditorDropdown : public Component {
public:
    Handle<Label> captionText;
    // Shown while the list is open.
    Handle<Node> list;
    Handle<UIGridCount> grid;
    // With the index of the option now chosen; only for a real change.
    Event<int> onValueChanged;

    const List<std::string>& Options() const { return options_; }
    int Value() const { return value_; }
    // The chosen option's text; empty with no options.
    std::string Text() const;

    void ClearOptions();
    // The choice stays where it was, or on the first option when it was past the end.
    void AddOptions(const List<std::string>& options);
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void Open();
    void Close();
    // The caption's button: opens a closed list, closes an open one.
    void OnCaption();

private:
    void RefreshShownValue();

    List<std::string> options_;
    int value_ = 0;
};

// One option of the open list.
class EditorDropdownItem : public UIGridItemBase {
public:
    Handle<Label> label;
    Handle<Node> mark;

    void Show(const Handle<EditorDropdown>& owner, int index, bool chosen);
    void OnClick();

private:
    Handle<EditorDropdown> owner_;
    int index_ = 0;
};

}  // namespace r47
