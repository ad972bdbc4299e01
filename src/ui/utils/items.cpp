/*
 * Combines the player's holdings with the item, drop and global tables to answer what is held,
 * what a drop may give and what things cost. Prices rest on two different columns: a missing item
 * is priced by its `gold`, while time is converted through the `cost` of a resource. Nothing is
 * stored here; SortReward changes the list it is given, and the other functions return new values.
 */
#include "ui/utils/items.h"

#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/items.h"
#include "ui/utils/game_facts.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

int UIUtils::GetItemNumByConfigId(int itemConfigId) {
    return itemConfigId == GangFundId ? facts::guildFund() : facts::bagCount(itemConfigId);
}

UIUtils::ItemCost UIUtils::GetItemCostMes(int itemId, int needNum) {
    const int held = GetItemNumByConfigId(itemId);
    if (held >= needNum) {
        return {true, held, 0};
    }
    // The price covers all of `needNum`, not just the missing part. Holding 3 of 10 at 0.25 gold
    // each costs 2.5, rounded up to 3.
    return {false, held, CeilToInt(ToItemDefine(itemId)->gold * static_cast<float>(needNum))};
}

List<IntPair> UIUtils::ToFixedDropItemsList(int id) {
    List<IntPair> items;
    for (const Ref<DropGroupDefine>& row : ToDropGroupDefine(id)) {
        items.AddRange(ParseExcelStringTool::GetIntVec2(row->items));
    }
    return items;
}

List<Ref<DropItemDefine>> UIUtils::ToRandomDropItemsList(int id) {
    List<Ref<DropItemDefine>> pool;
    for (const Ref<DropGroupDefine>& row : ToDropGroupDefine(id)) {
        // Rows with a group id below 1 have no pool to draw from; they matter only for the fixed
        // items.
        if (row->groupId >= 1) {
            pool.AddRange(ToDropItemDefine(row->groupId));
        }
    }
    return pool;
}

void UIUtils::SortReward(List<IntPair>& rewards) {
    // The key sorts ascending, so false puts items without a row first, and the minus signs put
    // greater values first: weights 5 and 9 become -5 and -9, and 9 leads. Equal weights go by
    // grade, and then by the lower id.
    rewards.SortBy([](const IntPair& reward) {
        const Ref<ItemDefine> item = ToItemDefine.Find(reward.x);
        return item ? std::tuple(true, -item->rewardWeight, -item->grade, reward.x)
                    : std::tuple(false, 0, 0, reward.x);
    });
}

int UIUtils::HeroIdOfItem(const Ref<ItemDefine>& item) {
    return item ? ParseInt(Split(item->data, ':').First()) : 0;
}

int UIUtils::GetEquipType(const Ref<ItemDefine>& item) {
    const std::optional<int> type = TryParseInt(Split(item->data, ',').First());
    if (!type) {
        Log::Error("id为{0}的data字段配置有误", item->id);
    }
    return type.value_or(0);
}

List<int> UIUtils::GetUseIds(std::string_view id) {
    List<int> ids;
    for (const std::string& part : Split(id, '|')) {
        // Text that is no number counts as 0 and is dropped with the other non-positive parts.
        // "3|x|0|3" gives just 3, since AddToTarList skips the repeat.
        if (const int number = TryParseInt(part).value_or(0); number > 0) {
            AddToTarList({number}, ids);
        }
    }
    return ids;
}

float UIUtils::GetValueByID(int type) {
    const auto resource = static_cast<wire::ItemResType>(type);
    // The test relies on the resources lying between Gold and Iron in the enum.
    const bool hasWorth =
        resource >= wire::ItemResType::Gold && resource <= wire::ItemResType::Iron;
    return hasWorth ? ToItemDefine(type)->cost : 0;
}

int UIUtils::GetValueByTimeToResOrMoney(float time, int returnType) {
    // The time's worth is divided by the worth of one unit. With a timeToWorth of 0.5, 60 seconds
    // are worth 30, and at 4 per unit that makes 7.5, rounded up to 8. The divisor is the
    // resource's cost, so `returnType` must be a resource that has one.
    return CeilToInt(TabtoyLoader::GlobalConfig()->timeToWorth * time / GetValueByID(returnType));
}

int UIUtils::Time2Gold(int time) {
    return GetValueByTimeToResOrMoney(static_cast<float>(time),
                                      static_cast<int>(wire::ItemResType::Gold));
}

}  // namespace r47
