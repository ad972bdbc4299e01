/*
 * Keeps the options and the chosen index of a drop-down and redraws caption and list from them.
 * Each change ends in RefreshShownValue, which also refills the list if it is open. Only SetValue
 * raises onValueChanged.
 */
#include "game/tools/editor_dropdown.h"

#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(EditorDropdown, Component, Fields(captionText, list, grid), Methods(OnCaption));
R47_COMPONENT(EditorDropdownItem, UIGridItemBase, Fields(label, mark), Methods(OnClick));

// The index can lie past the end after ClearOptions, which leaves it alone so that options added
// next can keep the choice.
std::string EditorDropdown::Text() const {
    return value_ < options_.Count() ? options_[value_] : std::string();
}

void EditorDropdown::ClearOptions() {
    options_.Clear();
    RefreshShownValue();
}

// Appends. After a clear with index 2 chosen, five new options keep 2 and two new ones fall back
// to 0, without an event.
void EditorDropdown::AddOptions(const List<std::string>& options) {
    options_.AddRange(options);
    if (value_ >= options_.Count()) {
        value_ = 0;
    }
    RefreshShownValue();
}

void EditorDropdown::SetValue(int value) {
    const int before = value_;
    // Compared after clamping: with four options 9 becomes 3, and no event follows if 3 was
    // already chosen.
    SetValueWithoutNotify(value);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void EditorDropdown::SetValueWithoutNotify(int value) {
    // The inner max keeps the upper bound at 0 when there are no options.
    value_ = std::clamp(value, 0, std::max(options_.Count() - 1, 0));
    RefreshShownValue();
}

void EditorDropdown::Open() {
    list->SetActive(true);
    grid->SetCount(options_.Count(), {this, [this](Handle<UIGridItemBase> item, int index) {
                                          item.As<EditorDropdownItem>()->Show(this, index,
                                                                              index == value_);
                                      }});
}

void EditorDropdown::Close() { list->SetActive(false); }

void EditorDropdown::OnCaption() {
    if (list->ActiveSelf()) {
        Close();
    } else {
        Open();
    }
}

void EditorDropdown::RefreshShownValue() {
    captionText->SetText(Text());
    if (list->ActiveSelf()) {
        Open();
    }
}

void EditorDropdownItem::Show(const Handle<EditorDropdown>& owner, int index, bool chosen) {
    owner_ = owner;
    index_ = index;
    label->SetText(owner->Options()[index]);
    node()->name = owner->Options()[index];
    mark->SetActive(chosen);
}

void EditorDropdownItem::OnClick() {
    if (const Handle<EditorDropdown> owner = owner_) {
        // Closed first, so SetValue doesn't refill the list and listeners find it shut.
        owner->Close();
        owner->SetValue(index_);
    }
}

}  // namespace r47
