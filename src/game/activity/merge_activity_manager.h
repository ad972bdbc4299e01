// The merged-server event: ranking and task activities that share one window. The manager fetches
// through the common activity manager and keeps the replies of the activity shown, with the table
// of every rank of each reward bracket of a ranking.
#pragma once

#include "app/base_manager.h"
#include "config/tables/activities.h"
#include "net/wire/activities.h"

namespace r47 {

// One row of the window's ranking: a bracket's first rank, named for the first three.
struct MergeRankData : Object {
    int actId = 0;
    Ref<wire::RankList> rankList;
};

class MergeActivityManager : public BaseManager {
public:
    // Null when the last fetch failed; one of each for the whole event.
    Ref<wire::SC_RankingActivityInfo> rankingData;
    Ref<wire::SC_TaskActivityInfo> taskData;
    // A bracket's first rank, and an entry for every rank of it, named where the server named
    // a holder.
    Dict<int, List<Ref<wire::RankList>>> rankingDic;

    Task<Ref<wire::SC_RankingActivityInfo>> GetRankingData(int actId);
    Task<Ref<wire::SC_TaskActivityInfo>> GetTaskData(int actId);
    // From the last ranking reply; empty, with an error, without one or without brackets.
    void SetRankingDic(const Ref<ActivityDefine>& define);
};

}  // namespace r47
