/*
 * Turns the rows of the exclusive treasure table into parsed objects, finds which treasure, star,
 * item and heroes belong together, and draws one treasure's attributes, heroes and star bonuses.
 * The Hero2treasureView lookups share one TreasureCaches held in the app state. An item goes
 * through GetTreasureDataOfItem to a treasure id, a star is added from the item's own data or from
 * its grade, and GetData returns the shared EquipOnlyCatchData for that pair. That object parses
 * its row's text when first asked. TreasureInfoView draws from it and hands it on to
 * HeroTreasureAddProps.
 */
#include "game/forge/equip_only.h"

#include "app/language_manager.h"
#include "base/app_state.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "net/wire/equipment.h"
#include "net/wire/heroes.h"
#include "texts/forge.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(HeroTreasureAddProps, Component, Fields(addPropTxts, normal, dark));
// heroNameTxtMod is optional, so ShowInfo tests it before it builds the list of heroes.
R47_COMPONENT(TreasureInfoView, ItemDetailsView, Fields(propMod, addProps),
              Optional(heroNameTxtMod));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int OutfitOnly = static_cast<int>(wire::ItemType::ItemOutfitonly);
// Grades whose colour and name the bonus lines borrow, indexed by the line's place in the list.
constexpr int BonusGrades[] = {7, 9, 11, 13};

// Reads property id and value pairs. Values are narrowed to int, and an id that comes twice keeps
// its last value. Nothing is caught here, so a parse error reaches the caller, unlike in Costs.
Dict<int, int> PropsOf(std::string_view text) {
    Dict<int, int> props;
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseItemStrToListParas(text)) {
        props.Set(pair.key, static_cast<int>(pair.val));
    }
    return props;
}

// Takes a treasure's heroes from the row passed in; callers pass the first row of the group. Parts
// that are not numbers are dropped, so "101, x,103" gives 101 and 103.
List<int> HeroesOf(const Ref<EquipOnlyDefine>& first) {
    List<int> heroes;
    if (Trim(first->heros).empty()) {
        return heroes;
    }
    for (const std::string& part : Split(first->heros, ',')) {
        if (const std::optional<int> id = TryParseInt(Trim(part))) {
            heroes.Add(*id);
        }
    }
    return heroes;
}

}  // namespace

// --- one treasure at one star -----------------------------------------------------------------

const Dict<int, int>& EquipOnlyCatchData::MinProps() {
    // The optional tells "not parsed yet" from "parsed and empty", so a blank column is not read
    // again. The returned reference lives as long as this object.
    if (!_minProps) {
        _minProps = PropsOf(def->basePropMin);
    }
    return *_minProps;
}

const Dict<int, int>& EquipOnlyCatchData::MaxProps() {
    if (!_maxProps) {
        _maxProps = PropsOf(def->basePropMax);
    }
    return *_maxProps;
}

// Matches on treasure id and quality, not on star: for a treasure 12 of quality 9 it takes the
// first exclusive item with grade 9 whose data starts with 12. Stars that share a quality
// therefore share the item. A hit is remembered; a miss is not, so each further call scans the
// table and logs again.
Ref<ItemDefine> EquipOnlyCatchData::ItemDefine() {
    if (_itemDefine) {
        return _itemDefine;
    }
    for (const Ref<r47::ItemDefine>& row : TabtoyLoader::Config().Item) {
        if (row->kind != OutfitOnly) {
            continue;
        }
        const std::optional<int> id = TryParseInt(Split(row->data, ',').First());
        if (!id) {
            Log::Error("id = {0} 的神器的data字段配置有问题", row->id);
            continue;
        }
        if (*id == def->id && row->grade == def->qual) {
            _itemDefine = row;
            return _itemDefine;
        }
    }
    Log::Error("在equipOnly 中的id={0} star = {1} 的数据在item表中找不到一个对应的道具", def->id,
               def->star);
    return nullptr;
}

Ref<EquipOnlyCatchData> EquipOnlyCatchData::GetMaxStarData() const {
    const List<Ref<EquipOnlyDefine>>* group = GetEquipOnly().Find(def->id);
    // Starting from this star means the search never ends below it, even if the group is not
    // found.
    int highest = def->star;
    if (group) {
        for (const Ref<EquipOnlyDefine>& row : *group) {
            highest = std::max(highest, row->star);
        }
    }
    return Hero2treasureView::GetData(def->id, highest);
}

const List<int>& EquipOnlyCatchData::GetAddProps() {
    if (!_addProps) {
        // Blank text means no bonuses and is answered without calling the parser.
        _addProps = Trim(def->starProp).empty() ? List<int>()
                                                : ParseExcelStringTool::ToIntList(def->starProp);
    }
    return *_addProps;
}

// Text that does not parse is logged and gives an empty list, the same result a row without costs
// may give. Only the log tells the two apart.
List<ParseExcelStringTool::Paras> EquipOnlyCatchData::Costs(const std::string& text) const {
    try {
        return ParseExcelStringTool::ParseItemStrToListParas(text);
    } catch (const Error&) {
        Log::Error("EquipOnly表的id={0}  star={1} 数据配置错误:无法解析字符串:{2}", def->id,
                   def->star, text);
        return {};
    }
}

List<ParseExcelStringTool::Paras> EquipOnlyCatchData::CosumeItems() const {
    return Costs(def->consume);
}

List<ParseExcelStringTool::Paras> EquipOnlyCatchData::StarUpCosumeItems() const {
    return Costs(def->upStarConsume);
}

// --- the lookups ------------------------------------------------------------------------------

namespace {

// What the lookups found, kept for the rest of the run: the tables do not change after loading.
struct TreasureCaches {
    // The two optionals are filled for the whole table on first use; the dictionaries below them
    // grow by one entry per lookup.
    std::optional<Dict<int, List<int>>> equipOnlyHero;
    std::optional<Dict<int, int>> heroEquipOnly;
    // Treasure id, then star.
    Dict<int, Dict<int, Ref<EquipOnlyCatchData>>> equipOnlyData;
    // Keyed by the item's config id.
    Dict<int, Hero2treasureView::TreasureItemData> treasureItemDatass;
};

TreasureCaches& Caches() { return AppState<TreasureCaches>(); }

}  // namespace

List<int> Hero2treasureView::GetBaseProps() { return {6, 8, 7, 9, 17}; }

// Walks the whole backpack without stopping, so if several treasures name this hero the last one
// met is returned; null if there is none.
Ref<ItemBase> Hero2treasureView::GetTreasureOnHero(int heroId) {
    Ref<ItemBase> found;
    for (const auto& [uuid, item] : Manager<ItemManager>().backPack.items) {
        const Ref<r47::ItemDefine> row = item->ItemDefine();
        if (item->itemData->heroId == heroId && row && row->kind == OutfitOnly) {
            found = item;
        }
    }
    return found;
}

// Inverts the hero lists of the table once, then answers from the result. Gives -1, with a log
// entry, for a hero that no treasure lists.
int Hero2treasureView::GetDelfaultTreasureOfHero(int heroId) {
    std::optional<Dict<int, int>>& owners = Caches().heroEquipOnly;
    if (!owners) {
        owners.emplace();
        for (const auto& [id, group] : GetEquipOnly()) {
            if (group.IsEmpty()) {
                continue;
            }
            for (const int hero : HeroesOf(group.First())) {
                // TryAdd keeps the treasure met first; a second one claiming the same hero is
                // logged and ignored.
                if (!owners->TryAdd(hero, group.First()->id)) {
                    Log::Error("有一个武将有多个专属道具:heroid:{0}", hero);
                }
            }
        }
    }
    if (const int* treasure = owners->Find(heroId)) {
        return *treasure;
    }
    Log::Error("id={0}的武将找不到专属道具", heroId);
    return -1;
}

const List<int>& Hero2treasureView::GetHeroListOfTreasure(int treasureId) {
    std::optional<Dict<int, List<int>>>& heroes = Caches().equipOnlyHero;
    if (!heroes) {
        heroes.emplace();
        for (const auto& [id, group] : GetEquipOnly()) {
            if (!group.IsEmpty()) {
                heroes->Set(id, HeroesOf(group.First()));
            }
        }
    }
    // The function returns a reference, so an unknown treasure needs an empty list that outlives
    // the call.
    static const List<int> none;
    const List<int>* found = heroes->Find(treasureId);
    return found ? *found : none;
}

std::optional<Hero2treasureView::TreasureItemData> Hero2treasureView::GetTreasureDataOfItem(
    const Ref<r47::ItemDefine>& item) {
    if (!item) {
        return std::nullopt;
    }
    Dict<int, TreasureItemData>& cache = Caches().treasureItemDatass;
    if (const TreasureItemData* known = cache.Find(item->id)) {
        return *known;
    }
    // The data holds the treasure id and then the item id of the next star: "12,3405" gives id 12
    // and nextStarItemId 3405. Fewer than two parts, or a part that is not a number, is logged and
    // not cached.
    const List<std::string> parts = Split(item->data, ',');
    const std::optional<int> id = parts.Count() >= 2 ? TryParseInt(parts[0]) : std::nullopt;
    const std::optional<int> next = parts.Count() >= 2 ? TryParseInt(parts[1]) : std::nullopt;
    if (!id || !next) {
        Log::Error("the data of the item which id={0} is wrong(data == {1})", item->id, item->data);
        return std::nullopt;
    }
    const TreasureItemData data{.id = *id, .nextStarItemId = *next};
    cache.Set(item->id, data);
    return data;
}

// The one place that creates EquipOnlyCatchData for the cache; the other overloads end here.
// Callers asking for the same id and star share one object and what it has already parsed. A
// missing row returns null and is not remembered, so it is logged on each call.
Ref<EquipOnlyCatchData> Hero2treasureView::GetData(int id, int star) {
    Dict<int, Ref<EquipOnlyCatchData>>& stars = Caches().equipOnlyData.GetOrAdd(id);
    if (const Ref<EquipOnlyCatchData>* known = stars.Find(star)) {
        return *known;
    }
    const List<Ref<EquipOnlyDefine>>* group = GetEquipOnly().Find(id);
    const Ref<EquipOnlyDefine> row =
        group ? group->Find([&](const Ref<EquipOnlyDefine>& each) { return each->star == star; })
              : nullptr;
    if (!row) {
        Log::Error("找不到id={0} star = {1} 的equipOnly", id, star);
        return nullptr;
    }
    const Ref<EquipOnlyCatchData> data = New<EquipOnlyCatchData>(row);
    stars.Set(star, data);
    return data;
}

Ref<EquipOnlyCatchData> Hero2treasureView::GetData(const Ref<EquipOnlyDefine>& def) {
    return GetData(def->id, def->star);
}

Ref<EquipOnlyCatchData> Hero2treasureView::GetData(const Ref<ItemBase>& item) {
    const std::optional<TreasureItemData> data = GetTreasureDataOfItem(item->ItemDefine());
    if (!data) {
        return nullptr;
    }
    // A piece that carries no treasure data of its own counts as star 1.
    const int star = item->itemData->equipOnly ? item->itemData->equipOnly->star : 1;
    return GetData(data->id, star);
}

Ref<EquipOnlyCatchData> Hero2treasureView::GetData(const Ref<r47::ItemDefine>& item) {
    const std::optional<TreasureItemData> data = GetTreasureDataOfItem(item);
    if (!data) {
        return nullptr;
    }
    // A bare item definition has no star, so the grade stands in for it: the first row of the
    // treasure with that quality decides. With no such row the lookup falls back to star 1 after
    // logging.
    const List<Ref<EquipOnlyDefine>>* group = GetEquipOnly().Find(data->id);
    const Ref<EquipOnlyDefine> row = group ? group->Find([&](const Ref<EquipOnlyDefine>& each) {
        return each->qual == item->grade;
    })
                                           : nullptr;
    if (!row) {
        Log::Error("找不到id={0}的的道具对应的专属装备数据", item->id);
    }
    return GetData(data->id, row ? row->star : 1);
}

// --- the views --------------------------------------------------------------------------------

void HeroTreasureAddProps::Show(const Ref<EquipOnlyCatchData>& data) {
    // Without data the labels keep what they showed before.
    if (!data) {
        return;
    }
    const List<int>& current = data->GetAddProps();
    const Ref<EquipOnlyCatchData> top = data->GetMaxStarData();
    // The list of the highest star decides which lines appear, so bonuses still locked are shown
    // too. If that star cannot be found, the current list is used.
    const List<int> all = top ? top->GetAddProps() : current;
    // Limited by both the labels and the bonuses. With 4 labels, 3 bonuses at the top star and 1
    // at the current star, the first line is normal, the next two are dark and the fourth label is
    // hidden.
    const int lines = std::min(addPropTxts.Count(), all.Count());
    for (int i = 0; i < addPropTxts.Count(); ++i) {
        addPropTxts[i]->SetActive(i < lines);
    }
    for (int i = 0; i < lines; ++i) {
        const Ref<EquipOnlyStarDefine> bonus = ToEquipOnlyStarDefine.Find(all[i]);
        if (!bonus) {
            Log::Error("EquipOnlyStar中找不到ID={0}", all[i]);
            continue;
        }
        // Lines past the fourth reuse the last grade: index 5 becomes 3, which gives grade 13.
        const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(BonusGrades[std::min(i, 3)]);
        addPropTxts[i]->SetText(
            Localized(Texts::TreasureStarBonus, quality ? quality->code : "ffffff",
                      quality ? LanguageManager::ToLanguage(quality->colorNameId) : "",
                      Localized(bonus->descId)));
        // Compares places, not ids: the current star's bonuses are taken to be the first entries
        // of the top star's list.
        addPropTxts[i]->SetColor(i < current.Count() ? normal : dark);
    }
}

void TreasureInfoView::ShowInfo(const Ref<ItemBase>& equip, Ref<EquipOnlyCatchData> cData) {
    // A piece of equipment takes precedence: its own lookup replaces any cData passed in.
    if (equip) {
        cData = Hero2treasureView::GetData(equip);
    }
    if (!cData) {
        return;
    }
    // Made on first use, with the propMod row as the template and its parent as the place for the
    // copies.
    if (!_propPool) {
        _propPool.emplace(propMod->node(), propMod->node()->Parent(), 0);
    }
    // The rows of the last showing go back to the pool before new ones are taken, so repeated
    // calls reuse them.
    _propPool->RecycleItems(props_);
    props_.Clear();
    List<std::pair<int, int>> rows;
    // A real piece shows the values it carries; a treasure known just from the tables shows its
    // minimum values.
    if (equip && equip->itemData->equipOnly) {
        for (const Ref<wire::Propertys>& prop : equip->itemData->equipOnly->props) {
            rows.Add({prop->key, static_cast<int>(prop->value)});
        }
    } else {
        for (const auto& [key, value] : cData->MinProps()) {
            rows.Add({key, value});
        }
    }
    // Sorting by property id gives the same order whichever source filled the rows.
    rows.SortBy([](const std::pair<int, int>& row) { return row.first; });
    for (const auto& [key, value] : rows) {
        const Handle<UIKeyValueItem> row = _propPool->GetItem();
        const Ref<PropertyDefine> property = ToPropertyDefine(key);
        row->ShowData(
            property ? LanguageManager::ToLanguage(property->nameId) : std::to_string(key),
            std::to_string(value));
        props_.Add(row);
    }
    _propPool->ClearTmpRecycledItem();
    if (heroNameTxtMod) {
        if (!_herNamePool) {
            _herNamePool.emplace(heroNameTxtMod->node(), heroNameTxtMod->node()->Parent(), 0);
        }
        _herNamePool->RecycleItems(names_);
        names_.Clear();
        for (const int hero : Hero2treasureView::GetHeroListOfTreasure(cData->def->id)) {
            // Heroes without a row in the hero table are left out.
            if (const Ref<HeroDefine> row = ToHeroDefine.Find(hero)) {
                const Handle<Label> name = _herNamePool->GetItem();
                name->SetText(HeroNameWithColor(row));
                names_.Add(name);
            }
        }
        _herNamePool->ClearTmpRecycledItem();
    }
    addProps->Show(cData);
}

}  // namespace r47
