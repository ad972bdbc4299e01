// How many of an owned item to use: the dialog of the bag's batch use and break-up, and of the
// supply lists; and the count of the bag's own use panel.
#pragma once

#include "core/bindable_property.h"
#include "game/common/items/item_base.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class BackPackWindow;
class Button;
class ItemShowView;
class Label;

class ItemUseDialogWindow : public WindowBase, public INumInputSliderAction {
public:
    Handle<ItemShowView> ItemShowView;
    Handle<Button> viewCosumeButton;
    Handle<NumInputSlider> InputSlider;
    Handle<Label> Tittle;
    Handle<Label> CanGetSoulText;
    // What the item is, and for a resource pack what the chosen count gives.
    Handle<Label> Describe;
    Handle<Label> GainText;
    Ref<ItemBase> itemToUse;
    Action<int> confimAction;
    Action<> cancelAction;
    // Breaking hero fragments into souls.
    bool isHeroFrag = false;
    int oneFragSoulNum = 0;
    // The resource that one of a resource pack gives, and how much; none for other items.
    int packResource = 0;
    int packAmount = 0;

    // Without a confirm action the use button uses the item itself.
    void Show(Ref<ItemBase> itemToUse, Action<int> confimAction, Action<> cancel, int defaultNum,
              bool isHeroFrag);
    void SetTittle(std::string text);
    void OnUseClicked();
    void OnBlackBGClicked();
    void OnDataChanged(int newNum) override;
    // An item id, and a default count that is 1 when absent.
    void DynamicCall(const List<std::string>& params) override;
};

// The resource item and its amount that one of a resource pack gives ("12:10000"); none for an
// item of another kind or a pack whose data names no item.
std::optional<IntPair> PackGain(const Ref<ItemDefine>& row);

// The count of the bag's use panel, which stays between 1 and the count held.
class ItemUseDialogViewModel : public Object {
public:
    explicit ItemUseDialogViewModel(Handle<BackPackWindow> view);

    // Loads the bag's chosen item into the panel.
    void refreshDialog();
    // Throws "number err" outside 1 to the count held.
    void chageNum(int num);

    BindableProperty<int> toUseItemNumber;
    Handle<BackPackWindow> view;
    Ref<ItemBase> itemInUse;

private:
    void OnInputChanged(const std::string& text);
    void OnSliderChanged(float value);
    void OnNumberChanged(int now);
};

}  // namespace r47
