// The heroes one at a time with their gear: a list of the player's heroes, the figure of the one
// chosen with his six body slots, and a page for the piece in the chosen slot (details,
// level-up, strengthening or enchanting). Beside them a panel of the hero's attributes with what
// the chosen slot holds and what the bag could put there.
#pragma once

#include "core/bindable_property.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/list_view.h"

namespace r47 {

class EquipAttrNameAndNum;
class EquipInfoPanel;
class EquipLvUpPanel;
class EquipMagicPanel;
class EquipStengthenPanel;
class Hero;
class Hero2EquipUiitem;
class ItemBase;
class ItemShowView;
class RenderTextureTool;
class UIToggleGroup;

class HeroEquipWindow : public WindowBase {
public:
    // The pages of the right side, as the toggles' values name them.
    enum Page { Info = 0, LevelUp = 1, Strengthen = 2, Enchant = 4 };

    Handle<ListView> heroListView;
    Handle<UIToggleGroup> rightToggle;
    Handle<RenderTextureTool> renderTextureTool;
    List<Handle<Hero2EquipUiitem>> EquipUiitems;
    Handle<EquipInfoPanel> equipInfoPanel;
    Handle<EquipLvUpPanel> equipLvUpPanel;
    Handle<EquipStengthenPanel> equipStengthenPanel;
    Handle<EquipMagicPanel> equipMagicPanel;
    // What the right side says while the chosen slot is empty.
    Handle<Node> emptyTip;

    BindableProperty<int> SelectedHeroId;
    BindableProperty<int> SelectedEquipPos;
    BindableProperty<int> SelectedRightToggle;

    // Each time the window is shown.
    void Show();
    Ref<Hero> GetSelectedHero() const;
    void RefreshAll();
    void RefreshListView();
    void ShowHeroInfo(const Ref<Hero>& hero);
    void ShowRight();
    // The piece that the chosen hero wears in the chosen slot, if any.
    Ref<ItemBase> SelectedPiece() const;

protected:
    void DoEnable() override;

private:
    void Init();
    void OnRightToggle(const std::string& value);
    void OnItemChange();

    bool _inited = false;
};

// A hero of the window's list; a click makes him the chosen one.
class HeroEquipHead : public BaseListViewItem {
public:
    Handle<ItemShowView> heroView;
    Handle<HeroEquipWindow> equipWindow;
    Handle<Node> selectItem;

    void SetData(const Any& row, Handle<ListView> list) override;
    void OnLeftHeadClick();
    int heroId() const { return _heroId; }

private:
    int _heroId = 0;
};

// The chosen hero's attributes, the attributes of the piece described (the candidate last tapped,
// else what the chosen slot holds), and the bag's pieces for that slot as candidates.
class HeroEquipAttribute : public Component {
public:
    Handle<EquipAttrNameAndNum> heroAttrNameAndNumMod;
    Handle<ItemShowView> equipSelectMod;
    Handle<EquipAttrNameAndNum> surtAttrNameAndNumMod;
    Handle<HeroEquipWindow> window;
    // The attribute ids to list, separated by ",".
    std::string heroPropertyIdList;
    Handle<Node> selectedEquip;

    void Show();
    void ShowEquipAttribute(const Ref<ItemBase>& equipOnHero);
    Ref<ItemBase> GetSelectedEquip() const;
    void OnEquipSelectClick(const Handle<Node>& theEquip);
    void OnChangeEquipClicked();
    void OnRemoveEquip() {}

    const List<Handle<EquipAttrNameAndNum>>& heroRows() const { return _heroRows; }
    const List<Handle<EquipAttrNameAndNum>>& equipRows() const { return _equipRows; }
    const List<Handle<ItemShowView>>& candidates() const { return _candidates; }

protected:
    void OnEnable() override;

private:
    std::optional<GamePool<EquipAttrNameAndNum>> heroAtrriAndName;
    std::optional<GamePool<ItemShowView>> equipSelectPool;
    std::optional<GamePool<EquipAttrNameAndNum>> surtAtrriAndName;
    List<Handle<EquipAttrNameAndNum>> _heroRows;
    List<Handle<EquipAttrNameAndNum>> _equipRows;
    List<Handle<ItemShowView>> _candidates;
    // The item of each candidate cell, in the same order.
    List<std::int64_t> _candidateIds;
};

}  // namespace r47
