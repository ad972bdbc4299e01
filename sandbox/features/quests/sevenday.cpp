// The seven-day goals of the lord's first week: two targets a day, each day's gift bought with gold
// once. A target about the palace, the heroes, the power or the guild reads its progress off the
// lord's own state whenever the goals are asked for; the others keep the server's figure, which is
// nothing yet for a new lord, and the first week's soldiers for the sample lord, who has claimed
// his first day. The event ends a week after the account was first seen.
#include "config/parse_excel_string_tool.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/progress.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr int Week = 7 * 86'400;
constexpr int GoldId = 10;
constexpr int ItemReward = 1;

// The targets' goals, as their texts name them, by target id; those that the lord's state measures
// say what it counts.
struct Goal {
    int target = 1;
    std::optional<Counter> counter;
};

const Dict<int, Goal>& Goals() {
    static const Dict<int, Goal> goals{{1, {3, Counter::HallLevel}},
                                       {2, {2, Counter::HeroesRecruited}},
                                       {3, {200, Counter::SoldiersTrained}},
                                       {4, {1, Counter::InGuild}},
                                       {5, {1, {}}},
                                       {6, {3, {}}},
                                       {7, {10, Counter::HeroLevel}},
                                       {8, {5, {}}},
                                       {9, {50'000, {}}},
                                       {10, {3, {}}},
                                       {11, {1, Counter::WarChaptersWon}},
                                       {12, {6, Counter::HallLevel}},
                                       {13, {50'000, Counter::Power}},
                                       {14, {3, Counter::HeroStars}}};
    return goals;
}

// Target states.
constexpr int NotReached = 0;
constexpr int Reached = 1;
constexpr int Claimed = 2;

struct SevenDays {
    explicit SevenDays(const Account& account) : start(NowSeconds()) {
        for (int day = 1; day <= 7; ++day) {
            wire::SevenDayEachDayInfo each{.dayId = day};
            for (const int id : {2 * day - 1, 2 * day}) {
                const Goal goal = Goals().GetOr(id);
                const bool sample = account.IsDemo();
                // The sample lord trained his soldiers in his first week.
                const int figure = sample && id == 3 ? goal.target : 0;
                each.data.Add(Share(
                    wire::SevenDayTargetData{.id = id,
                                             .state = sample && day == 1 ? Claimed : NotReached,
                                             .cur = figure,
                                             .total = goal.target}));
            }
            days.Add(Share(each));
        }
    }

    int start;
    List<Ref<wire::SevenDayEachDayInfo>> days;

    // The targets not yet claimed at what the lord's state counts, and reached or not by it.
    void Recount(Session& session) {
        for (const Ref<wire::SevenDayEachDayInfo>& day : days) {
            for (const Ref<wire::SevenDayTargetData>& target : day->data) {
                if (target->state == Claimed) {
                    continue;
                }
                if (const Goal goal = Goals().GetOr(target->id); goal.counter) {
                    // The server counts up to the goal, no further.
                    target->cur = std::min(Count(session, *goal.counter), target->total);
                }
                target->state = target->cur >= target->total ? Reached : NotReached;
            }
        }
    }

    wire::SC_GetSevenDayInfo Info() const {
        return {.eachDay = days, .endTime = std::max(0, start + Week - NowSeconds()), .openDay = 7};
    }
    Ref<wire::SevenDayEachDayInfo> Day(int day) const {
        return days.Find(
            [&](const Ref<wire::SevenDayEachDayInfo>& each) { return each->dayId == day; });
    }
};

SevenDays& DaysOf(Session& session) { return session.State<SevenDays>(); }

// The items among a target's rewards, "type:id:count,...".
Goods ItemsOf(const std::string& rewards) {
    Goods items;
    for (const std::string& piece : Split(rewards, ',')) {
        const List<int> parts = ParseExcelStringTool::ToIntList(Trim(piece), ':');
        if (parts.Count() >= 3 && parts[0] == ItemReward) {
            items.Add({parts[1], parts[2]});
        }
    }
    return items;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GetSevenDayInfo) {
    DaysOf(session).Recount(session);
    session.Push(DaysOf(session).Info());
}

R47_SANDBOX_ANSWER(CS_GetSevenDayTargetRw) {
    DaysOf(session).Recount(session);
    const Ref<wire::SevenDayEachDayInfo> day = DaysOf(session).Day(request.day);
    const Ref<wire::SevenDayTargetData> target =
        day ? day->data.Find(
                  [&](const Ref<wire::SevenDayTargetData>& each) { return each->id == request.id; })
            : nullptr;
    if (!target || target->state != Reached) {
        session.Push(
            wire::SC_GetSevenDayTargetRw{.result = 0, .id = request.id, .day = request.day});
        return;
    }
    target->state = Claimed;
    if (const Ref<SevenDayDefine> row = ToSevenDayTargetDefine.Find(request.id)) {
        Grant(session, ItemsOf(row->reward));
    }
    session.Push(wire::SC_GetSevenDayTargetRw{
        .result = 1, .id = request.id, .day = request.day, .state = target->state});
}

R47_SANDBOX_ANSWER(CS_BuySevenDayGift) {
    const Ref<wire::SevenDayEachDayInfo> day = DaysOf(session).Day(request.day);
    const Ref<SevenDayConfigDefine> row = ToSevenDayConfigDefine.Find(request.day);
    if (!day || !row || day->giftState != 0 || !Spend(session, {{GoldId, row->consume}})) {
        session.Push(wire::SC_BuySevenDayGift{.result = 0, .dayId = request.day});
        return;
    }
    day->giftState = 1;
    Grant(session, ToSevenDayConfigReward(row));
    session.Push(wire::SC_BuySevenDayGift{.result = 1, .dayId = request.day, .giftState = 1});
}

}  // namespace r47::sandbox
