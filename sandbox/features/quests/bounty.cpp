// The bounties. The sample lord has accepted one bounty (another lord none) and can accept two
// more that others have posted; he may post on three lords, one of whom has a bounty of his
// already. A bounty accepted leaves the open list for his own; a finished one is claimed from
// there.
#include "config/parse_excel_string_tool.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

// In milliseconds, the unit of NowMilliseconds, to which it is added.
constexpr std::int64_t Hour = 3'600'000;

// A bounty on a lord of the realm, with his figures and his city's place as he has them
// everywhere else.
Ref<wire::TaskOne> Bounty(std::int64_t id, std::int64_t poster, const NamedLord& target, int kind,
                          int state, int plan) {
    // Both end times count from the moment of this call. The rate is a percentage that grows with
    // the kind: 150 for kind 1, 200 for kind 2, 250 for kind 3. CS_XSAward multiplies the reward
    // by it.
    return Share(wire::TaskOne{.xsId = id,
                               .playerId = poster,
                               .tarPlayerId = target.id,
                               .name = target.name,
                               .power = target.power,
                               .posx = target.city.x,
                               .posy = target.city.y,
                               .taskId = kind,
                               .state = state,
                               .endTime = NowMilliseconds() + 6 * Hour,
                               .awardRate = 100 + 50 * kind,
                               .plan = plan,
                               .endTimeExe = NowMilliseconds() + 2 * Hour});
}

// The result is dereferenced unchecked, so the name must be spelled just as the realm's list of
// named lords has it.
const NamedLord& Called(std::string_view name) { return *NamedLordCalled(name); }

// Leaves isxs and info unset, which stands for a lord on whom nothing is posted yet; whoever posts
// sets the two together.
Ref<wire::ReleaseInfo> TargetOn(const NamedLord& lord) {
    return Share(wire::ReleaseInfo{.playerId = lord.id,
                                   .name = lord.name,
                                   .power = lord.power,
                                   .posx = lord.city.x,
                                   .posy = lord.city.y,
                                   .head = lord.head});
}

// State 0 is an open bounty, 1 one under way and 2 one finished and ready to claim. Accepting
// moves the record from open to mine, and claiming or giving up removes it from there.
struct Bounties {
    explicit Bounties(const Account& account) {
        if (account.IsDemo()) {
            mine.Add(Bounty(501, 20002, Called("Yuan Benchu"), 1, 1, 1));
        }
        open.Add(Bounty(502, 20004, Called("Lü Fengxian"), 2, 0, 0));
        open.Add(Bounty(503, 20006, Called("Cao Mengde"), 3, 0, 0));
        targets.Add(TargetOn(Called("Sun Zhongmou")));
        targets.Add(TargetOn(Called("Ma Mengqi")));
        const Ref<wire::ReleaseInfo> posted = TargetOn(Called("Zhou Gongjin"));
        // The flag and the record go together: CS_XSRelease posts only where isxs is 0, and
        // CS_XSCancel clears only where it is 1.
        posted->isxs = 1;
        posted->info = Bounty(504, 0, Called("Zhou Gongjin"), 1, 0, 0);
        targets.Add(posted);
    }

    List<Ref<wire::TaskOne>> mine;
    List<Ref<wire::TaskOne>> open;
    List<Ref<wire::ReleaseInfo>> targets;
    // Falls by one with each bounty accepted, and giving one up doesn't raise it again.
    int accepts = 3;
    int free = 1;

    wire::SC_XSTaskList Page() const {
        return {.num = accepts, .mylist = mine, .alllist = open, .end = 1};
    }
    wire::SC_XSReleaseInfo Targets() const { return {.infos = targets, .freeNum = free}; }
};

Bounties& Of(Session& session) { return session.State<Bounties>(); }

// Looks up by the lord's player id, not by a bounty's id; the result is null for a lord who isn't
// among the targets.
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
    // While a free post is left, the test stops before Spend and no fee is taken. That path
    // doesn't look at kind, which is why the condition below asks for it again.
    const bool paid = bounties.free > 0 ||
                      (kind && Spend(session, ParseExcelStringTool::GetIntVec2(kind->consume)));
    const NamedLord* lord = target ? NamedLordWithId(target->playerId) : nullptr;
    if (lord && kind && target->isxs == 0 && paid) {
        bounties.free = std::max(0, bounties.free - 1);
        target->isxs = 1;
        target->info = Bounty(600 + request.taskId, 0, *lord, request.taskId, 0, 0);
        // Replaces the rate that Bounty worked out from the kind with the one the poster chose.
        target->info->awardRate = request.awardRate;
    }
    // There is no separate refusal: a request that posted nothing gets the targets back unchanged.
    session.Push(bounties.Targets());
}

R47_SANDBOX_ANSWER(CS_XSCancel) {
    Bounties& bounties = Of(session);
    if (const Ref<wire::ReleaseInfo> target = Target(bounties, request.tarPlayerId);
        target && target->isxs == 1) {
        // Clearing both fields lets the lord be posted on again. The count of free posts stays as
        // it is.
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
        // A bounty of kind 3 is complete as soon as it is accepted: 503 gets plan 1 and so state
        // 2, and can be claimed at once. Bounty 502, of kind 2, gets plan 0 and stays in state 1.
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
    // Only a bounty under way can be given up; a finished one stays until it is claimed. It
    // doesn't return to the open list.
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
        // Taken out before the reward is paid, so a repeated claim finds nothing and pays nothing.
        const Ref<wire::TaskOne> bounty = bounties.mine.RemoveAt(at);
        if (const Ref<XuanShangDefine> kind = ToXuanShangDefine.Find(bounty->taskId)) {
            Goods reward;
            for (const IntPair& item : ParseExcelStringTool::GetIntVec2(kind->award)) {
                // Multiplying before dividing keeps small counts from vanishing: 3 items at rate
                // 250 give 750 / 100 = 7, the fraction dropped, where 3 / 100 first would give 0.
                reward.Add({item.x, item.y * bounty->awardRate / 100});
            }
            Grant(session, reward);
        }
    }
    session.Push(bounties.Page());
}

}  // namespace r47::sandbox
