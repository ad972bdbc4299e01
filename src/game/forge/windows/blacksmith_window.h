// The blacksmith's window: a tab for each of its functions that the lord has reached, a list of
// what the chosen function works on (recipes, gear, fragments), and the chosen entry with the
// costs, results and buttons of that function. Also the socket views of its gem tab, the window
// that opens a socket, and the making in progress.
#pragma once

#include "game/common/items/item_show_controler.h"
#include "game/forge/blacksmith_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class BlackSmithWindow;
class Button;
class EquipAttrNameAndNum;
class Image;
class ItemShowView;
class Label;
class RotateView;
class RoundUiItems;
class Slider;

// One row of the left list, for whichever function is chosen: BlackSmithType says which, and the
// references are null unless the filler sets them, so test a reference before using it. Copying a
// row copies its references, not the item or recipe behind them.
struct BlackSmithEquipListData {
    int Index = 0;
    Ref<ItemMakeDefine> ItemMake;
    Ref<ItemBase> Item;
    // Qualified with r47:: because the member takes the name of its own type. Inside this struct
    // the plain name means the member once it is declared, so code added here must write
    // r47::ItemDefine to reach the type.
    Ref<r47::ItemDefine> ItemDefine;
    Ref<r47::ItemShowControler> ItemShowControler;
    // The initialiser still finds the enum although the member has the same name, since a name in
    // front of :: is looked up among types and namespaces only.
    BlackSmithType BlackSmithType = BlackSmithType::Make;
    // The way back from a row to its window. The list cell has no window handle of its own and
    // reaches it through the data it was given.
    Handle<BlackSmithWindow> Window;
};

// A socket of a piece on the blacksmith's window.
class EquipHoleView : public Component {
public:
    Handle<Image> GemImg;
    Handle<Image> BgImg;
    Handle<Node> LockImg;
    Handle<Label> GemName;
    Handle<Label> GemAttrNum;
    Handle<Label> GemAtrrName;
    Handle<Node> AddImge;
    // Turns while the socket's opening cost is held.
    Handle<RotateView> LockRotateView;
    // Show receives this choice with each item, so the value here only matters before the first
    // call.
    bool IsSimpleHole = true;
    bool canHole = false;

    // The socket is `listIndex` + 1.
    void Show(const Ref<ItemBase>& item, int listIndex, bool isSimpleHole);
    void SetIcon(const Ref<wire::EquipCellBean>& bean);
    void Hole();
    void Gem();

private:
    Ref<ItemBase> _itemBase;
    // The 0 names no socket, because sockets are counted from 1: list index 0 is socket 1, list
    // index 2 is socket 3.
    int _pos = 0;
    bool _couldGem = false;
};

// One item that opening a socket costs, compared with the amount needed, with one node for enough
// and one for too little.
class BlackSmithHoleWindowItem : public Component {
public:
    Handle<ItemShowView> ItemShow;
    Handle<Label> Num;
    Handle<Node> OkObj;
    Handle<Node> NotOkObj;
    int ItemDefineId = 0;
    // False until Show has run, so a cell that was never filled does not count as paid for.
    bool IsEnouth = false;

    void Show(int itemId, int needNum);
    void OnGotoBuyItem();
};

// Opens a socket: what it costs and the chance.
class BlackSmithHoleWindow : public WindowBase {
public:
    Handle<BlackSmithHoleWindowItem> ItemMod;
    Handle<Label> HoleRateTxt;

    void Show(const Ref<ItemBase>& item, int holePos);
    // Returns a Task and can therefore suspend. Show may run in between, so _item and _holePos
    // need not be the same after a suspension as before it.
    Task<> OnConfirm();
    void OnClose() { FinishWindow(); }
    // Hands out the live list, not a copy. Don't keep the reference beyond the window's life, nor
    // walk it while the cells are being rebuilt.
    const List<Handle<BlackSmithHoleWindowItem>>& Items() const { return _items; }

private:
    List<Handle<BlackSmithHoleWindowItem>> _items;
    Ref<ItemBase> _item;
    int _holePos = 0;
};

class BlackSmithToggleView : public Component {
public:
    Handle<BlackSmithWindow> BlackSmithWindow;
    BlackSmithType BlackSmithType = BlackSmithType::Make;
    Handle<Label> Text;
    Handle<Node> SelectImg;
    // Channels run from 0 to 1, not to 255: 0.73 is about 186 of 255, which makes a greyed blue,
    // fully opaque.
    Color NormalColor = {0.52F, 0.62F, 0.73F, 1};
    Color SelectedColor = Colors::White;

    void OnClick();
};

class BlackSmithEquipListviewItem : public BaseListViewItem {
public:
    Handle<ItemShowView> ItemShowView;
    Handle<Node> SelectImg;
    Handle<Node> MoreAttrButton;
    Handle<Label> Lv;
    List<Handle<EquipAttrNameAndNum>> EquipAttrNameAndNums;
    List<Handle<EquipHoleView>> EquipHoleViews;

    // The list passes its rows as Any, so the type is checked only at run time. The rows meant
    // here are BlackSmithEquipListData, the type of _data, and a change of row type must be made
    // on both sides.
    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnSelected();
    void OnMoreButtonClicked();

private:
    // The cell's own copy of its row. OnSelected and OnMoreButtonClicked take no arguments, so
    // this is how they know which entry they act on.
    BlackSmithEquipListData _data;
};

class BlackSmithEquipShow : public Component {
public:
    Handle<Label> EquipName;
    Handle<Label> Level;
    Handle<Label> Des;
    List<Handle<EquipAttrNameAndNum>> AttList;

    // Takes the definition and the piece separately, because a recipe has a definition before any
    // piece of it exists.
    void ShowEquip(const Ref<ItemDefine>& itemDef, const Ref<ItemBase>& item);
};

// The making in progress on the making tab, with its count-down.
class BlackSmithInMakingItem : public Component {
public:
    // The end of the client's own count-down is a state apart from the piece having been
    // collected, so a finished timer must not be read as a finished collection.
    enum class InMakeingState { NotInited, InTiming, ClientTimeOver, Geted };

    Handle<Label> ItemMakeTimeText;
    Handle<Label> ItemMakeNameText;
    Handle<Button> ItemMakeGetButton;
    Handle<Button> ItemMakeSpeedUpButton;
    Handle<Slider> Slider;

    void Show(const ItemMakeEntity& itemMakeEntity, const BlackSmithEquipListData& data);
    Task<> GetEquip();
    void OnTimeFinishid();
    InMakeingState State() const { return _state; }
    int NeedTime() const { return _needTime; }

protected:
    void Update() override;

private:
    void SetNeedTime(int seconds);

    // Empty until a making is given to Show, so test it before reading; a default entity would
    // look like a real one.
    std::optional<ItemMakeEntity> _itemMakeEntity;
    InMakeingState _state = InMakeingState::NotInited;
    int _needTime = 0;
    int _holeTime = 1;
};

// The chosen function and the index in the left list together make the selection, and the right
// side is drawn from the entry they point to. Being a listener as well as a window, it is told of
// changes in the making through OnItemMakeDataChange.
class BlackSmithWindow : public WindowBase, public IBlaskSmithListener {
public:
    enum class ScrollViewItemType { ShowNumPlayerHave, ShowNumhaveAndNeed, ShowNumOfDeFinition };

    // One cell of the item row. ScrollViewItemType decides how the amounts are written, so NeedNum
    // can stay 0 where nothing is asked for.
    struct ScrollItemData {
        Ref<r47::ItemDefine> ItemDefine;
        int Num = 0;
        int NeedNum = 0;
        ScrollViewItemType ScrollViewItemType = ScrollViewItemType::ShowNumOfDeFinition;
    };

    // The window's parts.
    struct BlackSmithView {
        Handle<BlackSmithToggleView> ToggleMod;
        Handle<ListView> EquipListView;
        Handle<ListView> FragListView;
        Handle<Node> RightEmptyObj;
        Handle<Node> RightNotEmptyObj;
        Handle<Node> RightItems;
        Handle<BlackSmithEquipShow> BlackSmithEquipShowTop;
        Handle<Label> VSmithTypeTittle;
        Handle<r47::ItemShowView> VInMakeingEquip;
        Handle<Node> NormPos;
        Handle<Node> GemPos;
        Handle<Node> ComposePos;
        Handle<r47::ItemShowView> VScrollItemMod;
        Handle<Node> ScrollObj;
        Handle<Node> MakeTimeGroup;
        Handle<Label> MakeNeedTime;
        Handle<Label> MakeNeedGood;
        Handle<Button> MakeButton;
        Handle<Button> MakeByGoldButton;
        Handle<BlackSmithInMakingItem> BlackSmithInMakingItem;
        Handle<Node> ComposeGroup;
        Handle<Label> ComposeNeedRes;
        Handle<Label> ComPoseAllNeedRes;
        Handle<Button> ComposeButton;
        Handle<Button> ComposeAllButton;
        Handle<Image> ComposeResIcon;
        Handle<Image> ComposeAllResIcon;
        Handle<r47::ItemShowView> ComposeFragItemShowView;
        Handle<Node> ComposeFragGroup;
        Handle<Node> MakeArrow;
        Handle<Node> ComposeArrow;
        Handle<Node> TakeApartArrow;
        Handle<Button> TakeApartButton;
        Handle<Button> OneKeyTakeApartButton;
        Handle<Button> RecycleButton;
        Handle<Button> OneKeyRecycleButton;
        Handle<Node> CanNotRecycleLabel;
        Handle<Node> GemObj;
        Handle<EquipHoleView> GemHoleMod;
        Handle<RoundUiItems> HoleParent;
    };

    BlackSmithView View;
    // Public and unguarded, so whoever sets it must also set it back.
    bool refreshBlock = false;

    void OnItemChange();
    void OnItemMakeDataChange() override;
    void OnCloseClicked() { FinishWindow(); }
    void OnTreasureClicked();
    BlackSmithType SelectedBlackSmithType() const { return _selectedBlackSmithType; }
    void SetSelectedBlackSmithType(BlackSmithType type);
    int SelectedEquipIndex() const { return _selectedEquipIndex; }
    void SetSelectedEquipIndex(int value);
    // Returns an optional because there may be no selection: the index starts at -1. The entry is
    // a copy, so changing it does not change the list.
    std::optional<BlackSmithEquipListData> GetSelectedEquip() const;
    // Forwards to the tables, so the grade is kept in one place, and being static it can be asked
    // without an open window.
    static int GetHoleMiniGrade() { return EquipTables::GetHoleMiniGrade(); }
    // Takes an optional, as GetSelectedEquip gives one, so an empty selection can be passed
    // straight on.
    void RefreshRightView(BlackSmithType smithType,
                          const std::optional<BlackSmithEquipListData>& itemData);
    void RenderItemScroll(const List<ScrollItemData>& datas);
    const List<BlackSmithEquipListData>& LeftData() const { return _leftDataList; }
    const List<Handle<BlackSmithToggleView>>& Toggles() const { return _toggles; }
    const List<ScrollItemData>& ItemRow() const { return _shownScroll; }
    // The take-apart material that a piece gives, by the worth of its attributes.
    static float TakeApartWorth(const Ref<ItemBase>& piece);
    // The gold that finishes a recipe at once: its time priced with the fraction dropped, plus 1.
    static int MakeGoldPrice(int seconds);

    void ShowTakApartAndRecycle(const BlackSmithEquipListData& itemData);
    void ShowTakeApart(const BlackSmithEquipListData& itemData);
    // The entry and rewards are taken by value on purpose. A coroutine keeps its value parameters
    // in its own frame, while a reference could point to a destroyed object after the first
    // suspension, for instance when the left list is rebuilt meanwhile.
    Task<> TakeApart(BlackSmithEquipListData itemData, List<ScrollItemData> rewards);
    Task<> ShowRecycleing(BlackSmithEquipListData itemData);
    Task<> RecycleEquip(BlackSmithEquipListData itemData, List<ScrollItemData> rewards);
    void ShowComposite(const BlackSmithEquipListData& itemData);
    // The first four parameters are all int, and an int also converts to bool, so the compiler
    // accepts swapped arguments. Check the order at each call.
    Task<> ComposeItem(int fragItemId, int aimNumber, int resHave, int oneEquipResNeed,
                       bool composeAll, int resId);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void InitToggles();
    void RefreshSmithType(BlackSmithType smithType);
    void InitializationLeftList(BlackSmithType blackSmithType);
    List<BlackSmithEquipListData> GetNewDataList(BlackSmithType blackSmithType);
    void HideAllRightItems();
    void ShowMake(const BlackSmithEquipListData& itemData);
    void ShowGem(const BlackSmithEquipListData& itemData);

    // One of the two lists in View, which has one for equipment and one for fragments. Empty until
    // a function has been chosen.
    Handle<ListView> _inUseListView;
    BlackSmithType _selectedBlackSmithType = BlackSmithType::Make;
    // Starts equal to _selectedBlackSmithType, so comparing the two shows no change before the
    // first choice.
    BlackSmithType _oldSelected = BlackSmithType::Make;
    List<Handle<BlackSmithToggleView>> _toggles;
    List<BlackSmithEquipListData> _leftDataList;
    // A position in _leftDataList, with -1 for none. It is not tied to an item: once the list is
    // rebuilt, the same number can mean another entry or lie past the end.
    int _selectedEquipIndex = -1;
    bool _isListViewAnimationPlaying = false;
    bool _isRightObjsAnimationPlaying = false;
    List<Handle<EquipHoleView>> _equipHoles;
    List<Handle<r47::ItemShowView>> VScrollItems;
    List<ScrollItemData> _shownScroll;
};

}  // namespace r47
