/*
 * Books item counts in the bag or on the lord, as IsBagItem decides, and Held reads them by the
 * same split. Spend checks the whole cost against Held before Change subtracts it; Grant adds
 * without a check.
 */
#include "sandbox/features/common/goods.h"

#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "sandbox/features/items/items.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

void Change(Session& session, const Goods& goods, int sign) {
    Lord& lord = session.State<Lord>();
    // Kept from before the loop, so a list that raises the level several times pushes one message,
    // with the final level.
    const int level = lord.profile.playerLevel;
    for (const auto& [itemId, count] : goods) {
        if (IsBagItem(itemId)) {
            ChangeBag(session, itemId, sign * count);
        } else {
            lord.Add(itemId, sign * count);
        }
    }
    PushLord(session);
    if (lord.profile.playerLevel != level) {
        session.Push(wire::SC_PlayerLevelChange{.level = lord.profile.playerLevel});
    }
}

}  // namespace

int Held(Session& session, int itemId) {
    return IsBagItem(itemId) ? session.State<Bag>().Count(itemId)
                             : session.State<Lord>().Amount(itemId);
}

void Grant(Session& session, const Goods& goods) { Change(session, goods, 1); }

bool Spend(Session& session, const Goods& cost) {
    Dict<int, std::int64_t> totals;
    for (const auto& [itemId, count] : cost) {
        // Repeated ids add up: {5, 3} and {5, 4} need 7 held. A negative count is refused, since
        // Change would turn it into a gain.
        if (count < 0 || (totals.GetOrAdd(itemId) += count) > Held(session, itemId)) {
            return false;
        }
    }
    Change(session, cost, -1);
    return true;
}

int HasteSeconds(int itemId) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(itemId);
    const List<std::string> data = item ? Split(item->data, ',') : List<std::string>();
    // The second of exactly two parts counts: "1,300" gives 300; "300", "1,x" and "1,-5" give 0.
    return data.Count() == 2 ? std::max(0, TryParseInt(data[1]).value_or(0)) : 0;
}

Goods DropItems(int teamId) {
    Goods goods;
    for (const Ref<DropGroupDefine>& row : TabtoyLoader::Config().DropGroup) {
        if (row->teamId == teamId) {
            // Rows with the same item stay separate entries, which Grant adds in turn.
            goods.AddRange(ParseExcelStringTool::GetIntVec2(row->items));
        }
    }
    return goods;
}

}  // namespace r47::sandbox
