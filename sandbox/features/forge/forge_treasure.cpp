// The heroes' exclusive treasures on the server's side: wearing one, levelling it within its star,
// and raising its star once every base attribute is full. Guan Yu wears his; another of the same
// treasure and one of Zhuge Liang's and Ma Chao's lie in the bag.
#include <cmath>

#include "config/parse_excel_string_tool.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/equipment.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/forge/forge.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/items/items.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToItemDefine;
using wire::SC_ItemAddUpdate;

// Status codes handed to ReplyState when a request is refused; the paths that succeed call
// ReplyState with no argument.
constexpr int Unknown = 2;
constexpr int Short = 3;
// Answers a level-up when the star has no level cost or all its attributes are full, and a star-up
// when no next star or no item for it exists.
constexpr int AtTop = 4;
constexpr int NotFull = 5;
constexpr int OutfitOnly = static_cast<int>(wire::ItemType::ItemOutfitonly);
// The steps of a star's range that one level-up climbs.
constexpr int StepsPerStar = 4;

// Kept in the session's state, so the demo treasures are stocked once per session however often
// the enter step runs.
struct ExclusiveTreasures {
    bool stocked = false;
};

// The treasure's id is the first comma-separated field of the item's data; text that doesn't parse
// as a number gives 0.
int TreasureIdOf(const Ref<ItemDefine>& row) {
    return TryParseInt(Split(row->data, ',').First()).value_or(0);
}

// Null when the table has no such star, which star-up relies on to recognise the last one.
Ref<EquipOnlyDefine> RowAt(int treasure, int star) {
    return TabtoyLoader::Config().EquipOnly.Find(
        [&](const Ref<EquipOnlyDefine>& row) { return row->id == treasure && row->star == star; });
}

// Each grade of a treasure is an item row of its own, so a star-up needs this to find the model id
// to change to.
Ref<ItemDefine> ItemAt(int treasure, int quality) {
    return TabtoyLoader::Config().Item.Find([&](const Ref<ItemDefine>& row) {
        return row->kind == OutfitOnly && TreasureIdOf(row) == treasure && row->grade == quality;
    });
}

// Null both for a uuid that isn't in the bag and for an item of another kind, so callers need only
// one check.
Ref<SC_ItemAddUpdate> TreasureOf(Session& session, std::int64_t uuid) {
    const Ref<SC_ItemAddUpdate> record = session.State<Bag>().Find(uuid);
    const Ref<ItemDefine> row = record ? ToItemDefine.Find(record->modelId) : nullptr;
    return row && row->kind == OutfitOnly ? record : nullptr;
}

// Reads an attribute list as key to value, dropping any fraction of the value.
Dict<int, int> PropsOf(const std::string& text) {
    Dict<int, int> props;
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseItemStrToListParas(text)) {
        props.Set(pair.key, static_cast<int>(pair.val));
    }
    return props;
}

// A fresh state at a star: every base attribute at its minimum, or `share` of the way up.
Ref<wire::EquipOnlyInfo> StateAt(const Ref<EquipOnlyDefine>& row, float share) {
    auto info = Share(wire::EquipOnlyInfo{.star = row->star});
    const Dict<int, int> max = PropsOf(row->basePropMax);
    int power = 0;
    for (const auto& [key, min] : PropsOf(row->basePropMin)) {
        // With a minimum of 100, a maximum of 200 and a share of 0.75 this gives 175. A key
        // without a maximum stays at its minimum.
        const float value = std::floor(static_cast<float>(min) +
                                       share * static_cast<float>(max.GetOr(key, min) - min));
        info->props.Add(Share(wire::Propertys{.key = key, .value = value}));
        power += static_cast<int>(value);
    }
    // Power is the plain sum of the attribute values, and a level-up recomputes it the same way.
    info->power = power;
    return info;
}

bool AllFull(const Ref<wire::EquipOnlyInfo>& info, const Ref<EquipOnlyDefine>& row) {
    const Dict<int, int> max = PropsOf(row->basePropMax);
    return info->props.All([&](const Ref<wire::Propertys>& prop) {
        return prop->value >= static_cast<float>(max.GetOr(prop->key, 0));
    });
}

// Rounds up after multiplying, so an amount of 0.5 costs 1 for a single level but 5 for ten, not
// 10.
Goods CostOf(const std::string& text, int times) {
    Goods goods;
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseItemStrToListParas(text)) {
        goods.Add({pair.key, static_cast<int>(std::ceil(pair.val * static_cast<float>(times)))});
    }
    return goods;
}

// Adds a treasure at star 1 without pushing it. An unknown model or a missing star row adds
// nothing and uses up no uuid.
void Stock(Bag& bag, int modelId, int heroId, float share) {
    const Ref<ItemDefine> item = ToItemDefine.Find(modelId);
    const Ref<EquipOnlyDefine> row = item ? RowAt(TreasureIdOf(item), 1) : nullptr;
    if (!row) {
        return;
    }
    const auto record = Share(
        SC_ItemAddUpdate{.id = bag.nextUuid++, .modelId = modelId, .heroId = heroId, .count = 1});
    record->equipOnly = StateAt(row, share);
    bag.items.Add(record->id, record);
}

}  // namespace

// False means nothing was replied and the caller still has to deal with the item. True means a
// reply went out, even if it was a refusal.
bool DressTreasure(Session& session, std::int64_t uuid, int heroId) {
    const Ref<SC_ItemAddUpdate> record = TreasureOf(session, uuid);
    if (!record) {
        return false;
    }
    if (heroId != 0 && !session.State<Heroes>().Find(heroId)) {
        session.ReplyState(Unknown);
        return true;
    }
    // A hero wears one exclusive treasure at a time, so any other one is taken off and pushed
    // first. The record itself is skipped, which lets a hero put on again what he already wears.
    if (heroId != 0) {
        for (const auto& [id, other] : session.State<Bag>().items) {
            if (other != record && other->heroId == heroId && TreasureOf(session, id)) {
                other->heroId = 0;
                session.Push(*other);
            }
        }
    }
    // Overwriting the hero also takes the treasure off whoever wore it before; 0 leaves it unworn.
    record->heroId = heroId;
    session.Push(*record);
    session.ReplyState();
    return true;
}

bool GrantTreasure(Session& session, int modelId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(modelId);
    if (!item || item->kind != OutfitOnly) {
        return false;
    }
    const int treasure = TreasureIdOf(item);
    // The row is matched by grade rather than star, so an item of a higher grade starts at that
    // grade's star.
    const Ref<EquipOnlyDefine> row =
        TabtoyLoader::Config().EquipOnly.Find([&](const Ref<EquipOnlyDefine>& each) {
            return each->id == treasure && each->qual == item->grade;
        });
    Bag& bag = session.State<Bag>();
    const auto record =
        Share(SC_ItemAddUpdate{.id = bag.nextUuid++, .modelId = modelId, .count = 1});
    // Without a matching row the treasure still gets a state, at star 1 with no attributes.
    record->equipOnly = row ? StateAt(row, 0) : Share(wire::EquipOnlyInfo{.star = 1});
    bag.items.Add(record->id, record);
    session.Push(*record);
    return true;
}

// Before the bag is pushed.
R47_SANDBOX_ON_ENTER(18) {
    ExclusiveTreasures& treasures = session.State<ExclusiveTreasures>();
    if (!session.account->IsDemo() || treasures.stocked) {
        return;
    }
    treasures.stocked = true;
    Bag& bag = session.State<Bag>();
    Stock(bag, 4301, 1003, 0.75F);
    Stock(bag, 43021, 0, 0);
    // Treasures that came into the bag without a state get one at star 1 with minimum attributes;
    // those stocked above already have theirs.
    for (const auto& [uuid, record] : bag.items) {
        const Ref<ItemDefine> row = ToItemDefine.Find(record->modelId);
        if (row && row->kind == OutfitOnly && !record->equipOnly) {
            if (const Ref<EquipOnlyDefine> first = RowAt(TreasureIdOf(row), 1)) {
                record->equipOnly = StateAt(first, 0);
            }
        }
    }
}

R47_SANDBOX_ANSWER(CS_EquipOnlyUp) {
    const Ref<SC_ItemAddUpdate> record = TreasureOf(session, request.itemId);
    const Ref<EquipOnlyDefine> row =
        record && record->equipOnly
            ? RowAt(TreasureIdOf(ToItemDefine.Find(record->modelId)), record->equipOnly->star)
            : nullptr;
    if (!row) {
        session.ReplyState(Unknown);
        return;
    }
    // Checked before spending, so a treasure that can't climb costs nothing.
    if (row->consume.empty() || AllFull(record->equipOnly, row)) {
        session.ReplyState(AtTop);
        return;
    }
    // A quick request counts as ten levels, in the cost as well as in the climb.
    const int times = request.isQuick == 0 ? 1 : 10;
    if (!Spend(session, CostOf(row->consume, times))) {
        session.ReplyState(Short);
        return;
    }
    const Dict<int, int> min = PropsOf(row->basePropMin);
    const Dict<int, int> max = PropsOf(row->basePropMax);
    int power = 0;
    // From 100 to 200 a step is 25, so one level turns 100 into 125, and a quick request's 250 is
    // capped at 200. The step is at least 1, since a range below 4 would otherwise divide to 0 and
    // never fill.
    for (const Ref<wire::Propertys>& prop : record->equipOnly->props) {
        const int top = max.GetOr(prop->key, 0);
        const int step = std::max(1, (top - min.GetOr(prop->key, 0)) / StepsPerStar);
        prop->value =
            static_cast<float>(std::min(top, static_cast<int>(prop->value) + step * times));
        power += static_cast<int>(prop->value);
    }
    record->equipOnly->power = power;
    session.Push(*record);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_EquipOnlyStarUp) {
    const Ref<SC_ItemAddUpdate> record = TreasureOf(session, request.itemId);
    const int treasure = record ? TreasureIdOf(ToItemDefine.Find(record->modelId)) : 0;
    const Ref<EquipOnlyDefine> row =
        record && record->equipOnly ? RowAt(treasure, record->equipOnly->star) : nullptr;
    if (!row) {
        session.ReplyState(Unknown);
        return;
    }
    // The next star's row gives the grade, and the grade gives the item; if either is missing, the
    // treasure is at its top.
    const Ref<EquipOnlyDefine> next = RowAt(treasure, row->star + 1);
    const Ref<ItemDefine> item = next ? ItemAt(treasure, next->qual) : nullptr;
    if (!item) {
        session.ReplyState(AtTop);
        return;
    }
    // Comes before the spending, so a refused star-up takes no goods.
    if (!AllFull(record->equipOnly, row)) {
        session.ReplyState(NotFull);
        return;
    }
    if (!Spend(session, CostOf(row->upStarConsume, 1))) {
        session.ReplyState(Short);
        return;
    }
    // The same record changes model, so its uuid and its wearer stay. Its attributes start again
    // at the new star's minimums.
    record->modelId = item->id;
    record->equipOnly = StateAt(next, 0);
    session.Push(*record);
    session.ReplyState();
}

}  // namespace r47::sandbox
