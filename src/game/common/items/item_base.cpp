/*
 * Answers questions about an owned item by joining the server's record with the table rows for its
 * model, which are looked up at each call. BackPack stores the items twice, by uuid and in groups
 * by model id, and its three changing methods keep both in step. The order matters there: an item
 * leaves its group by the model id in its present record, so this must happen before that record
 * is replaced. Composing a hero goes through the item manager and then announces the result.
 */
#include "game/common/items/item_base.h"

#include "app/language_manager.h"
#include "config/tables/equipment.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "net/wire/equipment.h"
#include "texts/common.h"
#include "texts/items.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// These three limits are compared with a strict greater-than: a piece is full from level 99, its
// strengthening is full from level 9, and a piece can be strengthened from grade 5 on.
constexpr int MaxEquipLevel = 98;
constexpr int MaxQhLevel = 8;
constexpr int LowestStrengthenedGrade = 4;

Ref<EquipFMExtDefine> FumoSlotsOfGrade(int grade) {
    return TabtoyLoader::Config().EquipFMExt.Find(
        [&](const Ref<EquipFMExtDefine>& row) { return row->quality == grade; });
}

}  // namespace

ItemBase::ItemBase(std::int64_t uuid, Ref<wire::SC_ItemAddUpdate> record)
    : id(uuid), itemData(std::move(record)) {}

Ref<ItemDefine> ItemBase::ItemDefine() const { return ToItemDefine(itemData->modelId); }

// Needs the model to have a table row, as do the name and the grade tests below.
std::string ItemBase::ToString() const { return LanguageManager::ToLanguage(ItemDefine()->descId); }

std::string ItemBase::ColorName() const {
    const Ref<r47::ItemDefine> define = ItemDefine();
    return ColorUtils::withColor(LanguageManager::ToLanguage(define->nameId), define->grade);
}

ItemBase::BodyPart ItemBase::GetBodyPart() const {
    // The table's position is cast as it stands, so 1 is Weapon and 6 is Mount. An item without an
    // equipment part has no place on the body.
    return itemData->equip ? static_cast<BodyPart>(ItemDefine()->position) : BodyPart::Null;
}

// Call this and IsMaxQHLevel only for equipment, since the equipment part of the record is read
// directly.
bool ItemBase::IsMaxLevel() const { return itemData->equip->level > MaxEquipLevel; }

bool ItemBase::IsMaxQHLevel() const { return itemData->equip->qhLevel > MaxQhLevel; }

bool ItemBase::CanIntensify() const { return ItemDefine()->grade > LowestStrengthenedGrade; }

bool ItemBase::CanMagic() const {
    const Ref<EquipFMExtDefine> slots = FumoSlotsOfGrade(ItemDefine()->grade);
    // A grade without a row has no slots and so cannot be enchanted.
    return slots && slots->count > 0;
}

bool ItemBase::CanGem() const {
    const int grade = ItemDefine()->grade;
    const Ref<EquipGemDefine> sockets = TabtoyLoader::Config().EquipGem.Find(
        [&](const Ref<EquipGemDefine>& row) { return row->quality == grade; });
    return sockets && sockets->max > 0;
}

Dict<int, std::optional<FumoData>> ItemBase::PropsFumo() const {
    Dict<int, std::optional<FumoData>> slots;
    const Ref<EquipFMExtDefine> ext = FumoSlotsOfGrade(ItemDefine()->grade);
    // The slots are first entered as empty, then the filled ones overwrite them: with a count of 3
    // and an enchantment in slot 2, slots 1 and 3 stay empty.
    for (int pos = 1; pos <= (ext ? ext->count : 0); ++pos) {
        slots.Add(pos, std::nullopt);
    }
    if (!itemData->equip) {
        return slots;
    }
    for (const Ref<wire::EquipCellBean>& cell : itemData->equip->fumos) {
        // An enchantment id that the table lacks leaves its slot as it was.
        if (const Ref<EquipFMDefine> row = ToEquipFMDefine(cell->valId)) {
            slots.Set(cell->pos, FumoData{ParseExcelStringTool::ParseAttrStrToListParas(row->prop),
                                          cell->pos});
        }
    }
    return slots;
}

Dict<wire::propKey, float> ItemBase::PropsQh() const {
    Dict<wire::propKey, float> props;
    const Ref<EquipQHDefine> row =
        ToEquipQhDefineByLevel(itemData->equip->qhLevel, ItemDefine()->position);
    if (row) {
        for (const ParseExcelStringTool::Paras& pair :
             ParseExcelStringTool::ParseAttrStrToListParas(row->prop)) {
            // Set overwrites, so a key named twice in the text keeps its last value.
            props.Set(static_cast<wire::propKey>(pair.key), pair.val);
        }
    }
    return props;
}

int ItemBase::GetHeroFragNumNeed(const Ref<r47::ItemDefine>& item) {
    // Data of "1001:30" needs 30 pieces. A missing second part and one that is no number are
    // treated alike.
    const List<std::string> parts = Split(item->data, ':');
    const std::optional<int> need = parts.Count() > 1 ? TryParseInt(parts[1]) : std::nullopt;
    if (!need) {
        throw Error(Localized(Texts::HeroShardRowWrong, item->id));
    }
    return *need;
}

bool ItemBase::CanCompseHero() const {
    const Ref<r47::ItemDefine> define = ItemDefine();
    const int heroId = UIUtils::HeroIdOfItem(define);
    // Reaching the need exactly is enough: 30 pieces for a need of 30 pass. A row without a count
    // throws out of this test.
    if (ItemNumer() < GetHeroFragNumNeed(define)) {
        return false;
    }
    return !facts::holdsHero(heroId);
}

// The item is taken by value, which keeps it alive across the wait even if the bag drops it when
// its last piece is spent.
Task<void> ItemBase::ComposeHero(Ref<ItemBase> item) {
    if (!co_await Manager<ItemManager>().ComposeHero(item, 1)) {
        co_return;
    }
    const Ref<HeroDefine> hero = ToHeroDefine(UIUtils::HeroIdOfItem(item->ItemDefine()));
    // A hero without a table row has been composed all the same; just the tip and the window are
    // left out.
    if (hero) {
        UIUtils::SimpleTips(
            Localized(Texts::HeroComposed, LanguageManager::ToLanguage(hero->nameId)));
        Jumps::Open("OpenHeroGainWindow", {.texts = {std::to_string(hero->id)}});
    }
}

void BackPack::AddItem(const Ref<ItemBase>& item) {
    // The same uuid may come back with another model, so the old item is taken out of its own
    // group before the new one is stored.
    if (const Ref<ItemBase> old = items.GetOr(item->id)) {
        Ungroup(old);
    }
    items.Set(item->id, item);
    itemDic.GetOrAdd(item->ItemDefine()->id).Set(item->id, item);
}

void BackPack::Ungroup(const Ref<ItemBase>& item) {
    // The group is found by the item's current model id, so call this before changing its record.
    // A group that becomes empty stays in itemDic.
    if (auto* group = itemDic.Find(static_cast<int>(item->ModelID()))) {
        group->Remove(item->id);
    }
}

void BackPack::DeletItem(std::int64_t id) {
    if (const Ref<ItemBase> item = items.GetOr(id)) {
        items.Remove(id);
        Ungroup(item);
    }
}

void BackPack::ChangeItem(const Ref<wire::SC_ItemAddUpdate>& itemSC) {
    if (const Ref<ItemBase> held = items.GetOr(itemSC->id)) {
        // When a record changes the model from 10 to 11, the item leaves group 10 while it still
        // says 10. After the assignment it would be looked for in group 11 and stay behind in
        // group 10.
        Ungroup(held);
        // The item object itself is kept, along with its IsNew mark and stack limit; just the
        // record is exchanged.
        held->itemData = itemSC;
        itemDic.GetOrAdd(itemSC->modelId).Set(held->id, held);
        return;
    }
    const auto item = New<NormItem>(itemSC->id, itemSC);
    item->maxStackNum = item->ItemDefine()->addedMax;
    item->IsNew = true;
    if (itemSC->heroId == 0) {
        ItemManager::ShowGainTip(itemSC->modelId, itemSC->count);
        AddItem(item);
    }
}

List<Ref<ItemBase>> BackPack::getItemsByBigKind(std::int64_t itemBigKind) const {
    const Handle<ItemManager> manager = FindManager<ItemManager>();
    List<Ref<ItemBase>> found;
    for (const auto& [uuid, item] : items) {
        // The manager's map is preferred, and the table serves when there is no manager. An item
        // without a definition belongs to no kind and is left out.
        const Ref<r47::ItemDefine> define =
            manager ? manager->ItemConfigMap.GetOr(item->ModelID()) : item->ItemDefine();
        if (define && define->bigKind == itemBigKind) {
            found.Add(item);
        }
    }
    return found;
}

List<Ref<ItemBase>> BackPack::SortItemByOrder() const {
    List<Ref<ItemBase>> sorted = items.Values();
    sorted.SortBy([](const Ref<ItemBase>& item) { return item->ItemDefine()->order; });
    return sorted;
}

}  // namespace r47
