// The bag: tabs by big kind, the items of the chosen tab with red points on the new ones, and the
// chosen item with what can be done with it.
#pragma once

#include "game/common/items/item_base.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ItemDetailsView;

class BoxItemView;
class Button;
class Image;
class InputField;
class ItemShowControler;
class ItemShowView;
class ItemUseDialogViewModel;
class Label;
class MsgWindow;
class Slider;
class Sprite;

// One entry of the list: an item and its count when the list was made.
struct BackPackCell {
    static List<BackPackCell> FixItemInCell(const Ref<ItemBase>& item);

    Ref<ItemBase> item;
    int itemInCellNum = 0;
};

class BackPackWindow;

struct BackPackItemListViewData {
    int index = 0;
    Handle<BackPackWindow> backPackWindow;
    BackPackCell cell;
    Ref<ItemShowControler> controler;
};

class BackPackCellListViewItem : public BaseListViewItem {
public:
    Handle<r47::ItemShowView> ItemShowView;
    Handle<BackPackWindow> BackPackWindow;
    Handle<Image> RedPoint;

    std::int64_t ItemID() const { return itemID_; }
    const BackPackCell& backPackCell() const { return itemData_.cell; }
    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClick();

private:
    BackPackItemListViewData itemData_;
    std::int64_t itemID_ = -1;
};

class BackPackWindowEcxeption : public Error {
public:
    using Error::Error;
};

class BackPackWindow : public WindowBase {
public:
    static constexpr std::int64_t NoneChosen = -1;

    Handle<ListView> BackPackListView;
    Handle<Node> viewUseButton;
    Handle<Node> ViewFragTakeApartButton;
    Handle<Node> viewOneKeyTakePartBtn;
    Handle<Node> ViewFragComposeButton;
    Handle<Node> ViewSkillButton;
    Handle<Node> viewGemComposeBtn;
    Handle<Node> EmptyObject;
    Ref<ItemUseDialogViewModel> itemUseDialogViewModel;
    Handle<Node> itemUseDialog;
    Handle<InputField> itemUseNumberInput;
    Handle<Slider> itemUseNumberSlider;
    Handle<Label> itemUseMaxText;
    Handle<Image> itemUseDialogIcon;
    Handle<Label> itemUseDialogItemName;
    Handle<Label> itemUseDialogItemDescribt;
    Handle<ItemShowView> RightItemShowView;
    List<Handle<Node>> rightNormnalItems;
    List<Handle<Node>> rightTreasureItems;
    List<Handle<Node>> rightEquipItems;
    // The forge's details of a piece of gear and of a treasure.
    Handle<ItemDetailsView> equipInfoPanel;
    Handle<ItemDetailsView> treasureInfoView;
    List<Handle<Node>> EmptyHideObjectList;
    Handle<Node> ArrowObj;
    Handle<Node> itemShow;
    List<BackPackCell> cells;
    Handle<BoxItemView> BoxView;
    Handle<Node> RightAnimationTransform;
    // One for each tab, in tab order: its first child shows while it is off, its second while on.
    List<Handle<Node>> ViewKindImgs;
    // The red point of big kind k is entry k - 1.
    List<Handle<Node>> KindRedPointImg;
    int lastSelectedBigType = 0;
    // A cell of the developers' own, and whether it shows its item chosen.
    Handle<ItemShowView> TestItemView;
    bool TestBool = false;

    int ItemViewKind() const { return itemViewType_; }
    void SetItemViewKind(int kind) { itemViewType_ = kind; }
    std::int64_t ChosenItemId() const { return chosenItemId_; }
    void SetChosenItemId(std::int64_t id);

    void SelectBigType(int itemkind);
    // A tab's node is named after its big kind.
    void OnItemKindButtonClicked(Handle<Node> clickObj);
    void OnReload();
    void OnItemSelected(std::int64_t id);
    void OnItemUseClicked();
    void OnItemTakeApartButtonClicked();
    void OnOneKeyTakePartHeroClick();
    void OnItemConposeHeroItemClick();
    void OnSkillBookCompose();
    void OnGemMakeClick();
    void OnBackButtonClicked();
    void OnDialogItemUseButtonClicked();
    void OnItemUseMaskClicked() { toggleItemUseDiaLog(false); }
    void OnItemUseNumberChangeClicked(int number);
    void toggleItemUseDiaLog(bool open);
    static Ref<Sprite> getIconSpritByID(std::int64_t modelID);
    void OnUIItem(int ID);

    void BackPackUseItem(Ref<ItemBase> item, int num, Handle<MsgWindow> askMsgWindow = nullptr);
    static Task<void> UseItemSendMes(Ref<ItemBase> item, int num);

protected:
    void OnAwake() override;
    void OnStart() override;
    void DoEnable() override;
    void DoDisable() override;

private:
    void upadtaItems();
    void fixCell();
    void ReKindViewRefresh();
    void SetKindRedPoint();
    void ClearNewOfKind(int bigKind);
    void AskToUse(Ref<ItemBase> item);
    static Task<void> TakeApartFrag(Ref<ItemBase> item, int num);
    static Task<void> ComposeHero(Handle<BackPackWindow> window, Ref<ItemBase> item);
    Ref<ItemBase> Chosen() const;

    int itemViewType_ = 0;
    std::int64_t chosenItemId_ = NoneChosen;
    List<BackPackItemListViewData> backPackDataList_;
    bool isMidItemsAnimationPlaying_ = false;
    int oldKind_ = -5;
    bool isRightItemAnimationShowing_ = false;
};

}  // namespace r47
