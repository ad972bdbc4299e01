// The weekly themed event of the sample week: the week of heroes, with a score of 420 and its
// thresholds of 100, 300 and 600, the first claimed; 260 gold spent against thresholds of 100, 500
// and 1000; and the week's ranking, where the lord stands fourth.
#include "net/wire/activities.h"
#include "sandbox/features/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// In milliseconds, 86,400,000 of them; the LL suffix makes the product 64-bit, to match the clock
// that it is added to.
constexpr std::int64_t Day = 24LL * 3'600'000;

struct RewardWeek {
    // The account is not looked at, so the figures below hold for every account. The end is fixed
    // when the state is built and does not move when the panel is asked for again.
    explicit RewardWeek(const Account&) : end(NowMilliseconds() + 4 * Day) {}

    struct Threshold {
        int score = 0;
        bool claimed = false;
    };

    std::int64_t end;
    int score = 420;
    int spent = 260;
    List<Threshold> scores = {{100, true}, {300}, {600}};
    List<Threshold> costs = {{100}, {500}, {1000}};

    // Works the states out afresh for each panel: 2 claimed, 1 reached and claimable, 0 not
    // reached. With a score of 420, the thresholds 100, 300 and 600 give 2, 1 and 0; with 260
    // spent, 100, 500 and 1000 give 1, 0 and 0.
    static List<Ref<wire::RewardWeekData>> Rows(const List<Threshold>& thresholds, int have) {
        return thresholds.Select([have](const Threshold& each) {
            return Share(wire::RewardWeekData{
                .score = each.score, .state = each.claimed ? 2 : (have >= each.score ? 1 : 0)});
        });
    }

    // Claims a threshold that is reached and not yet claimed.
    static bool Claim(List<Threshold>& thresholds, int have, int score) {
        // The score comes from the client and must equal a threshold exactly. The list is taken by
        // reference, so the mark stays in the session's state: with 420, a first claim of 300
        // succeeds and a second one fails.
        for (Threshold& each : thresholds) {
            if (each.score == score && !each.claimed && have >= score) {
                each.claimed = true;
                return true;
            }
        }
        return false;
    }
};

void PushPanel(Session& session) {
    const RewardWeek& week = session.State<RewardWeek>();
    session.Push(wire::SC_RewardWeekPanel{.type = 1,
                                          .score = week.score,
                                          .data = RewardWeek::Rows(week.scores, week.score),
                                          .nexttime = week.end});
}

}  // namespace

R47_SANDBOX_ON_ENTER(61) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_RewardWeekPanel) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_RewardWeekReward) {
    RewardWeek& week = session.State<RewardWeek>();
    session.ReplyState(RewardWeek::Claim(week.scores, week.score, request.score) ? Accepted
                                                                                 : Refused);
}

R47_SANDBOX_ANSWER(CS_RewardWeekCostPanel) {
    const RewardWeek& week = session.State<RewardWeek>();
    session.Push(wire::SC_RewardWeekCostPanel{
        .data = RewardWeek::Rows(week.costs, week.spent), .type = 1, .cost = week.spent});
}

R47_SANDBOX_ANSWER(CS_RewardWeekCostReward) {
    RewardWeek& week = session.State<RewardWeek>();
    session.ReplyState(RewardWeek::Claim(week.costs, week.spent, request.socre) ? Accepted
                                                                                : Refused);
}

R47_SANDBOX_ANSWER(CS_RewardWeekRankPanel) {
    const RewardWeek& week = session.State<RewardWeek>();
    wire::SC_RewardWeekRankPanel panel{.mypos = 4};
    const std::initializer_list<std::pair<const char*, int>> leaders = {
        {"Zhao Yun", 1280}, {"Sun Shangxiang", 960}, {"Ma Chao", 700}};
    // Raised before each use, so the leaders take 1 to 3 and the lord 4. That must agree with
    // mypos above, which is written by hand, and his 420 must stay below the last leader's 700.
    int pos = 0;
    for (const auto& [name, score] : leaders) {
        panel.data.Add(
            Share(wire::RewardWeekRankPanel{.pos = ++pos, .score = score, .name = name}));
    }
    panel.data.Add(Share(wire::RewardWeekRankPanel{
        .pos = ++pos, .score = week.score, .name = session.State<Lord>().profile.name}));
    session.Push(panel);
}

}  // namespace r47::sandbox
