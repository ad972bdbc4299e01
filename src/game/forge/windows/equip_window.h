// The equipment window: one piece that a hero wears, the previous and next of his pieces, and the
// pages that act on it (information, strengthening, level-up, enchantment, gems) under a summary
// header that shows the change after an operation. Also the picker of a piece for a body slot.
#pragma once

#include "game/common/items/item_base.h"
#include "game/common/items/item_details_view.h"
#include "game/forge/windows/hero2_equip_view.h"
#include "net/wire/items.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class EquipAttrNameAndNum;
class EquipGemHole;
class EquipGemView;
class EquipLvUpPanel;
class EquipMagicPanel;
class EquipStars;
class EquipStengthenPanel;
class FumoAttrUI;
class Hero;
class Image;
class ItemShowView;
class Label;
class ListView;
class ParticleSystem;
class ItemShow;
class UIGemItem;
class UIToggleGroup;

// The summary header of every page.
class EquipAbstractInfo : public Component {
public:
    Handle<Label> name;
    Handle<Label> lv;
    Handle<Image> icon;
    Handle<Label> fight;
    Handle<EquipStars> stars;
    Handle<EquipGemHole> holeMod;
    Handle<ParticleSystem> expondEffect;
    Handle<ParticleSystem> effect;
    Handle<Hero2EquipChangeShow> equipChangeView;

    Ref<ItemBase> item;
    Ref<wire::SC_ItemAddUpdate> savedProps;

    void ShowData(const Ref<ItemBase>& itemBase);
    void SaveProps();
    void ShowSavedProp(const wire::SC_ItemAddUpdate& oldItem, const wire::SC_ItemAddUpdate& newItem,
                       bool isAdd);
    void ShowEffect();
    int HolesShown() const { return holesShown_.Count(); }

    // The fly markers of the cost cells filled last; shared by all headers.
    static List<Handle<Node>>& equipFlyEffect();

private:
    void ShowChanges(List<EquipChange> entries, bool isAdd, bool rose);

    std::optional<GamePool<EquipGemHole>> _holePool;
    List<Handle<EquipGemHole>> holesShown_;
};

class EquipWindow;

// The information page: attributes, enchantments and sockets, and with a hero the buttons that
// change or take off the piece.
class EquipInfoPanel : public ItemDetailsView {
public:
    static constexpr float OPER_HEIGHT = 370;
    static constexpr float NO_OPER_HEIGHT = 433;

    Handle<EquipAbstractInfo> info;
    Handle<EquipWindow> equipWindow;
    bool changeScoll = true;
    Handle<Node> attGrid;
    Handle<EquipAttrNameAndNum> attMod;
    Handle<Node> magicGrid;
    Handle<FumoAttrUI> magicMod;
    Handle<Node> gemGird;
    Handle<UIGemItem> gemMod;
    Handle<Node> NoMagic;
    Handle<Node> NoGem;
    Handle<Label> MagicText;
    Handle<Label> GemText;
    Handle<Node> Scroll;
    Handle<Node> btns;

    Ref<ItemBase> curItem;
    Ref<Hero> hero;

    void ShowData(const Ref<ItemBase>& itemBase, const Ref<Hero>& shownHero);
    // Without a hero, as the bag shows it.
    void ShowItem(const Ref<ItemBase>& item) override { ShowData(item, nullptr); }
    void EquipChange();
    Task<> TakeOffEquip();
    void EquipSuccessAction(const Ref<ItemBase>& itemBase);

private:
    std::optional<GamePool<EquipAttrNameAndNum>> attPool_;
    List<Handle<EquipAttrNameAndNum>> atts_;
    std::optional<GamePool<FumoAttrUI>> magicPool_;
    List<Handle<FumoAttrUI>> magics_;
    std::optional<GamePool<UIGemItem>> gemPool_;
    List<Handle<UIGemItem>> gems_;
};

class EquipWindow : public WindowBase {
public:
    Handle<EquipInfoPanel> infoPanel;
    Handle<EquipLvUpPanel> lvPanel;
    Handle<EquipMagicPanel> magicPanel;
    Handle<EquipStengthenPanel> strengthPanel;
    Handle<EquipGemView> equipGemPanel;
    Handle<UIToggleGroup> toggleGroup;
    Handle<Node> leftBtnObj;
    Handle<Node> rightBtnObj;

    int pageIndex = 0;
    List<std::int64_t> itemList;
    Ref<ItemBase> itemBase;
    Ref<Hero> hero;

    // `select` is a page: 1 strengthening, 2 level-up, 3 enchantment, 10 gems, else information.
    void ShowData(const Ref<ItemBase>& piece, const Ref<Hero>& shownHero, int select);
    void OnSelect(const std::string& value);
    void Show(int page);
    void OnLeftClick();
    void OnRightClick();
    void Refresh();

protected:
    void DoEnable() override;
    void DoDisactive() override;

private:
    void Step(int by);
};

// Lists the free pieces for a body slot and dresses the hero with the chosen one.
class ItemSelelctWindow : public WindowBase {
public:
    Handle<ListView> uGUIListView;
    Handle<ItemShowView> itemShow;
    List<Handle<Label>> attrText;
    Handle<Label> title;
    Action<Ref<ItemBase>> equipSuccessAction;
    Handle<Hero2EquipView> EquipView;

    Ref<ItemBase> selectItem;
    List<Ref<ItemBase>> list;
    Ref<Hero> hero;
    ItemBase::BodyPart bodyPart = ItemBase::BodyPart::Null;

    void ShowEquip(wire::ItemType itemType, ItemBase::BodyPart part, const Ref<ItemBase>& item,
                   List<Ref<ItemBase>> pieces, const Ref<Hero>& shownHero);
    void Refresh();
    void ListUpdate(const Ref<ItemBase>& piece, const Handle<ItemShow>& cell);
    void ClickItem(const Handle<ItemShow>& cell);
    Task<> EquipBtnClick();
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;
};

namespace UIUtils {

// Opens the equipment window on a piece that the hero wears.
void OpenEquipWindow(const Ref<ItemBase>& itemBase, const Ref<Hero>& hero);

}  // namespace UIUtils
}  // namespace r47
