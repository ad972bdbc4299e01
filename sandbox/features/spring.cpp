// The spring festival of the sample account: the sign-in on its fourth day, with the three days
// before signed, and seven visits of the ten that earn the visit reward. A new lord begins on the
// first day with no visit.
#include "sandbox/features/spring.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "net/wire/seasonal.h"
#include "sandbox/features/goods.h"

namespace r47::sandbox {
namespace {

constexpr int Days = 10;
constexpr int Signable = 0;
constexpr int Signed = 1;
// A day still to come, which the client shows as it was.
constexpr int Ahead = 2;
constexpr int NotYet = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;

struct Spring {
    // The day is fixed here and nothing below moves it on. For the sample account today is 4, so
    // the loop signs days 1, 2 and 3; for a new lord it is 1 and the loop adds nothing.
    explicit Spring(const Account& account)
        : today(account.IsDemo() ? 4 : 1), visits(account.IsDemo() ? 7 : 0) {
        for (int day = 1; day < today; ++day) {
            signedDays.Add(day);
        }
    }

    // Signed is tested first, since a signed day also lies at or before today. With today at 4 and
    // days 1 to 3 signed, day 3 gives 1, day 4 gives 0 and day 5 gives 2.
    int StateOf(int day) const {
        return signedDays.Contains(day) ? Signed : day <= today ? Signable : Ahead;
    }

    int today;
    HashSet<int> signedDays;
    int visits;
    bool claimed = false;
};

void PushSignPanel(Session& session) {
    const Spring& spring = session.State<Spring>();
    wire::SC_SpringSignPanel panel;
    for (int day = 1; day <= Days; ++day) {
        panel.day.Add(Share(wire::SpringSignData{.day = day, .state = spring.StateOf(day)}));
    }
    session.Push(panel);
}

void PushRollPanel(Session& session) {
    const Spring& spring = session.State<Spring>();
    // A claim is tested before the count because the visits stay where they were after it and
    // would otherwise still read as claimable.
    const int state = spring.claimed                                                    ? Claimed
                      : spring.visits >= TabtoyLoader::GlobalConfig()->springVisitCount ? Claimable
                                                                                        : NotYet;
    session.Push(wire::SC_SpringRollPanel{.time = spring.visits, .state = state});
}

}  // namespace

// Nothing is pushed here, so the client learns the new count with the next roll panel.
void CountSpringVisits(Session& session, int visits) { session.State<Spring>().visits += visits; }

R47_SANDBOX_ANSWER(CS_SpringSignPanel) { PushSignPanel(session); }

R47_SANDBOX_ANSWER(CS_SpringSign) {
    Spring& spring = session.State<Spring>();
    const Ref<SpringSignDefine> row = TabtoyLoader::Config().SpringSign.Find(
        [&](const Ref<SpringSignDefine>& sign) { return sign->id == request.day; });
    // A day without a row, signed before or still to come is refused before anything changes, so
    // no reward is granted twice.
    if (!row || spring.StateOf(request.day) != Signable) {
        session.ReplyState(Refused);
        return;
    }
    spring.signedDays.Add(request.day);
    // A row whose text yields no pair grants nothing, but the day stays signed.
    if (const Ref<IntPair> reward = ParseExcelStringTool::ToVec2(row->reward)) {
        Grant(session, {*reward});
    }
    PushSignPanel(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_SpringRollPanel) { PushRollPanel(session); }

R47_SANDBOX_ANSWER(CS_SpringRoll) {
    Spring& spring = session.State<Spring>();
    if (spring.claimed || spring.visits < TabtoyLoader::GlobalConfig()->springVisitCount) {
        session.ReplyState(Refused);
        return;
    }
    spring.claimed = true;
    Grant(session,
          ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->springVisitReward));
    PushRollPanel(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
