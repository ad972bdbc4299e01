// The visit reward of the sample day: ten heroes received out of ten, so that it can be claimed,
// until the day ends by the server's clock. Another lord has received none yet.
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr int DaySeconds = 24 * 3600;

struct VisitReward {
    explicit VisitReward(const Account& account) : received(account.IsDemo() ? 10 : 0) {}

    int received;
    bool claimed = false;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_GetVisitRewardPanel) {
    const VisitReward& reward = session.State<VisitReward>();
    session.Push(wire::SC_GetVisitRewardPanel{.total = 10,
                                              .now = reward.received,
                                              .time = DaySeconds - NowSeconds() % DaySeconds,
                                              .state = reward.claimed          ? -1
                                                       : reward.received >= 10 ? 1
                                                                               : 0});
}

R47_SANDBOX_ANSWER(CS_GetVisitReward) {
    VisitReward& visit = session.State<VisitReward>();
    if (visit.claimed || visit.received < 10) {
        session.Push(wire::SC_GetVisitReward{.result = false});
        return;
    }
    visit.claimed = true;
    const List<Ref<DropGroupDefine>> rows =
        TabtoyLoaderExtension::ToDropGroupDefine(TabtoyLoader::GlobalConfig()->visitReward);
    if (!rows.IsEmpty()) {
        Grant(session, ParseExcelStringTool::GetIntVec2(rows.First()->items));
    }
    session.Push(wire::SC_GetVisitReward{.result = true});
}

}  // namespace r47::sandbox
