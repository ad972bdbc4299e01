// The pages of the equipment window that raise a piece: level-up along its level table,
// strengthening up to the cap of its quality, and enchanting its slots.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/scene/node.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class ButtonEffect;
class EquipAbstractInfo;
class EquipCostContent;
class EquipItemIconAndBG;
class EquipStars;
class FumoAttrUI;
class ItemBase;
class Label;
class UISelectGroup;
class UpStarAddAttr;

class EquipLvUpPanel : public Component {
public:
    // One attribute of the comparison.
    struct PropData {
        int key = 0;
        float startLvVal = 0;
        float nextLvVal = 0;
        float currentVal = 0;
    };

    Handle<EquipAbstractInfo> info;
    Handle<EquipCostContent> cost;
    float EffectWaitTime = 1;
    Handle<UISelectGroup> select;
    Handle<Label> TipsTxt;
    Handle<Node> attGrid;
    Handle<UpStarAddAttr> attMod;
    Handle<EquipItemIconAndBG> curItem;
    Handle<EquipItemIconAndBG> nextItem;
    Handle<Node> arrow;
    Handle<Label> curLv;
    Handle<Label> nextLv;
    Handle<UISelectGroup> btnSelect;

    // EquipUpLevel receives no piece, just an oper number, so the piece has to be known from an
    // earlier call.
    Ref<ItemBase> currItem;

    // EquipWindow::Show activates the panel first and then passes its own piece, which it has
    // already tested for null. The same piece can come again when items change while this page is
    // open, so repeated calls are normal and must not pile up rows.
    void ShowData(const Ref<ItemBase>& itemBase);
    Task<> EquipUpLevel(int oper);
    bool AtLastLevel() const { return _max; }
    // The attributes of the two rows, in order of first appearance.
    static List<PropData> Compare(std::string_view current, std::string_view next,
                                  const Ref<ItemBase>& piece);

protected:
    // EquipWindow::Show switches the five pages off before it switches one on, so even a redraw of
    // this same page passes through a deactivation.
    void OnDisable() override;

private:
    bool _max = false;
    // Starts empty, so constructing the panel needs no row model yet.
    std::optional<GamePool<UpStarAddAttr>> attPool_;
    List<Handle<UpStarAddAttr>> atts_;
};

class EquipStengthenPanel : public Component {
public:
    Handle<EquipAbstractInfo> info;
    Handle<EquipCostContent> cost;
    float EffectWaitTime = 1;
    Handle<UISelectGroup> selectAll;
    Handle<Label> TipsTxtAll;
    Handle<Label> TipsTxt;
    Handle<Node> attGrid;
    Handle<UpStarAddAttr> attMod;
    Handle<EquipItemIconAndBG> curItem;
    Handle<EquipItemIconAndBG> nextItem;
    Handle<Node> arrow;
    Handle<EquipStars> curStar;
    Handle<EquipStars> nextStar;
    Handle<ButtonEffect> leftBtn;
    Handle<ButtonEffect> rightBtn;
    Handle<Node> ConsumObj;

    Ref<ItemBase> currItem;

    void ShowData(const Ref<ItemBase>& itemBase);
    // The window may move to another piece while this task waits, so code after an await must not
    // assume that currItem is unchanged.
    Task<> EquipQHUpLevel(int oper);

protected:
    void OnDisable() override;

private:
    std::optional<GamePool<UpStarAddAttr>> attPool_;
    List<Handle<UpStarAddAttr>> atts_;
};

class EquipMagicPanel : public Component {
public:
    Handle<EquipAbstractInfo> info;
    Handle<EquipCostContent> cost;
    Handle<FumoAttrUI> fumoMod;

    Ref<ItemBase> currItem;

    void ShowData(const Ref<ItemBase>& itemBase);
    Task<> FMClick();
    // A fresh panel answers -1, so a caller has to rule out a negative position before using it as
    // a slot.
    int SelectedPos() const { return _selectedPos; }
    // The highest value that any enchantment gives each attribute.
    static Dict<int, float> MaxFumoValues();

protected:
    void OnDisable() override;

private:
    std::optional<GamePool<FumoAttrUI>> fumoPool;
    List<Handle<FumoAttrUI>> rows_;
    int _selectedPos = -1;
};

}  // namespace r47
