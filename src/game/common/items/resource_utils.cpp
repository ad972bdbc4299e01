/*
 * Works out which item packs can make up for a resource that runs short. Each GameResource
 * collects its packs from the item table, and GameResourceContainer builds one for every value of
 * the resource enum. The ResourceUtils functions join that fixed supply with the stacks that
 * ItemManager holds at the moment of the call, so their results are snapshots and go stale once
 * the bag changes.
 */
#include "game/common/items/resource_utils.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "game/common/items/item_manager.h"
#include "texts/common.h"

namespace r47 {
namespace {

// The packs that the constants offer, read once.
struct FastBuyItems {
    FastBuyItems() {
        for (const std::string& id : Split(TabtoyLoader::GlobalConfig()->fastBuyItemIds, ',')) {
            ids.Add(ParseInt(id));
        }
    }

    HashSet<int> ids;
};

}  // namespace

const HashSet<int>& GameResource::fastBuyItemId() { return AppState<FastBuyItems>().ids; }

GameResource::GameResource(wire::ItemResType type) : id(static_cast<int>(type)), resType(type) {
    for (const Ref<ItemDefine>& pack :
         ItemManager::GetItemDefinesByKind(wire::ItemType::ItemPack)) {
        if (!fastBuyItemId().Contains(pack->id)) {
            continue;
        }
        if (pack->data.empty()) {
            throw Error(Localized(Texts::ResourceFormulaEmpty));
        }
        // The data read "resource id:amount". For the resource with id 3, "3:500" records 500 for
        // this pack, while "4:500" or a text with more fields is passed over.
        const List<std::string> fields = Split(pack->data, ':');
        if (fields.Count() == 2 && fields[0] == ToString(id)) {
            SupplyMap.Set(pack->id, ParseInt(fields[1]));
        }
    }
}

GameResourceContainer::GameResourceContainer() {
    for (const EnumInfo::Entry& entry :
         TypeRegistry::FindEnum(typeid(wire::ItemResType))->entries) {
        const auto type = static_cast<wire::ItemResType>(entry.value);
        resMap.Add(type, New<GameResource>(type));
    }
}

ResourceUtils::GameResourceNeed::GameResourceNeed(int resType, std::int64_t itemAdd,
                                                  List<IntPair> itemUse,
                                                  List<PackHeld> itemHaveEffect)
    : resType(resType),
      itemAdd(itemAdd),
      itemUse(std::move(itemUse)),
      itemHaveEffect(std::move(itemHaveEffect)) {
    // `this->` matters: the parameter of the same name has already been moved from, and only the
    // member still holds the packs.
    for (const PackHeld& pack : this->itemHaveEffect) {
        itemHave.Add({pack.itemId, pack.held});
        hasItem = hasItem || pack.held > 0;
    }
}

List<PackHeld> ResourceUtils::ToHaveItemsAndEffectValue(wire::ItemResType resType) {
    List<PackHeld> held;
    const Ref<GameResource> resource = GameResourceContainer::Instance().GetResourceByType(resType);
    const Handle<ItemManager> items = FindManager<ItemManager>();
    if (!resource || !items) {
        return held;
    }
    for (const auto& [packId, effect] : resource->SupplyMap) {
        // A pack without a stack is left out, not listed with a count of 0.
        if (const Ref<ItemBase> stack = items->GetItemBaseByModelID(packId)) {
            held.Add({packId, stack->ItemNumer(), effect});
        }
    }
    return held;
}

List<IntPair> ResourceUtils::ToHaveItems(wire::ItemResType resType) {
    return ToHaveItemsAndEffectValue(resType).Select(
        [](const PackHeld& pack) { return IntPair{pack.itemId, pack.held}; });
}

ResourceUtils::GameResourceNeed ResourceUtils::ToUseItems(wire::ItemResType resType,
                                                          std::int64_t resNeed) {
    List<PackHeld> have = ToHaveItemsAndEffectValue(resType);
    // The greedy choice below depends on this ascending order of amounts.
    have.SortBy([](const PackHeld& pack) { return pack.effect; });
    std::int64_t added = 0;
    List<IntPair> use;
    for (const PackHeld& pack : have) {
        // Skipping amounts below 1 also keeps the division below from dividing by zero.
        if (pack.held < 1 || pack.effect < 1) {
            continue;
        }
        // Widened before the multiplication, so that a big stack of big packs does not overflow an
        // int. Take a need of 260 with 3 packs of 50 and 2 of 100: the first round reaches 150 and
        // uses all 3, the second could reach 350 and stops there with (110 + 99) / 100 = 2 packs.
        const std::int64_t full = added + std::int64_t{pack.effect} * pack.held;
        if (full >= resNeed) {
            // A whole number of packs, rounded up in integers so that a large need is covered.
            const std::int64_t count = (resNeed - added + pack.effect - 1) / pack.effect;
            use.Add({pack.itemId, static_cast<int>(count)});
            added += pack.effect * count;
            break;
        }
        added = full;
        use.Add({pack.itemId, pack.held});
    }
    // The total can exceed the need because packs are whole: 350 for the 260 above. The held list
    // goes along complete, unused packs included.
    return {static_cast<int>(resType), added, std::move(use), std::move(have)};
}

std::string ResourceUtils::ToItemsStr(const List<IntPair>& items) {
    std::string text;
    for (const IntPair& item : items) {
        const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(item.x);
        const std::string name =
            ColorUtils::withColor(LanguageManager::ToLanguage(row->nameId), row->grade);
        text += Format("{0} x{1}  ", name, item.y);
    }
    return text;
}

}  // namespace r47
