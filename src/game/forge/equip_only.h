// The heroes' exclusive treasures: the parsed view of one treasure at one star, the lookups that
// find a treasure's rows, items and heroes, and the view that shows one with its star bonuses.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_details_view.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Label;
class UIKeyValueItem;

// One treasure at one star.
class EquipOnlyCatchData : public Object {
public:
    explicit EquipOnlyCatchData(Ref<EquipOnlyDefine> row) : def(std::move(row)) {}

    const Dict<int, int>& MinProps();
    const Dict<int, int>& MaxProps();
    // The item that stands for this treasure at this star; null, logged, when none does.
    Ref<ItemDefine> ItemDefine();
    Ref<EquipOnlyCatchData> GetMaxStarData() const;
    const List<int>& GetAddProps();
    List<ParseExcelStringTool::Paras> CosumeItems() const;
    List<ParseExcelStringTool::Paras> StarUpCosumeItems() const;

    Ref<EquipOnlyDefine> def;

private:
    List<ParseExcelStringTool::Paras> Costs(const std::string& text) const;

    std::optional<Dict<int, int>> _minProps;
    std::optional<Dict<int, int>> _maxProps;
    Ref<r47::ItemDefine> _itemDefine;
    std::optional<List<int>> _addProps;
};

// The star bonuses of a treasure, the unlocked ones bright.
class HeroTreasureAddProps : public Component {
public:
    List<Handle<Label>> addPropTxts;
    Color normal = Colors::White;
    Color dark = Colors::Gray;

    void Show(const Ref<EquipOnlyCatchData>& data);
};

// A treasure: its attributes, its heroes and its star bonuses.
class TreasureInfoView : public ItemDetailsView {
public:
    Handle<Label> heroNameTxtMod;
    Handle<UIKeyValueItem> propMod;
    Handle<HeroTreasureAddProps> addProps;

    void Show(const Ref<EquipOnlyCatchData>& cData) { ShowInfo(nullptr, cData); }
    void Show(const Ref<ItemBase>& equip) { ShowInfo(equip, nullptr); }
    void ShowItem(const Ref<ItemBase>& item) override { Show(item); }
    void ShowInfo(const Ref<ItemBase>& equip, Ref<EquipOnlyCatchData> cData);

private:
    std::optional<GamePool<Label>> _herNamePool;
    List<Handle<Label>> names_;
    std::optional<GamePool<UIKeyValueItem>> _propPool;
    List<Handle<UIKeyValueItem>> props_;
};

}  // namespace r47
