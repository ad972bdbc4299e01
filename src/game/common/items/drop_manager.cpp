/*
 * Groups the rows of the drop table by team when the manager is constructed, and answers from
 * these stored records what a team gives. The fixed items are converted at that moment, while the
 * possible ones are worked out at each call from the rule in a row's quality text. The combined
 * lists put the fixed items before the possible ones, and a team without a record gives empty
 * lists.
 */
#include "game/common/items/drop_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/items/item_manager.h"
#include "ui/utils/items.h"

namespace r47 {

R47_MANAGER(DropManager);

DropManager::DropManager() { InitDatas(); }

void DropManager::InitDatas() {
    Dict<int, List<Ref<DropGroupDefine>>> teams;
    for (const Ref<DropGroupDefine>& row : TabtoyLoader::Config().DropGroup) {
        teams.GetOrAdd(row->teamId).Add(row);
    }
    for (const auto& [teamId, rows] : teams) {
        if (!rows.IsEmpty()) {
            AddToDropGroupDatas(rows);
        }
    }
}

void DropManager::AddToDropGroupDatas(const List<Ref<DropGroupDefine>>& rows) {
    // The rows share one team, so the first speaks for them; First needs a list that is not empty,
    // which InitDatas has checked.
    const int key = rows.First()->teamId;
    if (!dropGroupDatas.ContainsKey(key)) {
        dropGroupDatas.Add(key, DropGroupData{rows, UIUtils::ToFixedDropItemsList(key),
                                              UIUtils::ToRandomDropItemsList(key)});
    }
}

List<IntPair> DropManager::GetFixedtems(int groupId) const {
    const DropGroupData* data = GetGroupDataById(groupId);
    return data ? data->fixItems : List<IntPair>();
}

List<IntPair> DropManager::GetShowItems(int groupId) const {
    List<IntPair> shown;
    const DropGroupData* data = GetGroupDataById(groupId);
    if (!data) {
        return shown;
    }
    const Handle<ItemManager> items = FindManager<ItemManager>();
    for (const Ref<DropGroupDefine>& row : data->group) {
        // A rule is a kind and its argument: "1|4,5" shows the items of the row's pool whose grade
        // is 4 or 5, and "2|1001" shows item 1001 itself. A row with fewer than two parts shows
        // nothing.
        const List<std::string> rule = Split(row->quality, '|');
        if (rule.Count() < 2) {
            continue;
        }
        if (rule[0] == "1") {
            const List<int> grades = GetQuality(rule[1]);
            const List<Ref<DropItemDefine>> pool =
                TabtoyLoaderExtension::ToDropItemDefine(row->groupId);
            for (const Ref<DropItemDefine>& entry : pool) {
                // Without an item manager the table is asked directly, so the answer does not
                // depend on the manager being there.
                const Ref<ItemDefine> item =
                    items ? items->GetItemDefineByID(entry->itemId)
                          : TabtoyLoaderExtension::ToItemDefine(entry->itemId);
                if (item && grades.Contains(item->grade)) {
                    // Nothing is merged: an item that two rows let through is listed twice.
                    shown.Add({entry->itemId, 1});
                }
            }
        } else if (rule[0] == "2") {
            shown.Add({TryParseInt(rule[1]).value_or(0), 1});
        }
    }
    return shown;
}

List<IntPair> DropManager::GetAllItems(int groupId) const {
    List<IntPair> all = GetFixedtems(groupId);
    all.AddRange(GetShowItems(groupId));
    return all;
}

List<DropItemAndTag> DropManager::GetAllItemsAndTag(int groupId) const {
    List<DropItemAndTag> all;
    for (const IntPair& item : GetFixedtems(groupId)) {
        // In a pair, x is the item id and y the count.
        all.Add({item.x, item.y, true});
    }
    for (const IntPair& item : GetShowItems(groupId)) {
        all.Add({item.x, item.y, false});
    }
    return all;
}

List<int> DropManager::GetQuality(std::string_view define) {
    List<int> grades;
    for (const std::string& part : Split(define, ',')) {
        UIUtils::AddToTarList({TryParseInt(part).value_or(0)}, grades);
    }
    return grades;
}

}  // namespace r47
