// The seven-day goals of the lord's first week: two targets a day, the first day's claimed and
// the second's waiting for the sample lord; each day's gift is bought with gold once. The event
// ends a week after the account was first seen.
#include "config/parse_excel_string_tool.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr int Week = 7 * 86'400;
constexpr int GoldId = 10;
constexpr int ItemReward = 1;

struct SevenDays {
    explicit SevenDays(const Account& account) : start(NowSeconds()) {
        for (int day = 1; day <= 7; ++day) {
            wire::SevenDayEachDayInfo each{.dayId = day};
            for (const int id : {2 * day - 1, 2 * day}) {
                // A new lord has reached his first day's first target.
                const int state = !account.IsDemo() ? (id == 1 ? 1 : 0)
                                  : day == 1        ? 2
                                  : day == 2        ? 1
                                                    : 0;
                each.data.Add(Share(wire::SevenDayTargetData{
                    .id = id, .state = state, .cur = state > 0 ? 3 : 1, .total = 3}));
            }
            days.Add(Share(each));
        }
    }

    int start;
    List<Ref<wire::SevenDayEachDayInfo>> days;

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

R47_SANDBOX_ANSWER(CS_GetSevenDayInfo) { session.Push(DaysOf(session).Info()); }

R47_SANDBOX_ANSWER(CS_GetSevenDayTargetRw) {
    const Ref<wire::SevenDayEachDayInfo> day = DaysOf(session).Day(request.day);
    const Ref<wire::SevenDayTargetData> target =
        day ? day->data.Find(
                  [&](const Ref<wire::SevenDayTargetData>& each) { return each->id == request.id; })
            : nullptr;
    if (!target || target->state != 1) {
        session.Push(
            wire::SC_GetSevenDayTargetRw{.result = 0, .id = request.id, .day = request.day});
        return;
    }
    target->state = 2;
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
