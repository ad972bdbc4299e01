// The treasure bowl of the sample week: it takes 100 gold, gives back 150 when it is collected,
// and can be filled five times before the week ends.
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Runs a bowl that goes back and forth between empty and full: type 0 pays to fill it, type 1
// empties it and grants the yield. Each request ends with the same panel, so a refused one shows
// only as a panel that has not changed.
constexpr std::int64_t Day = 24LL * 3'600'000;

struct Bowl {
    explicit Bowl(const Account&) : end(NowMilliseconds() + 5 * Day) {}

    std::int64_t end;
    bool full = false;
    int filled = 0;
};

void PushPanel(Session& session) {
    const Bowl& bowl = session.State<Bowl>();
    // A full bowl gives 2 even after the fifth filling, so the last yield can still be collected;
    // 0 comes only once it is empty again.
    session.Push(wire::SC_GemBoxPanel{.baseGold = 100,
                                      .minGold = 120,
                                      .maxGold = 200,
                                      .currGold = bowl.full ? 150 : 0,
                                      .isGemBox = bowl.filled >= 5 && !bowl.full ? 0
                                                  : bowl.full                    ? 2
                                                                                 : 1,
                                      .endTime = bowl.end,
                                      .currNum = bowl.filled,
                                      .maxNum = 5});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GemBoxPanel) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_GemBoxOne) {
    Bowl& bowl = session.State<Bowl>();
    const int gold = IdOf(wire::ItemResType::Gold);
    // Spend stands last, so gold is taken only when the other conditions hold.
    if (request.type == 0 && !bowl.full && bowl.filled < 5 && Spend(session, {{gold, 100}})) {
        bowl.full = true;
        ++bowl.filled;
    } else if (request.type == 1 && bowl.full) {
        bowl.full = false;
        Grant(session, {{gold, 150}});
    }
    PushPanel(session);
}

}  // namespace r47::sandbox
