// What the player holds, what drops contain, and what things are worth.
#pragma once

#include "base/base.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

constexpr int GangFundId = 21;

struct ItemCost {
    bool enough = false;
    int held = 0;
    // The price of the whole amount; 0 when there is enough.
    int gold = 0;
};

// From the bag, or for the guild's fund from its warehouse.
int GetItemNumByConfigId(int itemConfigId);
ItemCost GetItemCostMes(int itemId, int needNum);

// Of a drop group: the items and counts that it always gives, and the pool that it draws from.
List<IntPair> ToFixedDropItemsList(int id);
List<Ref<DropItemDefine>> ToRandomDropItemsList(int id);

// Items and counts, the most precious first. Those without a row lead.
void SortReward(List<IntPair>& rewards);

// Logs a malformed row and gives 0.
int GetEquipType(const Ref<ItemDefine>& item);
// The hero that a hero card or fragment makes: the number before the first ':' of its data. 0
// without a row.
int HeroIdOfItem(const Ref<ItemDefine>& item);
// The positive numbers of "3|5|3", each once.
List<int> GetUseIds(std::string_view id);

// Of one unit of a resource; 0 for anything else.
float GetValueByID(int type);
// What that many seconds are worth, rounded up.
int GetValueByTimeToResOrMoney(float time, int returnType);
int Time2Gold(int time);

// Appends what the target does not have yet.
template <class T>
void AddToTarList(const List<T>& sourceList, List<T>& tarList) {
    for (const T& item : sourceList) {
        if (!tarList.Contains(item)) {
            tarList.Add(item);
        }
    }
}

}  // namespace r47::UIUtils
