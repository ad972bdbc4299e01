// The weekly themed event of the sample week: the week of heroes, with a score of 420 and its
// thresholds of 100, 300 and 600, the first claimed; 260 gold spent against thresholds of 100, 500
// and 1000; and the week's ranking, where the lord stands fourth. Another lord begins the week
// with nothing.
#include "net/wire/activities.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Answers for the week's score, its spending, its ranking and a separate exchange of star stones.
// Score and spending each have a list of thresholds, and both go through the same two static
// helpers, one to show the rows and one to claim. The exchange keeps its own state, in which each
// purchase may open further goods. The score panel is also sent on entry, without a request.
constexpr std::int64_t Day = 24LL * 3'600'000;

struct RewardWeek {
    // The member defaults describe the demo account; the body resets them for others, including
    // the one threshold that starts as claimed.
    explicit RewardWeek(const Account& account) : end(NowMilliseconds() + 4 * Day) {
        if (!account.IsDemo()) {
            score = spent = 0;
            scores.First().claimed = false;
        }
    }

    struct Threshold {
        int score = 0;
        bool claimed = false;
    };

    std::int64_t end;
    int score = 420;
    int spent = 260;
    List<Threshold> scores = {{100, true}, {300}, {600}};
    List<Threshold> costs = {{100}, {500}, {1000}};

    // The state is 2 when claimed, 1 when reached and 0 otherwise. Claimed is tested first, since
    // a claimed threshold is also a reached one: a score of 420 gives 2, 1 and 0 for 100, 300 and
    // 600.
    static List<Ref<wire::RewardWeekData>> Rows(const List<Threshold>& thresholds, int have) {
        return thresholds.Select([have](const Threshold& each) {
            return Share(wire::RewardWeekData{
                .score = each.score, .state = each.claimed ? 2 : (have >= each.score ? 1 : 0)});
        });
    }

    // Claims a threshold that is reached and not yet claimed.
    static bool Claim(List<Threshold>& thresholds, int have, int score) {
        for (Threshold& each : thresholds) {
            // The score must match a threshold exactly; any other value ends in false. With 260
            // spent, 100 can be claimed and 500 cannot.
            if (each.score == score && !each.claimed && have >= score) {
                // The loop takes a reference, so the mark stays in the session's list.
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
    // Claim both tests and marks, so call it just once for a request.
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
    // Costs are marked apart from scores: claiming 100 here leaves the score threshold of 100 as
    // it was.
    session.ReplyState(RewardWeek::Claim(week.costs, week.spent, request.socre) ? Accepted
                                                                                : Refused);
}

R47_SANDBOX_ANSWER(CS_RewardWeekRankPanel) {
    const RewardWeek& week = session.State<RewardWeek>();
    // This fixed place has to agree with the rows below: three leaders, then the lord as the
    // fourth.
    wire::SC_RewardWeekRankPanel panel{.mypos = 4};
    const std::initializer_list<std::pair<const char*, int>> leaders = {
        {"Zhao Yun", 1280}, {"Sun Shangxiang", 960}, {"Ma Chao", 700}};
    int pos = 0;
    for (const auto& [name, score] : leaders) {
        panel.data.Add(
            Share(wire::RewardWeekRankPanel{.pos = ++pos, .score = score, .name = name}));
    }
    // Nothing sorts the rows; the lord comes last because his 420 at most is below the third
    // leader's 700.
    panel.data.Add(Share(wire::RewardWeekRankPanel{
        .pos = ++pos, .score = week.score, .name = session.State<Lord>().profile.name}));
    session.Push(panel);
}

// The five-element exchange: five elements of three goods each, which cost 10, 20 and 30 star
// stones. The first element is open; the first good exchanged of an element opens the next.
namespace {

// Elements from 1 up to opened can be exchanged. A good taken is kept as ten times its element
// plus its number, so the third good of element 2 is 23.
struct Five {
    explicit Five(const Account&) {}

    int opened = 1;
    HashSet<int> taken;

    static constexpr int Elements = 5;
    static constexpr int Steps = 3;

    wire::SC_RewardFivePanel Panel(Session& session) const {
        // The stones are read from what the lord holds at each call; no copy is kept here that
        // could go stale.
        wire::SC_RewardFivePanel panel{.stone =
                                           Held(session, IdOf(wire::ItemResType::Xingchengshi))};
        for (int id = 1; id <= Elements; ++id) {
            for (int num = 1; num <= Steps; ++num) {
                // Taken is tested before open, because a good that has been taken belongs to an
                // open element as well.
                panel.data.Add(
                    Share(wire::RewardFivePanel{.id = id,
                                                .num = num,
                                                .state = taken.Contains(10 * id + num) ? 2
                                                         : id <= opened                ? 1
                                                                                       : 0}));
            }
        }
        return panel;
    }
};

}  // namespace

R47_SANDBOX_ANSWER(CS_RewardFivePanel) { session.Push(session.State<Five>().Panel(session)); }

R47_SANDBOX_ANSWER(CS_RewardWeekFiveReward) {
    Five& five = session.State<Five>();
    const int key = 10 * request.id + request.num;
    // The bounds on num also keep the keys apart: element 1 with num 13 would give 23, the key of
    // another good. Spend comes last, so a refusal for another reason costs no stones.
    if (request.id < 1 || request.id > five.opened || request.num < 1 ||
        request.num > Five::Steps || five.taken.Contains(key) ||
        !Spend(session, {{IdOf(wire::ItemResType::Xingchengshi), 10 * request.num}})) {
        session.Push(wire::SC_RewardWeekFiveReward{.result = 0});
        return;
    }
    // This must be read before the key is added below; afterwards it could not be true.
    const bool first = !five.taken.Contains(10 * request.id + 1) &&
                       !five.taken.Contains(10 * request.id + 2) &&
                       !five.taken.Contains(10 * request.id + 3);
    five.taken.Add(key);
    // Only the newest open element opens another, and the count stops at five.
    if (first && request.id == five.opened && five.opened < Five::Elements) {
        ++five.opened;
    }
    // The yield grows with the cost: 5000 for the first good, 15000 for the third.
    Grant(session, {{12, 5000 * request.num}});
    session.Push(wire::SC_RewardWeekFiveReward{.result = 1, .num = request.num});
}

}  // namespace r47::sandbox
