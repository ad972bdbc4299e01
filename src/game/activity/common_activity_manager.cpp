/*
 * Requests task lists and rankings, keeps the last answer of each kind, and works a claimed task
 * into the kept list. After each wait the manager is looked up again through Manager in place of
 * using `this`. A claim runs from Send_GetRewardItem through Claim to OnTaskOne.
 */
#include "game/activity/common_activity_manager.h"

#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "game/common/items/drop_manager.h"
#include "net/server_connector.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(CommonActivityManager);

Task<Ref<wire::SC_TaskActivityInfo>> CommonActivityManager::Send_GetTaskActivityInfo(
    int activityId) {
    const Ref<wire::SC_TaskActivityInfo> reply = co_await Request<wire::SC_TaskActivityInfo>(
        wire::CS_TaskActivityInfo{.activityId = activityId}, OnFailure::GiveNull);
    // A failed request must not wipe the list that a later claim is worked into.
    if (reply) {
        Manager<CommonActivityManager>().taskData = reply;
    }
    co_return reply;
}

Task<Ref<wire::SC_RankingActivityInfo>> CommonActivityManager::Send_GetRankingActivityInfo(
    int activityId) {
    const Ref<wire::SC_RankingActivityInfo> reply = co_await Request<wire::SC_RankingActivityInfo>(
        wire::CS_RankingActivityInfo{.actId = activityId}, OnFailure::GiveNull);
    if (reply) {
        Manager<CommonActivityManager>().rankingData = reply;
    }
    co_return reply;
}

// The task is dropped; the result reaches the view through push_task alone.
void CommonActivityManager::Send_GetRewardItem(std::int64_t id, int taskId) { Claim(id, taskId); }

Task<> CommonActivityManager::Claim(std::int64_t id, int taskId) {
    const Ref<wire::SC_TaskOne> reply =
        co_await Request<wire::SC_TaskOne>(wire::CS_TaskActivityAward{.id = id, .taskId = taskId});
    Manager<CommonActivityManager>().OnTaskOne(reply);
}

void CommonActivityManager::OnTaskOne(const Ref<wire::SC_TaskOne>& reply) {
    const Ref<wire::TaskOneInfo> info = reply->info;
    // Without a task there is nothing to replace, so neither the view nor the tips are started.
    if (!info) {
        return;
    }
    if (taskData) {
        for (int i = 0; i < taskData->infos.Count(); ++i) {
            // Matched by the task's own id, not by taskId, which serves below to find the config
            // row.
            if (taskData->infos[i]->id == info->id) {
                taskData->infos[i] = info;
            }
        }
    }
    // The view is told even if no kept task matched. Before any list has come, what it gets is
    // null.
    push_task(taskData);
    // A task without a config row still updates the list and only goes without the tips.
    if (const Ref<TaskDefine> row = TabtoyLoaderExtension::ToTaskDefine(info->taskId)) {
        UIUtils::SimpleItemTipsResList(Manager<DropManager>().GetFixedtems(row->reward));
    }
}

}  // namespace r47
