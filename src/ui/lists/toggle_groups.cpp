/*
 * Turns toggles into tabs, and shows or marks children by a selection. In UIToggleGroup, Awake or
 * AddItem joins each item by listening to its toggle, so clicks and code both end in
 * OnClickToggle, which records the value, raises OnSelect and restyles the item. The other classes
 * work apart from it: one shows children by a bit mask, one colours a label by its toggle, and one
 * slides a marker to a button and then takes over its text.
 */
#include "ui/lists/toggle_groups.h"

#include "core/audio_manager.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"

namespace r47 {
namespace {

constexpr std::string_view TabSwitchSound = "yeqian_qiehuan";

}  // namespace

R47_COMPONENT(UIToggleItem, Component, Fields(value), Optional(txt, toggle, objs),
              Methods(SetSelectObjs, EnableToggle));
R47_COMPONENT(UIToggleGroup, Component,
              Fields(NormalColor, SelectColor, EnableSetLastSibling, enableAudio, repeatClick,
                     defaultIndex, ForceGetItemsInChildren),
              Optional(lists, OnSelect), Methods(Select, SelectWithoutCallback, ResetItems));
R47_COMPONENT(UISelectItem, Component, Fields(Index));
R47_COMPONENT(UISelectGroup, Component, Methods(Show));
R47_COMPONENT(ToggleLabelColor, Component, Fields(normal, select), Optional(toggle, label));
R47_COMPONENT(TagSwitchButton, Component, Fields(btns, tagValue, animationTime),
              Optional(onComplete), Methods(OnClick_SelectBtn, SetSwitch));

void UIToggleItem::SetSelectObjs(bool b) {
    for (const Handle<Node>& obj : objs) {
        if (obj) {
            obj->SetActive(b);
        }
    }
}

void UIToggleItem::EnableToggle(bool enable) {
    // Must come first: it saves the checkmark and group that disabling clears and enabling puts
    // back.
    Prepare();
    if (!enable) {
        toggle->SetCheckmark(nullptr);
        toggle->SetGroup(nullptr);
        return;
    }
    if (toggleGrapgic_) {
        toggle->SetCheckmark(toggleGrapgic_);
    }
    if (group_) {
        toggle->SetGroup(group_);
    }
}

void UIToggleItem::Prepare() {
    // A second run after EnableToggle(false) would save the cleared checkmark and group over the
    // real ones.
    if (std::exchange(prepared_, true)) {
        return;
    }
    if (!txt) {
        txt = node()->GetComponentInChildren<Label>(Search::All);
    }
    if (!toggle) {
        toggle = node()->GetComponentInChildren<Toggle>(Search::All);
    }
    toggleGrapgic_ = toggle->Checkmark();
    group_ = toggle->Group();
}

void UIToggleGroup::Select(int index) {
    if (index < 0 || index >= lists.Count()) {
        return;
    }
    const Handle<UIToggleItem> item = lists[index];
    // An item that is already on is announced from here, even when repeatClick is off.
    if (item->toggle->IsOn()) {
        OnSelect.Invoke(item->value);
        value = item->value;
    }
    item->toggle->SetOn(true);
    // Covers items that share no toolkit group; each one switched off is restyled through
    // OnClickToggle.
    for (const Handle<UIToggleItem>& other : lists) {
        if (other != item && other->toggle->IsOn()) {
            other->toggle->SetOn(false);
        }
    }
}

// The item's own toolkit group switches the others off, and they hear of it as ever.
void UIToggleGroup::SelectWithoutCallback(int index) {
    if (index < 0 || index >= lists.Count()) {
        return;
    }
    const Handle<UIToggleItem> item = lists[index];
    // Styled by hand, because OnClickToggle returns early for the quiet item. The value is set as
    // well, so a later click on the same item counts as a repeat.
    SetToggleState(true, item);
    value = item->value;
    quiet_ = item;
    // Cleared on every way out, or the item's later clicks would stay silent.
    const ScopeExit done([this] { quiet_ = nullptr; });
    item->toggle->SetOn(true);
}

// With 3 texts for 5 items, the first three are shown and labelled and the last two hidden. Texts
// beyond the items are dropped.
void UIToggleGroup::SetList(const List<std::string>& strs) {
    for (int i = 0; i < lists.Count(); ++i) {
        lists[i]->SetActive(i < strs.Count());
        if (i < strs.Count() && lists[i]->txt) {
            lists[i]->txt->SetText(strs[i]);
        }
    }
}

void UIToggleGroup::Awake() {
    // The order found here fixes the indices that Select takes. Forcing the search discards a list
    // that was set.
    if (lists.IsEmpty() || ForceGetItemsInChildren) {
        lists = node()->GetComponentsInChildren<UIToggleItem>(Search::Active);
    }
    for (int i = 0; i < lists.Count(); ++i) {
        Join(lists[i], i);
    }
}

void UIToggleGroup::AddItem(const Handle<UIToggleItem>& item) {
    lists.Add(item);
    Join(item, lists.Count() - 1);
}

void UIToggleGroup::Join(const Handle<UIToggleItem>& item, int index) {
    // The toggle may only be found by this call, and the next line needs it.
    item->Prepare();
    item->toggle->onValueChanged.Add(this, [this, item](bool isOn) { OnClickToggle(isOn, item); });
    // If several items start switched on, the last one joined gives the default.
    if (item->toggle->IsOn()) {
        defaultIndex = index;
    }
}

void UIToggleGroup::OnDestroy() {
    // The handlers capture this group, so toggles that outlive it must let go of them.
    for (const Handle<UIToggleItem>& item : lists) {
        if (item && item->toggle) {
            item->toggle->onValueChanged.RemoveAll(this);
        }
    }
}

void UIToggleGroup::OnClickToggle(bool isOn, const Handle<UIToggleItem>& item) {
    if (!isOn) {
        SetToggleState(false, item);
        return;
    }
    if (item == quiet_) {
        return;
    }
    // Compared before value is overwritten. Clicking value 2 while 2 is current gives neither
    // OnSelect nor sound, but still restyles the item; repeatClick lets both through. Items with
    // equal values count as repeats of each other.
    const bool repeat = value == item->value && !repeatClick;
    value = item->value;
    if (!repeat) {
        // Handlers already see the new value, but the item is styled only after they return.
        OnSelect.Invoke(value);
    }
    SetToggleState(true, item);
    if (!repeat && enableAudio && AudioManager::IsInited()) {
        AudioManager::PlaySound(std::string(TabSwitchSound));
    }
}

void UIToggleGroup::SetToggleState(bool b, const Handle<UIToggleItem>& item) {
    if (item->txt) {
        item->txt->SetColor(b ? SelectColor : NormalColor);
    }
    item->SetSelectObjs(b);
    if (b && EnableSetLastSibling) {
        // Changes the order of the child nodes only; lists keeps its own, so indices still hold.
        item->node()->SetAsLastSibling();
    }
}

void UISelectGroup::Show(int mask) {
    if (dics_.IsEmpty()) {
        AddToDic();
    }
    index = mask;
    for (const Handle<UISelectItem>& item : dics_.Values()) {
        // Each child owns one bit: mask 5 shows children 0 and 2. Mask 0 hides them all and leaves
        // currentItem as it was; with several shown, the last one visited is kept.
        const bool shown = (item->Index & mask) != 0;
        item->SetActive(shown);
        if (shown) {
            currentItem = item;
        }
    }
}

void UISelectGroup::AddToDic() {
    // Stops at 31 children, as bit 31 would be the sign of an int. Later children are left alone.
    for (int i = 0; i < node()->ChildCount() && i < 31; ++i) {
        const Handle<UISelectItem> item = node()->Child(i)->GetOrAddComponent<UISelectItem>();
        item->Index = 1 << i;
        dics_.Set(item->Index, item);
    }
}

void ToggleLabelColor::Start() {
    if (!label) {
        label = node()->GetComponentInChildren<Label>(Search::All);
    }
    if (!toggle) {
        toggle = node()->GetComponent<Toggle>();
    }
    // Connected only when both are found, so OnValueChange can use the label unchecked. The call
    // paints the state the toggle starts in.
    if (label && toggle) {
        toggle->onValueChanged.Add(this, &ToggleLabelColor::OnValueChange);
        OnValueChange(toggle->IsOn());
    }
}

void ToggleLabelColor::OnDestroy() {
    if (toggle) {
        toggle->onValueChanged.RemoveAll(this);
    }
}

void ToggleLabelColor::OnValueChange(bool isOn) { label->SetColor(isOn ? select : normal); }

void TagSwitchButton::PlayAnimation(int btnId, float time) {
    const Handle<Label> button = btns[btnId];
    str_ = button->Text();
    const Handle<Node> marker = tagValue->node()->Parent();
    Vector3 to = marker->LocalPosition();
    // Only x changes. Both are local positions, so the marker and the button's parent need
    // matching parent coordinates. btnId must be a valid index.
    to.x = button->node()->Parent()->LocalPosition().x;
    // Ends a slide still under way, which would otherwise pull the marker to its old target.
    Tweens::Kill(marker);
    Tweens::LocalMove(marker, to, time)
        ->SetEase(Ease::Linear)
        ->OnComplete({this, &TagSwitchButton::OnComplete});
}

void TagSwitchButton::OnComplete() {
    // Handlers run while the marker still carries its previous text.
    onComplete.Invoke();
    tagValue->SetText(str_);
}

}  // namespace r47
