// The weekly themed event of the sample week: the week of heroes, with a score of 420 and its
// thresholds of 100, 300 and 600, the first claimed.
#include "net/wire/activities.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Day = 24LL * 3'600'000;

struct RewardWeek {
    explicit RewardWeek(const Account&) : end(NowMilliseconds() + 4 * Day) {}

    std::int64_t end;
};

void PushPanel(Session& session) {
    session.Push(
        wire::SC_RewardWeekPanel{.type = 1,
                                 .score = 420,
                                 .data = {Share(wire::RewardWeekData{.score = 100, .state = 2}),
                                          Share(wire::RewardWeekData{.score = 300, .state = 1}),
                                          Share(wire::RewardWeekData{.score = 600, .state = 0})},
                                 .nexttime = session.State<RewardWeek>().end});
}

}  // namespace

R47_SANDBOX_ON_ENTER(61) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_RewardWeekPanel) { PushPanel(session); }

}  // namespace r47::sandbox
