// The bandit hunt of the sample week: the first band hunted and claimable, the second under way,
// the third hunted and claimed; another lord has hunted none.
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Day = 24LL * 3'600'000;

struct BanditHunt {
    explicit BanditHunt(const Account& account) : end(NowMilliseconds() + 3 * Day) {
        // idx, id, progress, state: by the server's own order.
        const std::initializer_list<std::array<int, 4>> targets = {
            {11, 4, 6, 0}, {12, 1, 3, 1}, {13, 2, 2, 0}, {14, 3, 2, 2}};
        for (const auto& [idx, id, progress, state] : targets) {
            const bool sample = account.IsDemo();
            bos.Add(Share(wire::BanditOne{.idx = idx,
                                          .id = id,
                                          .currNum = sample ? progress : 0,
                                          .state = sample ? state : 0}));
        }
    }

    std::int64_t end;
    List<Ref<wire::BanditOne>> bos;
};

void PushPanel(Session& session) {
    const BanditHunt& hunt = session.State<BanditHunt>();
    session.Push(wire::SC_BanditPanel{.type = 1, .endTime = hunt.end, .bos = hunt.bos});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_BanditPanel) { PushPanel(session); }

// The panel changed by a claim comes first, then the items granted.
R47_SANDBOX_ANSWER(CS_BanditAward) {
    wire::SC_BanditAward reply;
    const Ref<wire::BanditOne> target = session.State<BanditHunt>().bos.Find(
        [&](const Ref<wire::BanditOne>& each) { return each->idx == request.idx; });
    const Ref<BanditDefine> row =
        target ? TabtoyLoaderExtension::ToBanditDefine.Find(target->id) : nullptr;
    if (row && target->state == 1) {
        target->state = 2;
        const Goods goods = ParseExcelStringTool::GetIntVec2(row->award);
        Grant(session, goods);
        for (const IntPair& each : goods) {
            reply.awards.Add(Share(wire::BanditAwardItem{.id = each.x, .count = each.y}));
        }
        PushPanel(session);
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
