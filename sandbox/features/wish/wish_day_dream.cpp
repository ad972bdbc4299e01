// The day dream of the sample account, on its third day of five: the first day's wish received,
// the second's to receive, the third's to make, the fourth's made and received tomorrow, the fifth
// out of the lord's reach; the high grade is still to buy. Another lord's dream begins with him,
// on its first day, with no wish made. A wish made is received from its own
// day, or from today when that day has passed. The event comes to the lord a minute after he first
// enters, so that the city's once-a-day offer, which asks at once, finds none and opens nothing.
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/seasonal.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToDayDreamRewardDefine;

constexpr std::int64_t Day = 24 * 3'600'000LL;
constexpr int HighGrade = 2;
constexpr double ComesAfter = 60;

struct DayDream {
    explicit DayDream(const Account& account) : openDay(account.IsDemo() ? 3 : 1) {
        end = EndFromNow();
        for (const Ref<DayDreamDefine>& row : TabtoyLoader::Config().DayDream) {
            const auto grade = Share(wire::DayDreamGrade{.grade = row->id, .open = row->id == 1});
            for (const std::string& part : Split(row->rewards, ',')) {
                grade->reward.Add(
                    Share(wire::DayDreamReward{.id = TryParseInt(Trim(part)).value_or(0)}));
            }
            grades.Add(grade);
        }
        const auto set = [this](int id, int confirm, int getDay, int state) {
            if (const Ref<wire::DayDreamReward> reward = Find(id)) {
                *reward = {.id = id, .confirm = confirm, .getDay = getDay, .state = state};
            }
        };
        if (account.IsDemo()) {
            set(1, 4511, 1, 1);
            set(2, 4502, 2, 0);
            set(4, 4503, 4, 0);
        }
    }

    // The last of its five days ends five hours into it.
    std::int64_t EndFromNow() const {
        return NowMilliseconds() + (5 - openDay) * Day + 5 * 3'600'000LL;
    }

    Ref<wire::DayDreamReward> Find(int id, int grade = 0) const {
        for (const Ref<wire::DayDreamGrade>& each : grades) {
            if (grade != 0 && each->grade != grade) {
                continue;
            }
            if (const Ref<wire::DayDreamReward> reward = each->reward.Find(
                    [id](const Ref<wire::DayDreamReward>& r) { return r->id == id; })) {
                return reward;
            }
        }
        return nullptr;
    }

    bool IsOpen(int grade) const {
        return grades.Exists([grade](const Ref<wire::DayDreamGrade>& each) {
            return each->grade == grade && each->open == 1;
        });
    }

    wire::SC_DayDreamPanel Panel() const {
        if (!begun) {
            return {.finish = 1};
        }
        return {.grade = grades, .openDay = openDay, .finish = 0, .endtime = end};
    }

    List<Ref<wire::DayDreamGrade>> grades;
    int openDay;
    std::int64_t end = 0;
    Ref<Scheduled> coming;
    bool begun = false;
};

}  // namespace

// The city shows its button from the panel it is given.
R47_SANDBOX_ON_ENTER(48) {
    DayDream& dream = session.State<DayDream>();
    if (dream.begun) {
        session.Push(dream.Panel());
    } else if (!dream.coming) {
        dream.coming = session.After(ComesAfter, Unowned([](Session& later) {
                                         DayDream& now = later.State<DayDream>();
                                         now.begun = true;
                                         now.end = now.EndFromNow();
                                         later.Push(now.Panel());
                                     }));
    }
}

R47_SANDBOX_ANSWER(CS_DayDreamPanel) { session.Push(session.State<DayDream>().Panel()); }

R47_SANDBOX_ANSWER(CS_ConfirmDayDream) {
    DayDream& dream = session.State<DayDream>();
    const Ref<wire::DayDreamReward> reward = dream.Find(request.id, request.grade);
    const Ref<DayDreamRewardDefine> row = ToDayDreamRewardDefine.Find(request.id);
    const bool offered =
        row && ParseExcelStringTool::GetIntVec2(row->items).Exists([&](const IntPair& pair) {
            return pair.x == request.itemId;
        });
    if (!reward || !dream.IsOpen(request.grade) || reward->confirm != 0 || !offered) {
        session.ReplyState(Refused);
        return;
    }
    reward->confirm = request.itemId;
    reward->getDay = std::max(row->day, dream.openDay);
    session.Push(wire::SC_DayDreamOne{.reward = Share(*reward)});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetDayDreamReward) {
    DayDream& dream = session.State<DayDream>();
    const Ref<wire::DayDreamReward> reward = dream.Find(request.id, request.grade);
    const Ref<DayDreamRewardDefine> row = ToDayDreamRewardDefine.Find(request.id);
    if (!reward || !row || reward->confirm == 0 || reward->state == 1 ||
        reward->getDay > dream.openDay) {
        session.ReplyState(Refused);
        return;
    }
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(row->items)) {
        if (pair.x == reward->confirm) {
            Grant(session, {pair});
        }
    }
    reward->state = 1;
    session.Push(wire::SC_DayDreamOne{.reward = Share(*reward)});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_BuyDayDream) {
    DayDream& dream = session.State<DayDream>();
    const Ref<wire::DayDreamGrade> grade = dream.grades.Find(
        [&](const Ref<wire::DayDreamGrade>& each) { return each->grade == request.grade; });
    const Ref<DayDreamDefine> row = TabtoyLoader::Config().DayDream.Find(
        [&](const Ref<DayDreamDefine>& each) { return each->id == request.grade; });
    if (!grade || !row || request.grade != HighGrade || grade->open == 1 ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.ReplyState(Refused);
        return;
    }
    grade->open = 1;
    session.ReplyState();
}

}  // namespace r47::sandbox
