// The bounties. The sample lord has accepted one bounty (another lord none) and can accept two
// more that others have posted; he may post on three lords, one of whom has a bounty of his
// already. A bounty accepted leaves the open list for his own; a finished one is claimed from
// there.
#include "config/parse_excel_string_tool.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr std::int64_t Hour = 3'600'000;

Ref<wire::TaskOne> Bounty(std::int64_t id, std::int64_t poster, std::int64_t target,
                          std::string name, int kind, int state, int plan) {
    return Share(wire::TaskOne{.xsId = id,
                               .playerId = poster,
                               .tarPlayerId = target,
                               .name = std::move(name),
                               .power = 120000 + 1000 * kind,
                               .posx = 100 + 10 * kind,
                               .posy = 140 - 10 * kind,
                               .taskId = kind,
                               .state = state,
                               .endTime = NowMilliseconds() + 6 * Hour,
                               .awardRate = 100 + 50 * kind,
                               .plan = plan,
                               .endTimeExe = NowMilliseconds() + 2 * Hour});
}

struct Bounties {
    explicit Bounties(const Account& account) {
        if (account.IsDemo()) {
            mine.Add(Bounty(501, 20002, 20003, "Yuan Benchu", 1, 1, 1));
        }
        open.Add(Bounty(502, 20004, 20005, "Lu Fengxian", 2, 0, 0));
        open.Add(Bounty(503, 20006, 20007, "Cao Mengde", 3, 0, 0));
        targets.Add(Share(wire::ReleaseInfo{.playerId = 20011,
                                            .name = "Sun Zhongmou",
                                            .power = 98000,
                                            .posx = 80,
                                            .posy = 60,
                                            .head = "Role03"}));
        targets.Add(Share(wire::ReleaseInfo{.playerId = 20012,
                                            .name = "Ma Mengqi",
                                            .power = 143000,
                                            .posx = 210,
                                            .posy = 90,
                                            .head = "Role03"}));
        targets.Add(
            Share(wire::ReleaseInfo{.playerId = 20013,
                                    .name = "Zhou Gongjin",
                                    .isxs = 1,
                                    .power = 121000,
                                    .posx = 30,
                                    .posy = 40,
                                    .head = "Role06",
                                    .info = Bounty(504, 0, 20013, "Zhou Gongjin", 1, 0, 0)}));
    }

    List<Ref<wire::TaskOne>> mine;
    List<Ref<wire::TaskOne>> open;
    List<Ref<wire::ReleaseInfo>> targets;
    int accepts = 3;
    int free = 1;

    wire::SC_XSTaskList Page() const {
        return {.num = accepts, .mylist = mine, .alllist = open, .end = 1};
    }
    wire::SC_XSReleaseInfo Targets() const { return {.infos = targets, .freeNum = free}; }
};

Bounties& Of(Session& session) { return session.State<Bounties>(); }

Ref<wire::ReleaseInfo> Target(Bounties& bounties, std::int64_t id) {
    return bounties.targets.Find(
        [&](const Ref<wire::ReleaseInfo>& target) { return target->playerId == id; });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_XSPanelLB) { session.Push(Of(session).Page()); }

R47_SANDBOX_ANSWER(CS_XSPanelFB) { session.Push(Of(session).Targets()); }

// The fee is taken once the free posts are used; the base reward is the poster's to pay.
R47_SANDBOX_ANSWER(CS_XSRelease) {
    Bounties& bounties = Of(session);
    const Ref<wire::ReleaseInfo> target = Target(bounties, request.tarPlayerId);
    const Ref<XuanShangDefine> kind = ToXuanShangDefine.Find(request.taskId);
    const bool paid = bounties.free > 0 ||
                      (kind && Spend(session, ParseExcelStringTool::GetIntVec2(kind->consume)));
    if (target && kind && target->isxs == 0 && paid) {
        bounties.free = std::max(0, bounties.free - 1);
        target->isxs = 1;
        target->info =
            Bounty(600 + request.taskId, 0, target->playerId, target->name, request.taskId, 0, 0);
        target->info->awardRate = request.awardRate;
    }
    session.Push(bounties.Targets());
}

R47_SANDBOX_ANSWER(CS_XSCancel) {
    Bounties& bounties = Of(session);
    if (const Ref<wire::ReleaseInfo> target = Target(bounties, request.tarPlayerId);
        target && target->isxs == 1) {
        target->isxs = 0;
        target->info = nullptr;
    }
    session.Push(bounties.Targets());
}

R47_SANDBOX_ANSWER(CS_XSReceive) {
    Bounties& bounties = Of(session);
    const int at = bounties.open.FindIndex(
        [&](const Ref<wire::TaskOne>& row) { return row->xsId == request.xsId; });
    if (at >= 0 && bounties.accepts > 0) {
        const Ref<wire::TaskOne> bounty = bounties.open.RemoveAt(at);
        bounty->state = 1;
        bounty->plan = bounty->taskId == 3 ? 1 : 0;
        if (bounty->plan > 0) {
            bounty->state = 2;
        }
        bounties.mine.Add(bounty);
        --bounties.accepts;
    }
    session.Push(bounties.Page());
}

R47_SANDBOX_ANSWER(CS_XSGiveUp) {
    Bounties& bounties = Of(session);
    bounties.mine.RemoveAll([&](const Ref<wire::TaskOne>& row) {
        return row->xsId == request.xsId && row->state == 1;
    });
    session.Push(bounties.Page());
}

R47_SANDBOX_ANSWER(CS_XSAward) {
    Bounties& bounties = Of(session);
    const int at = bounties.mine.FindIndex([&](const Ref<wire::TaskOne>& row) {
        return row->xsId == request.xsId && row->state == 2;
    });
    if (at >= 0) {
        const Ref<wire::TaskOne> bounty = bounties.mine.RemoveAt(at);
        if (const Ref<XuanShangDefine> kind = ToXuanShangDefine.Find(bounty->taskId)) {
            Goods reward;
            for (const IntPair& item : ParseExcelStringTool::GetIntVec2(kind->award)) {
                reward.Add({item.x, item.y * bounty->awardRate / 100});
            }
            Grant(session, reward);
        }
    }
    session.Push(bounties.Page());
}

}  // namespace r47::sandbox
