/*
 * Keeps how far each lord has come in the tutorial and pays its one-time rewards. On entering, the
 * client is sent the event progress, the unlocked functions and the mandatory group, in that
 * order. A save request overwrites the stored value and sends it back; an unlock request adds to
 * the set and sends the whole set. The two reward requests share ClaimOnce, which remembers what
 * has been claimed.
 */
#include "net/wire/tutorial.h"

#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

constexpr int LastMandatoryGroup = 20111;
// A new lord starts before his first battle, the first group of the sample tour.
constexpr int BeforeTheFirstBattle = 10800;

struct Tutorial {
    explicit Tutorial(const Account& account)
        : lastGroup(account.IsDemo() || account.IsWanderer() ? LastMandatoryGroup
                                                             : BeforeTheFirstBattle) {}

    int lastGroup;
    std::int64_t events = 0;
    HashSet<int> unlocked;
    HashSet<MsgId> claimed;
};

void PushUnlocked(Session& session) {
    session.Push(wire::SC_FunctionUnlock{.ids = session.State<Tutorial>().unlocked.ToList()});
}

void ClaimOnce(Session& session, const Goods& reward) {
    // The key is the id of the request being answered, so each kind of reward request pays once by
    // itself: gold claimed first leaves copper open, and a second request for gold is refused.
    const bool isFirst = session.State<Tutorial>().claimed.Add(session.requestId);
    if (isFirst) {
        Grant(session, reward);
    }
    session.ReplyState(isFirst ? Accepted : Refused);
}

}  // namespace

R47_SANDBOX_ON_ENTER(900) {
    const Tutorial& tutorial = session.State<Tutorial>();
    session.Push(wire::SC_SaveEventNewPlayer{.schedule = tutorial.events});
    PushUnlocked(session);
    session.Push(wire::SC_SaveMustNewPlayer{.schedule = tutorial.lastGroup});
}

R47_SANDBOX_ANSWER(CS_SaveMustNewPlayer) {
    session.State<Tutorial>().lastGroup = request.schedule;
    session.Push(wire::SC_SaveMustNewPlayer{.schedule = request.schedule});
}

R47_SANDBOX_ANSWER(CS_SaveEventNewPlayer) {
    session.State<Tutorial>().events = request.schedule;
    session.Push(wire::SC_SaveEventNewPlayer{.schedule = request.schedule});
}

R47_SANDBOX_ANSWER(CS_FunctionUnlock) {
    for (const int id : request.ids) {
        session.State<Tutorial>().unlocked.Add(id);
    }
    PushUnlocked(session);
}

// The answer to a scripted dialog is taken, and nothing is said back.
R47_SANDBOX_ANSWER(CS_Dialog) {}

R47_SANDBOX_ANSWER(CS_GetNewPlayerReward) {
    ClaimOnce(session, {{IdOf(wire::ItemResType::Gold), 100}});
}

R47_SANDBOX_ANSWER(CS_HaremNewPlayer) {
    ClaimOnce(session, {{IdOf(wire::ItemResType::Copper), 5000}});
}

}  // namespace r47::sandbox
