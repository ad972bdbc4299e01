/*
 * Keeps the lord's bag and answers the requests that use, break up, combine or buy items. Handlers
 * find a record by its uuid or a config row by item id, check the counts, take the cost and then
 * give. Changes to counts go through ChangeBag, which edits the session's Bag and pushes a
 * matching update, while the whole bag is sent on entering the game. Costs and rewards that may be
 * resources as well as items go through Spend and Grant.
 */
#include "sandbox/features/items/items.h"

#include "config/tables/items.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/forge/forge.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToItemDefine;

// What CS_ItemCut gives for the ItemHerosp items that it breaks up.
constexpr int HeroSoulItem = 3010;
// What a war chapter's attempt costs.
constexpr int EnergyRation = 5001003;

// An id without a config row is not gear, so the bag treats it as an ordinary item that stacks.
bool IsGear(int modelId) {
    const Ref<ItemDefine> row = ToItemDefine.Find(modelId);
    return row && row->kind == static_cast<int>(wire::ItemType::ItemOutfit);
}

// Looks for no existing stack and pushes nothing. ChangeBag does both around it; the constructor
// of Bag needs neither.
Ref<wire::SC_ItemAddUpdate> NewRecord(Bag& bag, int modelId, int count) {
    auto record =
        Share(wire::SC_ItemAddUpdate{.id = bag.nextUuid++, .modelId = modelId, .count = count});
    // Gear has a level of its own, so two pieces of one model can differ and each needs its own
    // record.
    if (IsGear(modelId)) {
        record->equip = Share(wire::EquipInfo{.level = 1});
    }
    bag.items.Add(record->id, record);
    return record;
}

// Passes over records with a heroId, so that taking items from the bag never strips a hero. For
// gear it gives one loose piece, not all of them.
Ref<wire::SC_ItemAddUpdate> StackOf(const Bag& bag, int modelId) {
    for (const auto& [uuid, record] : bag.items) {
        if (record->modelId == modelId && record->heroId == 0) {
            return record;
        }
    }
    return nullptr;
}

// What using `num` of an item gives; false when the server would refuse it.
bool ApplyUse(Session& session, const Ref<ItemDefine>& row, int num) {
    using enum wire::ItemType;
    // Only the effect is applied here. The callers have already taken the item from the bag, or
    // been paid for it in gold.
    switch (static_cast<wire::ItemType>(row->kind)) {
    case ItemPack: {
        // The data is one pair of item and amount: with 13 and 1000, using 3 grants 3000 of item
        // 13. Without a pair nothing is given, but the use still succeeds.
        const Ref<IntPair> gives = ParseExcelStringTool::ToVec2(row->data);
        if (gives) {
            Grant(session, {{gives->x, gives->y * num}});
        }
        return true;
    }
    case ItemVip:
        // Data that is no number counts as 0 points.
        session.State<Lord>().AddVipPoints(TryParseInt(row->data).value_or(0) * num);
        PushVip(session);
        return true;
    case ItemDrop: {
        // The part before the first '#' lists what opening costs, and the last part is the id of
        // the drop group that it gives.
        const List<std::string> sections = Split(row->data, '#');
        Goods cost;
        for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(sections.First())) {
            cost.Add({pair.x, pair.y * num});
        }
        // Paid before the group is read, so a lord who can't afford it gets nothing.
        if (!Spend(session, cost)) {
            return false;
        }
        Goods gives;
        // There is no draw: everything that every team of the group lists is given, times the
        // number used.
        for (const Ref<DropGroupDefine>& team :
             TabtoyLoaderExtension::ToDropGroupDefine(ParseInt(sections.Last()))) {
            for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(team->items)) {
                gives.Add({pair.x, pair.y * num});
            }
        }
        Grant(session, gives);
        return true;
    }
    case ItemDrugBuff: {
        // A boost of production: its buff's own length for each item used.
        const Ref<CommonBuffDefine> buff =
            TabtoyLoaderExtension::ToCommonBuffDefines.Find(TryParseInt(row->data).value_or(0));
        if (!buff) {
            return false;
        }
        // One grant covers the whole number: a buff of length 3600 used twice is granted once with
        // 7200.
        GrantBuff(session, buff->id, buff->time * num, row->id);
        return true;
    }
    // These kinds have no use of this sort; ItemHerosp, for one, is broken up through CS_ItemCut.
    case ItemDxBox:
    case ItemHerosp:
    case ItemOutfit:
    case ItemOutfitonly:
        return false;
    // Other kinds are accepted and do nothing more here.
    default:
        return true;
    }
}

void Use(Session& session, const Ref<wire::SC_ItemAddUpdate>& record, int num) {
    const Ref<ItemDefine> row = record ? ToItemDefine.Find(record->modelId) : nullptr;
    // A num below 1 must stop here, since ChangeBag gets it negated and would add items. A
    // positive isBatch caps one use, so 10 refuses 11; zero sets no cap.
    if (!row || num < 1 || record->count < num || (row->isBatch > 0 && num > row->isBatch)) {
        session.ReplyState(Refused);
        return;
    }
    ChangeBag(session, record->modelId, -num);
    session.ReplyState(ApplyUse(session, row, num) ? Accepted : Refused);
}

// Rounds up the total and not the price of one: at 0.5 each, 3 items come to 1.5 and cost 2 gold,
// not 3.
int GoldFor(const Ref<ItemDefine>& row, int num) {
    return CeilToInt(row->gold * static_cast<float>(num));
}

}  // namespace

Bag::Bag(const Account& account) {
    // There is no session to push to yet, so the records are made directly and reach the client
    // through the enter handler.
    if (!account.IsDemo()) {
        // A new lord has the rations of his first war chapters' attempts.
        NewRecord(*this, EnergyRation, 5);
        return;
    }
    const std::pair<int, int> start[] = {
        {2012, 3},   {2013, 3},  {2014, 2}, {2015, 2},    {2016, 1},  {2101, 5},    {2102, 2},
        {3001, 1},   {3002, 2},  {3003, 4}, {3005, 1},    {3006, 12}, {3007, 40},   {3008, 2},
        {3010, 25},  {3011, 6},  {3012, 1}, {3014, 3},    {3015, 1},  {3004001, 4}, {4001, 1},
        {4101, 12},  {4201, 7},  {4301, 1}, {5001, 34},   {5002, 12}, {5101, 2},    {5201, 1},
        {6001, 2},   {6002, 3},  {6003, 1}, {2401, 6},    {2411, 2},  {2421, 1},    {2001, 12},
        {2002, 400}, {3020, 12}, {3021, 3}, {5001003, 12}};
    for (const auto& [modelId, count] : start) {
        NewRecord(*this, modelId, count);
    }
    // And the gifts that the beauties of the harem take, but for the zither strings.
    for (const int gift : {25001, 25002, 25003, 25005}) {
        NewRecord(*this, gift, 3);
    }
}

// Adds up all loose records because gear has one for each piece: three loose pieces and one worn
// count as 3.
int Bag::Count(int modelId) const {
    int count = 0;
    for (const auto& [uuid, record] : items) {
        if (record->modelId == modelId && record->heroId == 0) {
            count += record->count;
        }
    }
    return count;
}

// An id without a row gives false as well.
bool IsBagItem(int itemId) {
    const Ref<ItemDefine> row = ToItemDefine.Find(itemId);
    return row && row->isResItem == 0;
}

// An amount of 0 does nothing. Taking more than the bag holds empties it of that item and stops
// without an error, so callers check the count beforehand.
void ChangeBag(Session& session, int modelId, int amount) {
    Bag& bag = session.State<Bag>();
    if (amount > 0) {
        const Ref<wire::SC_ItemAddUpdate> stack = IsGear(modelId) ? nullptr : StackOf(bag, modelId);
        if (stack) {
            stack->count += amount;
            // The client is told the new total, not the difference.
            session.Push(wire::SC_ItemUpdateNum{.itemId = stack->id, .num = stack->count});
        } else {
            session.Push(*NewRecord(bag, modelId, IsGear(modelId) ? 1 : amount));
            // Gear is added a piece at a time: an amount of 3 makes one record here and calls
            // again with 2, then 1, so three records are pushed.
            if (IsGear(modelId) && amount > 1) {
                ChangeBag(session, modelId, amount - 1);
            }
        }
        return;
    }
    // One pass is enough for a stack: 5 less 3 leaves 2. Gear takes a pass for each piece, with
    // amount going from -3 to 0 in three steps.
    while (amount < 0) {
        const Ref<wire::SC_ItemAddUpdate> stack = StackOf(bag, modelId);
        if (!stack) {
            return;
        }
        const int taken = std::min(stack->count, -amount);
        stack->count -= taken;
        amount += taken;
        if (stack->count == 0) {
            // An emptied record must leave the bag before the next pass, or StackOf could find it
            // again, nothing would be taken and the loop would not end.
            bag.items.Remove(stack->id);
            session.Push(wire::SC_ItemDelete{.itemId = stack->id});
        } else {
            session.Push(wire::SC_ItemUpdateNum{.itemId = stack->id, .num = stack->count});
        }
    }
}

// Splits the records by heroId into loose and worn, and sends both messages even when one is
// empty.
R47_SANDBOX_ON_ENTER(20) {
    wire::SC_ItemBagInfo info;
    wire::SC_ItemBodyHero body;
    for (const auto& [uuid, record] : session.State<Bag>().items) {
        (record->heroId == 0 ? info.bags : body.body).Add(record);
    }
    session.Push(info);
    session.Push(body);
}

// An unknown id gives a null record, which Use refuses.
R47_SANDBOX_ANSWER(CS_UseItem) { Use(session, session.State<Bag>().Find(request.id), request.num); }

R47_SANDBOX_ANSWER(CS_UseItemMany) {
    Bag& bag = session.State<Bag>();
    // The entries are checked before the first change, so a missing record or a short count
    // refuses the whole request with nothing taken.
    for (const Ref<wire::UseItemMany>& entry : request.item) {
        const Ref<wire::SC_ItemAddUpdate> record = bag.Find(entry->id);
        if (!record || record->count < entry->itemNum) {
            session.ReplyState(Refused);
            return;
        }
    }
    for (const Ref<wire::UseItemMany>& entry : request.item) {
        const Ref<wire::SC_ItemAddUpdate> record = bag.Find(entry->id);
        const Ref<ItemDefine> row = ToItemDefine.Find(record->modelId);
        ChangeBag(session, record->modelId, -entry->itemNum);
        ApplyUse(session, row, entry->itemNum);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_UseFreeBox) {
    const Ref<wire::SC_ItemAddUpdate> box = session.State<Bag>().Find(request.id);
    const Ref<ItemDefine> row = box ? ToItemDefine.Find(box->modelId) : nullptr;
    if (!row || request.num < 1 || box->count < request.num) {
        return;
    }
    const List<std::string> sections = Split(row->data, '#');
    const List<IntPair> offer = ParseExcelStringTool::GetIntVec2(sections.First());
    // The data is the offer, then '#', then how many different choices are allowed. Without the
    // second part picks is 0 and no choice passes.
    const int picks = sections.Count() > 1 ? TryParseInt(sections[1]).value_or(0) : 0;
    if (request.itemIds.IsEmpty() || request.itemIds.Count() > picks) {
        return;
    }
    Goods gives;
    for (const int itemId : request.itemIds) {
        const IntPair choice = offer.Find([&](const IntPair& pair) { return pair.x == itemId; });
        // A pair whose x is 0 means that the item is not in the offer.
        if (choice.x == 0) {
            return;
        }
        // Each choice is given once for every box: 5 of an item from 2 boxes is 10.
        gives.Add({choice.x, choice.y * request.num});
    }
    // The boxes go only after every choice has been found in the offer, so a bad choice costs
    // nothing.
    ChangeBag(session, box->modelId, -request.num);
    Grant(session, gives);
}

R47_SANDBOX_ANSWER(CS_ItemCut) {
    // A request of type 1, or one that lists grades, is about gear and is left to the forge. The
    // rest breaks up one record of ItemHerosp.
    if (request.type == 1 || !request.grade.IsEmpty()) {
        CutGear(session, request);
        return;
    }
    const Ref<wire::SC_ItemAddUpdate> record = session.State<Bag>().Find(request.itemId);
    const Ref<ItemDefine> row = record ? ToItemDefine.Find(record->modelId) : nullptr;
    if (!row || row->kind != static_cast<int>(wire::ItemType::ItemHerosp) || request.num < 1 ||
        record->count < request.num) {
        session.ReplyState(Refused);
        return;
    }
    // The grade sets the yield of each item: at a heroSoulNumber of 10, breaking up 3 gives 30. A
    // grade without a row yields 1 each.
    const Ref<ItemQuatityDefine> quality = TabtoyLoaderExtension::ToItemQuatityDefine(row->grade);
    ChangeBag(session, row->id, -request.num);
    ChangeBag(session, HeroSoulItem, request.num * (quality ? quality->heroSoulNumber : 1));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ItemFragMake) {
    const Ref<ItemDefine> row = ToItemDefine.Find(request.index);
    // The fragment's data is the hero's id and the number of fragments he takes.
    const Ref<IntPair> recipe = row ? ParseExcelStringTool::ToVec2(row->data) : nullptr;
    // A num below 1 counts as 1, so the cost is never zero or negative through the request: data
    // of 1011:50 costs 50 fragments.
    if (!recipe || !Spend(session, {{row->id, recipe->y * std::max(request.num, 1)}})) {
        session.ReplyState(Refused);
        return;
    }
    const int heroId = ParseInt(Split(row->data, ':').First());
    Heroes& heroes = session.State<Heroes>();
    // Keeps one entry for each hero id in the list of owned heroes.
    if (!heroes.Find(heroId)) {
        const auto hero = Share(wire::HeroInfoOne{.heroId = heroId, .level = 1});
        heroes.owned.Add(hero);
        PushHero(session, hero);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_BuyAndUseItem) {
    const Ref<ItemDefine> row = ToItemDefine.Find(request.itemId);
    // Spend stands last, so a bad id or number is turned away before any gold is taken. What is
    // bought takes effect at once and never enters the bag.
    if (!row || request.itemNum < 1 ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), GoldFor(row, request.itemNum)}})) {
        return;
    }
    ApplyUse(session, row, request.itemNum);
}

R47_SANDBOX_ANSWER(CS_BuyRes) {
    const Ref<ItemDefine> resource = ToItemDefine.Find(request.resId);
    const Ref<ItemDefine> gold = ToItemDefine.Find(IdOf(wire::ItemResType::Gold));
    // The cost of gold is the divisor below, so it must be above zero.
    if (!resource || !gold || request.resNum < 1 || gold->cost <= 0) {
        return;
    }
    // Both costs are values in one measure, and their ratio is the rate: 250 of a resource of cost
    // 1, with gold at 100, is 2.5 and so 3 gold. The double also keeps the product from
    // overflowing an int.
    const int price = CeilToInt(request.resNum * static_cast<double>(resource->cost) / gold->cost);
    if (Spend(session, {{gold->id, price}})) {
        Grant(session, {{resource->id, request.resNum}});
    }
}

namespace {

// Whether the items were bought for gold and put in the bag.
bool FastBuy(Session& session, int itemId, int itemNum) {
    const Ref<ItemDefine> row = ToItemDefine.Find(itemId);
    // The order matters: the row is tested before GoldFor reads it, and the number before anything
    // is spent.
    const bool bought = row && itemNum > 0 &&
                        Spend(session, {{IdOf(wire::ItemResType::Gold), GoldFor(row, itemNum)}});
    if (bought) {
        Grant(session, {{row->id, itemNum}});
    }
    return bought;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_FastBuyItemById) {
    const bool bought = FastBuy(session, request.itemId, request.itemNum);
    // A refused purchase is answered too, with 0.
    session.Push(wire::SC_FastBuyItemById{.result = bought ? 1 : 0});
}

// The same purchase as CS_FastBuyItemById, answered with its own message type.
R47_SANDBOX_ANSWER(CS_FastBuyItem) {
    const bool bought = FastBuy(session, request.itemId, request.itemNum);
    session.Push(wire::SC_FastBuyItem{.result = bought ? 1 : 0});
}

}  // namespace r47::sandbox
