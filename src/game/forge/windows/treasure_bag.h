// The lord's treasure materials of one grade, composed into the next grade or broken down into the
// one below.
#pragma once

#include "game/common/items/item_base.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/widgets/sliders.h"

namespace r47 {

// Holds the state shared by the window's list, slider and buttons. A chosen cell becomes
// item_select, which the detail pane, the slider's callback and both buttons read. The cells come
// from a pool, so a cell outlives the material it shows and is refilled for another.
class Button;
class Image;
class Label;
class TF_GradeMono;
class Toggle;

class TB_Item : public Component {
public:
    Handle<Node> img_select;
    Handle<Image> img_back;
    Handle<Image> img_icon;
    Handle<Label> text_num;
    Ref<ItemBase> data;
    int itemindex = 0;

    void SetItemData(const Ref<ItemBase>& item, bool select, int index,
                     Action<Handle<TB_Item>> onClick);
    void SetSelect(bool select) { img_select->SetActive(select); }
    void OnItemClick();

private:
    Action<Handle<TB_Item>> call;
};

class TreasureBag : public WindowBase, public INumInputSliderAction {
public:
    // One of the two cells between which an operation runs. Show is shared by the three setters,
    // which differ in how they word the count.
    struct TBItemInfo {
        Handle<Node> obj_;
        Handle<Image> img_back;
        Handle<Image> img_icon;
        Handle<Label> text_tip;

        void SetData(const Ref<ItemDefine>& define, int num);
        void SetData_HCMaterials(const Ref<ItemBase>& item, int num);
        void SetData_FJMaterials(const Ref<ItemBase>& item, int num);

    private:
        void Show(const Ref<ItemDefine>& define);
    };
    struct UI {
        Handle<TF_GradeMono> gradeMono;
        Handle<TB_Item> itemMod;
        Handle<Toggle> toggle_hecheng;
        Handle<Toggle> toggle_fenjie;
        Handle<Image> img_iconback;
        Handle<Image> img_icon;
        Handle<Label> text_name;
        Handle<Label> text_desc;
        Handle<Node> obj_RBSelect;
        Handle<Node> obj_RBLine;
        Handle<Node> obj_RightBottom;
        Handle<Node> obj_empty;
        Handle<Label> text_notic;
        // The material to be spent when composing, the product when breaking down; tbi_next holds
        // the other side.
        TBItemInfo tbi_current;
        TBItemInfo tbi_next;
        Handle<Node> img_arrow;
        Handle<Label> text_sliderTip;
        Handle<NumInputSlider> slier;
        Handle<Label> text_odds;
        Handle<Label> text_RBtip;
        Handle<Node> btn_hecheng;
        Handle<Node> btn_fenjie;
        Handle<Node> obj_listEmpty;
    };

    UI ui;
    int mGrade = 3;
    List<Ref<ItemBase>> currentList;

    void ShowUI(int grade);
    void ChangeGrade(int grade);
    void ShowListView();
    void OnItemClickCall(Handle<TB_Item> cell);
    void ShowRightDetail();
    void OnToggleChange(bool isOn);
    void OnDataChanged(int value) override;
    // The numbers tell the request which way to go: 0 composes, 1 breaks down.
    Task<> OnClick_Hecheng() { co_await Send(0); }
    Task<> OnClick_Fenjie() { co_await Send(1); }
    Handle<TB_Item> Selected() const { return item_select; }

protected:
    void DoEnable() override;

private:
    Task<> Send(int type);
    bool Composing() const;

    // Optional because it needs the bound template cell and is created at the first listing.
    std::optional<GamePool<TB_Item>> pool_;
    List<Handle<TB_Item>> cells_;
    // One of cells_ or null; it has to be cleared before those cells are recycled.
    Handle<TB_Item> item_select;
};

}  // namespace r47
