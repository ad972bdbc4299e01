// The smaller item widgets: the cell of scrolling lists, the cost cell with held and needed
// counts, icons with a count, and the icon that opens the item's detail.
#pragma once

#include "game/common/items/item_show_controler.h"
#include "ui/lists/list_view.h"

namespace r47 {

// The cell of scrolling lists, which draws the item it is given.
class ItemShow : public BaseListViewItem, public IItemShowView {
public:
    // This cell offers these nodes to drawing code through GetHideWhenEnglish, so a node left out
    // of the list is not reachable that way.
    List<Handle<Node>> hideWhenEnglish;
    Handle<Label> viewNum;
    Handle<Label> viewName;
    Handle<Label> viewDec;
    Handle<Image> selectImg;
    Handle<Image> viewIcon;
    Handle<Image> HeroIcon;
    Handle<Image> ItemBG;
    Handle<Image> HeroBg;
    Handle<LongPressEventTrigger> ItemButton;
    Handle<Button> ViewButton;
    Handle<Label> vItemLevel;
    Handle<Node> VItemLevelSceneObject;
    Handle<Label> ItemIconHead;
    Handle<Image> ItemIconHeadImg;
    Handle<Label> EquipStrenthText;
    // A config id names a kind of item, not one stack: two stacks of the same kind share it and
    // differ in their 64-bit ids.
    int ItemConfigID = 0;
    int itemNum = 0;
    Ref<ItemBase> itemBase;
    // Both actions carry no arguments, so a listener that serves several cells has to capture
    // which cell or item it was added for.
    Action<> OnItemClickedAction;
    Action<> OnItemLongPressedAction;

    // The data is an ItemBase.
    void SetData(const Any& data, Handle<ListView> listView) override;
    void showItemByConfigID(int itemConfigID, int itemNum);
    // Takes the 64-bit id of one item, where showItemByConfigID takes the int id of a kind and
    // needs the count passed along with it.
    void showItemByID(std::int64_t id);
    void Selected();
    void ShowNumber(int number);

    // The getters from here on let code that knows only IItemShowView reach this cell's widgets.
    // They return the fields as they are, so a widget that was not assigned comes back as a null
    // handle.
    Handle<Image> GetNomalItemImageView() override { return viewIcon; }
    Handle<Image> GetHeroItemImageView() override { return HeroIcon; }
    Handle<Image> GetNomalItemImageViewBG() override { return ItemBG; }
    Handle<Image> GetHeroItemImageViewBG() override { return HeroBg; }
    Handle<Label> GetItemNameText() override { return viewName; }
    Handle<Label> GetItemNumText() override { return viewNum; }
    Handle<Label> GetItemDecText() override { return viewDec; }
    Handle<Label> GetItemLevelText() override { return vItemLevel; }
    Handle<Node> GetItemLevelSceneObject() override { return VItemLevelSceneObject; }
    Handle<Button> GetItemActionButton() override { return ViewButton; }
    Handle<LongPressEventTrigger> GetLongPressEventTrigger() override { return ItemButton; }
    Handle<Label> GetEquipStrenthText() override { return EquipStrenthText; }
    // This cell has no separate selection image for heroes, so code drawing through the interface
    // must accept null here; selectImg is offered through GetItemSelectedImg instead.
    Handle<Image> GetHeroSlectedImg() override { return nullptr; }
    Handle<Image> GetItemSelectedImg() override { return selectImg; }
    Handle<Label> GetHeadText() override { return ItemIconHead; }
    Handle<Image> GetHeadTextBG() override { return ItemIconHeadImg; }
    Handle<Node> GetTransform() override { return node(); }
    Handle<Image> GetBgEffect() override { return nullptr; }
    Ref<ItemShowControler> GetControler() override { return con_; }
    // Replaces the controller made with the cell. Passing null leaves GetControler returning null
    // as well.
    void SetControler(Ref<ItemShowControler> controler) override { con_ = controler; }
    void TryInitView() override {}
    bool IsClickShowDetail() override { return false; }
    List<Handle<Node>> GetHideWhenEnglish() override { return hideWhenEnglish; }
    Handle<Node> GetViewTransform() override { return node(); }

private:
    void show(int id, int n);
    void BuildView();

    // Made with the cell, so GetControler has a controller to return even if SetControler is never
    // called.
    Ref<ItemShowControler> con_ = ItemShowControler::Make();
    bool ViewBuilded = false;
};

// A cost: the icon, and what is held against what is needed.
class UIItem : public Component, public IItemShowView {
public:
    List<Handle<Node>> hideWhenEnglish;
    // The needed side of the cost, kept apart from the held count, which can change while the need
    // stays the same.
    int itemNeedNum = 0;
    Handle<Image> viewIcon;
    Handle<Label> viewName;
    Handle<Label> viewNumber;
    // Wider than the int config id of ItemShow and ItemManager, so passing it on to the manager's
    // lookups narrows it to int.
    std::int64_t ItemConfigID = 0;
    Handle<Image> viewHeroIcon;
    Handle<Image> ItemBG;
    Handle<Image> HeroBG;
    Handle<Button> ActionButton;
    // The field has the same name as its type and hides it inside this class, so later uses of the
    // type here must be written r47::LongPressEventTrigger.
    Handle<LongPressEventTrigger> LongPressEventTrigger;
    bool enaugh = false;
    Handle<Label> EquipStrenthText;

    void SetData(std::int64_t configID, int needNumber);

    Handle<Image> GetNomalItemImageView() override { return viewIcon; }
    Handle<Image> GetHeroItemImageView() override { return viewHeroIcon; }
    Handle<Image> GetNomalItemImageViewBG() override { return ItemBG; }
    Handle<Image> GetHeroItemImageViewBG() override { return HeroBG; }
    Handle<Label> GetItemNameText() override { return viewName; }
    // The count label is not offered although viewNumber exists: code drawing through the
    // interface cannot overwrite the text that sets held against needed.
    Handle<Label> GetItemNumText() override { return nullptr; }
    Handle<Label> GetItemDecText() override { return nullptr; }
    Handle<Label> GetItemLevelText() override { return nullptr; }
    Handle<Node> GetItemLevelSceneObject() override { return nullptr; }
    Handle<Button> GetItemActionButton() override { return ActionButton; }
    Handle<r47::LongPressEventTrigger> GetLongPressEventTrigger() override {
        return LongPressEventTrigger;
    }
    Handle<Label> GetEquipStrenthText() override { return EquipStrenthText; }
    Handle<Image> GetHeroSlectedImg() override { return nullptr; }
    Handle<Image> GetItemSelectedImg() override { return nullptr; }
    Handle<Label> GetHeadText() override { return nullptr; }
    Handle<Image> GetHeadTextBG() override { return nullptr; }
    Handle<Node> GetTransform() override { return node(); }
    Handle<Image> GetBgEffect() override { return nullptr; }
    // This cell keeps no controller: the getter returns null and SetControler drops what it is
    // given, so setting one and reading it back yields null.
    Ref<ItemShowControler> GetControler() override { return nullptr; }
    void SetControler(Ref<ItemShowControler>) override {}
    void TryInitView() override {}
    bool IsClickShowDetail() override { return false; }
    List<Handle<Node>> GetHideWhenEnglish() override { return hideWhenEnglish; }
    Handle<Node> GetViewTransform() override { return node(); }

private:
    void BuildView();

    bool ViewBuilded = false;
};

// Shows a resource by icon, name and count, with the count given either as a number or as finished
// text.
class UIResourceItem : public Component {
public:
    Handle<Image> IconImg;
    Handle<Label> NumTxt;
    Handle<Label> NameTxt;

    void SetData(int id, int count);
    // Chosen when the count is a string, including a literal such as "3/5"; a plain integer goes
    // to the overload above.
    void SetData(int id, std::string count);

protected:
    void Awake() override;
};

// Pairs an icon with a number for one id and has a handler for its add button.
class IconAndText : public Component {
public:
    int Id = 0;
    Handle<Image> Icon;
    Handle<Label> Num;

    void Show(int id, int numNeed);
    // Receives no id, so anything it needs from the last Show has to be kept in the component's
    // fields.
    void OnAddClick();
};

// An icon with its quality and count that opens the item's detail on a tap or a long press.
class ItemIconAndBack : public Component {
public:
    Handle<Image> img_back;
    Handle<Image> img_icon;
    Handle<Label> text_num;
    Handle<r47::LongPressEventTrigger> pressTrigger;
    int ItemConfigID = 0;
    Handle<Node> itemeff;

    // With the defaults, ShowData(id, 5) asks for no effect and a scale of 1; to change the scale,
    // a caller must pass showeff too.
    void ShowData(int itemid, int num, bool showeff = false, float scale = 1);

protected:
    void Awake() override;

private:
    void OnItemClick();
};

namespace UIUtils {

// A new cost cell under `parent`.
Handle<UIItem> AddUiItem(std::int64_t itemConfigID, int needNumber, const Handle<Node>& parent);

}  // namespace UIUtils
}  // namespace r47
