/*
 * Keeps the last ranking and task replies of the merged-server event and expands a ranking's
 * reward brackets into a table of places. GetRankingData must have finished for the same activity
 * before SetRankingDic runs, since the table takes its holders' names from `rankingData`.
 */
#include "game/activity/merge_activity_manager.h"

#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "game/activity/common_activity_manager.h"

namespace r47 {

R47_MANAGER(MergeActivityManager);

Task<Ref<wire::SC_RankingActivityInfo>> MergeActivityManager::GetRankingData(int actId) {
    const Ref<wire::SC_RankingActivityInfo> reply =
        co_await Manager<CommonActivityManager>().Send_GetRankingActivityInfo(actId);
    Manager<MergeActivityManager>().rankingData = reply;
    co_return reply;
}

Task<Ref<wire::SC_TaskActivityInfo>> MergeActivityManager::GetTaskData(int actId) {
    const Ref<wire::SC_TaskActivityInfo> reply =
        co_await Manager<CommonActivityManager>().Send_GetTaskActivityInfo(actId);
    Manager<MergeActivityManager>().taskData = reply;
    co_return reply;
}

void MergeActivityManager::SetRankingDic(const Ref<ActivityDefine>& define) {
    // Cleared before the checks, so an early return leaves no table from an earlier activity.
    rankingDic.Clear();
    if (!rankingData) {
        Log::Error("rankingData is null");
        return;
    }
    const List<Ref<ActivityRankingDefine>> rows =
        TabtoyLoaderExtension::ToActivityRankingDefines(define->id);
    if (rows.IsEmpty()) {
        Log::Error("The activity {0} has no ranking brackets", define->id);
        return;
    }
    // The first row's `maxNum` is the last place listed. Each place goes under its bracket's first
    // rank: a bracket for ranks 4 to 10 gets key 4 and seven entries.
    for (int rank = 1; rank <= rows.First()->maxNum; ++rank) {
        if (const Ref<ActivityRankingDefine> bracket =
                TabtoyLoaderExtension::ToActivityRankDefine(define->id, rank)) {
            rankingDic.GetOrAdd(bracket->rank).Add(Share(wire::RankList{.rankId = rank}));
        }
    }
    for (const Ref<wire::RankList>& entry : rankingData->rlist) {
        const Ref<ActivityRankingDefine> bracket =
            TabtoyLoaderExtension::ToActivityRankDefine(define->id, entry->rankId);
        if (!bracket || !rankingDic.ContainsKey(bracket->rank)) {
            continue;
        }
        // Places exist already without names; the server's entry only fills in the name, and one
        // outside the table is skipped.
        if (const Ref<wire::RankList> place = rankingDic[bracket->rank].Find(
                [&](const Ref<wire::RankList>& each) { return each->rankId == entry->rankId; })) {
            place->name = entry->name;
        }
    }
}

}  // namespace r47
