// The tasks of the common task activities, kept for each activity: the sample account has two
// goals of the recruitment drive reached and one claimed already; another lord begins them all.
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Keeps the task lists of two activities in the session's state, keyed by activity id, and answers
// requests to read a list, to claim a task and to show a ranking. A claim looks through the lists
// for the task's id, moves it from state 2 to state 3, grants its reward and sends the task back.
// The lists hold shared references, so the change shows the next time a list is read. The ranking
// is built anew for each request and leaves no state behind.
struct ActivityTasks {
    explicit ActivityTasks(const Account& account) {
        // taskId, state, progress, goal.
        const std::initializer_list<std::array<int, 4>> drive = {{21001, 2, 500, 500},
                                                                 {21002, 1, 1200, 2000},
                                                                 {21003, 3, 10, 10},
                                                                 {21004, 2, 5, 5},
                                                                 {21005, 4, 300, 1000}};
        List<Ref<wire::TaskOneInfo>> tasks;
        std::int64_t id = 9000;
        const bool sample = account.IsDemo();
        // Ids run from 9001 to 9005, clear of 9101 and 9102 below; the claim stops at the first id
        // that matches, so no two tasks may share one. For an account that is not the demo one,
        // state 4 stays and the others fall back to 1: task 21003 goes from state 3 with 10 of 10
        // to state 1 with 0 of 10.
        for (const auto& [taskId, state, value, goal] : drive) {
            tasks.Add(Share(wire::TaskOneInfo{.id = ++id,
                                              .taskId = taskId,
                                              .state = sample || state == 4 ? state : 1,
                                              .currVal = sample ? value : 0,
                                              .maxVal = goal}));
        }
        byActivity.Add(2101, tasks);
        // Tasks 21003 and 21005 stand in both activities, so taskId alone does not tell one entry
        // from another.
        byActivity.Add(222, {Share(wire::TaskOneInfo{.id = 9101,
                                                     .taskId = 21003,
                                                     .state = sample ? 2 : 1,
                                                     .currVal = sample ? 10 : 0,
                                                     .maxVal = 10}),
                             Share(wire::TaskOneInfo{.id = 9102,
                                                     .taskId = 21005,
                                                     .state = 1,
                                                     .currVal = sample ? 300 : 0,
                                                     .maxVal = 1000})});
    }

    Dict<int, List<Ref<wire::TaskOneInfo>>> byActivity;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_TaskActivityInfo) {
    session.Push(wire::SC_TaskActivityInfo{
        .infos = session.State<ActivityTasks>().byActivity.GetOr(request.activityId)});
}

// A task that is not there or not finished comes back as it is.
R47_SANDBOX_ANSWER(CS_TaskActivityAward) {
    // The request carries no activity, so each list has to be searched.
    for (const auto& [activity, tasks] : session.State<ActivityTasks>().byActivity) {
        for (const Ref<wire::TaskOneInfo>& task : tasks) {
            if (task->id != request.id) {
                continue;
            }
            // The state changes before the grant, so a repeated request finds 3 and only gets the
            // task back.
            if (task->state == 2) {
                task->state = 3;
                if (const Ref<TaskDefine> row =
                        TabtoyLoaderExtension::ToTaskDefine.Find(task->taskId)) {
                    Grant(session, DropItems(row->reward));
                }
            }
            session.Push(wire::SC_TaskOne{.info = Share(*task)});
            return;
        }
    }
    // Reached only when no list holds the id; the reply then carries no task.
    session.Push(wire::SC_TaskOne{});
}

R47_SANDBOX_ANSWER(CS_RankingActivityInfo) {
    // The sample lord stands seventh; another lord is not ranked yet.
    const bool sample = session.account->IsDemo();
    wire::SC_RankingActivityInfo reply{
        .actId = request.actId, .myRank = sample ? 7 : 0, .myVue = sample ? 1800 : 0};
    // Ranks are written out, not counted, because the list jumps from 2 to 7.
    for (const auto& [rank, name] : List<std::pair<int, std::string>>{
             {1, "Cao Mengde"}, {2, "Sun Zhongmou"}, {7, "Lord of Xinye"}}) {
        reply.rlist.Add(Share(wire::RankList{.rankId = rank, .name = name}));
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
