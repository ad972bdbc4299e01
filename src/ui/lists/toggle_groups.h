// Rows of toggles and of chosen children: a toggle row that reports the value of the one that is
// on, a set of children shown by a bit mask, a toggle's label that follows it, and a marker that
// slides under the chosen button.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;
class Toggle;
class ToggleGroup;

class UIToggleItem : public Component {
public:
    Handle<Label> txt;
    Handle<Toggle> toggle;
    // What the row reports while it is on.
    std::string value;
    // Shown only while it is on.
    List<Handle<Node>> objs;

    void SetSelectObjs(bool b);
    // Off, it neither shows a check mark nor switches the others off.
    void EnableToggle(bool enable);

    // Finds its label and toggle when they are not bound; once.
    void Prepare();

private:
    Handle<Node> toggleGrapgic_;
    Handle<ToggleGroup> group_;
    bool prepared_ = false;
};

class UIToggleGroup : public Component {
public:
    Color NormalColor = Colors::White;
    Color SelectColor = Colors::White;
    // Taken from the active descendants when empty.
    List<Handle<UIToggleItem>> lists;
    // With the value of the item that is now on.
    Event<std::string> OnSelect;
    bool EnableSetLastSibling = false;
    bool enableAudio = true;
    std::string value;
    // A click on the item that is on tells OnSelect again.
    bool repeatClick = false;
    int defaultIndex = 0;
    bool ForceGetItemsInChildren = false;

    const List<Handle<UIToggleItem>>& items() const { return lists; }

    // Out of range, these do nothing.
    void Select(int index);
    void SelectWithoutCallback(int index);
    void ResetItems() { Select(defaultIndex); }
    // Shows as many items as there are texts, labelled with them.
    void SetList(const List<std::string>& strs);
    // An item made after the group woke; one that is on becomes the default.
    void AddItem(const Handle<UIToggleItem>& item);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Join(const Handle<UIToggleItem>& item, int index);
    void OnClickToggle(bool isOn, const Handle<UIToggleItem>& item);
    void SetToggleState(bool b, const Handle<UIToggleItem>& item);

    // The item whose change is being made without a callback.
    Handle<UIToggleItem> quiet_;
};

class UISelectItem : public Component {
public:
    // 2 to the power of its place among its siblings.
    int Index = 0;
};

// Shows the children whose bits are in a mask.
class UISelectGroup : public Component {
public:
    Handle<UISelectItem> currentItem;
    // The last mask shown.
    int index = 0;

    void Show(int mask);
    List<Handle<UISelectItem>> GetChildrens() const { return dics_.Values(); }

protected:
    void Awake() override { AddToDic(); }

private:
    void AddToDic();

    Dict<int, Handle<UISelectItem>> dics_;
};

// Colours the label of its toggle by whether it is on.
class ToggleLabelColor : public Component {
public:
    Handle<Toggle> toggle;
    Handle<Label> label;
    Color normal = Colors::White;
    Color select = Colors::White;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChange(bool isOn);
};

// A marker that slides under the chosen button, and then shows its text.
class TagSwitchButton : public Component {
public:
    List<Handle<Label>> btns;
    Handle<Label> tagValue;
    float animationTime = 0.15F;
    Event<> onComplete;

    void OnClick_SelectBtn(int btnId) { PlayAnimation(btnId, animationTime); }
    void SetSwitch(int btnId) { PlayAnimation(btnId, 0); }

private:
    void PlayAnimation(int btnId, float time);
    void OnComplete();

    std::string str_;
};

}  // namespace r47
