// The tasks of the common task activities, and the standings of the ranking ones. The manager keeps
// the last answers and hands a task list changed by a claim to the one view that shows tasks.
#pragma once

#include "app/base_manager.h"
#include "net/wire/activities.h"

namespace r47 {

class CommonActivityManager : public BaseManager {
public:
    // The task states of TaskOneInfo.
    static constexpr int Unfinished = 1;
    static constexpr int Claimable = 2;
    static constexpr int Claimed = 3;
    static constexpr int UnfinishedLast = 4;

    // The last answers that came; null before.
    Ref<wire::SC_RankingActivityInfo> rankingData;
    // Whatever its activity: one list for the manager.
    Ref<wire::SC_TaskActivityInfo> taskData;
    // The view that shows tasks sets it, in place of the one before. It ends with its owner, so
    // a closed view hears no later claim.
    Action<Ref<wire::SC_TaskActivityInfo>> push_task;

    // Null when no answer comes, and the kept one stays.
    Task<Ref<wire::SC_TaskActivityInfo>> Send_GetTaskActivityInfo(int activityId);
    Task<Ref<wire::SC_RankingActivityInfo>> Send_GetRankingActivityInfo(int activityId);
    // The claimed task takes its place in the kept list, the view hears of it, and the reward's
    // resources float up.
    void Send_GetRewardItem(std::int64_t id, int taskId);

    void OnTaskOne(const Ref<wire::SC_TaskOne>& reply);

private:
    Task<> Claim(std::int64_t id, int taskId);
};

}  // namespace r47
