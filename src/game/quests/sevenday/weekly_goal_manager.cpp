/*
 * Keeps the server's seven-day goals and tells listeners when they change. Requests go out through
 * GetData, ClaimTarget and BuyGift, but the stored copy is written by the message handlers: a full
 * answer replaces _data, while a claim or purchase edits one entry inside it. Each applied change
 * ends in OnDataChanged, which the badges and the open page follow. Before the first answer and
 * after ClearData there is no data, and the queries then give null, 0 or false.
 */
#include "game/quests/sevenday/weekly_goal_manager.h"

#include "app/manager_registry.h"
#include "engine/scene/time.h"
#include "net/message_dispatcher.h"
#include "net/record.h"
#include "net/server_connector.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"

namespace r47 {

R47_MANAGER(WeeklyGoalManager);

namespace {

// The badges of the days, and the seven-day button's.
constexpr int FirstDayBadge = 31401;
constexpr int LastDayBadge = 31407;
constexpr int SevenDayBadge = 2009;

// The cast comes before the division to keep the fraction: 1500 ms gives 1.5, not 1.
double NowInSeconds() { return static_cast<double>(Time::UnixMilliseconds()) / 1000; }

}  // namespace

WeeklyGoalManager::WeeklyGoalManager() = default;

void WeeklyGoalManager::OnGameDocInit() {
    // Badge code asks for a day's state through weeklyGoalDue. The eight badges followed below,
    // 31401 to 31407 and 2009, are tied to OnDataChanged, so a change has to raise that event to
    // reach them.
    badges::weeklyGoalDue.Answer({this, [this](int day) { return GetRepointEnableByDay(day); }});
    List<int> badges = {SevenDayBadge};
    for (int badge = FirstDayBadge; badge <= LastDayBadge; ++badge) {
        badges.Add(badge);
    }
    RedPointItem::Follow(this, OnDataChanged, badges);
}

void WeeklyGoalManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_GetSevenDayInfo.Add(this, &WeeklyGoalManager::OnScGetSevenDayInfo);
    dispatcher.onSC_GetSevenDayTargetRw.Add(this, &WeeklyGoalManager::OnScGetSevenDayTargetRw);
    dispatcher.onSC_BuySevenDayGift.Add(this, &WeeklyGoalManager::OnScBuySevenDayGift);
}

Task<Ref<wire::SC_GetSevenDayInfo>> WeeklyGoalManager::GetData() {
    co_return co_await Request<wire::SC_GetSevenDayInfo>(wire::CS_GetSevenDayInfo{},
                                                         OnFailure::GiveNull);
}

Task<Ref<wire::SC_GetSevenDayTargetRw>> WeeklyGoalManager::ClaimTarget(int id, int day,
                                                                       Handle<Object> resolver) {
    return Request<wire::SC_GetSevenDayTargetRw>(wire::CS_GetSevenDayTargetRw{.id = id, .day = day},
                                                 OnFailure::NeverResume, resolver);
}

Task<Ref<wire::SC_BuySevenDayGift>> WeeklyGoalManager::BuyGift(int day, Handle<Object> resolver) {
    return Request<wire::SC_BuySevenDayGift>(wire::CS_BuySevenDayGift{.day = day},
                                             OnFailure::GiveNull, resolver);
}

// Searches by dayId, not by position, and skips null entries. The result is the stored entry
// itself, so the handlers change _data by writing through it.
Ref<wire::SevenDayEachDayInfo> WeeklyGoalManager::Day(int day) const {
    return _data ? _data->eachDay.Find([&](const Ref<wire::SevenDayEachDayInfo>& each) {
        return each && each->dayId == day;
    })
                 : nullptr;
}

void WeeklyGoalManager::OnScGetSevenDayInfo(const Ref<wire::SC_GetSevenDayInfo>& message) {
    _data = message;
    // Taken together with _data, because endTime counts from this moment. Claims and purchases
    // leave it alone.
    _timesampGetInSec = NowInSeconds();
    OnDataChanged.Invoke(_data);
}

void WeeklyGoalManager::OnScGetSevenDayTargetRw(const Ref<wire::SC_GetSevenDayTargetRw>& message) {
    // Only result 1 changes anything; a refusal, or an answer that arrives after ClearData, raises
    // no event.
    if (!_data || message->result != 1) {
        return;
    }
    const Ref<wire::SevenDayEachDayInfo> day = Day(message->day);
    const Ref<wire::SevenDayTargetData> target =
        day ? day->data.Find([&](const Ref<wire::SevenDayTargetData>& each) {
            return each && each->id == message->id;
        })
            : nullptr;
    if (target) {
        target->state = message->state;
    } else {
        Log::Error("OnScGetSevenDayTargetRw {0} not found in {1}", Dump(*message), Dump(*_data));
    }
    OnDataChanged.Invoke(_data);
}

void WeeklyGoalManager::OnScBuySevenDayGift(const Ref<wire::SC_BuySevenDayGift>& message) {
    if (!_data || message->result != 1) {
        return;
    }
    if (const Ref<wire::SevenDayEachDayInfo> day = Day(message->dayId)) {
        day->giftState = message->giftState;
    } else {
        Log::Error("OnScBuySevenDayGift {0} not found in {1}", Dump(*message), Dump(*_data));
    }
    OnDataChanged.Invoke(_data);
}

int WeeklyGoalManager::GetRemainTimeInSec() const {
    if (!_data) {
        Log::Warning("GetRemainTimeInSec:: _data == null");
        return 0;
    }
    // endTime is used as the seconds left when the goals arrived, not as a date. With endTime 600
    // and 45.7 seconds gone, whole is 45 and the result 555; once more time has passed than
    // endTime held, the maximum keeps it at 0.
    const double elapsed = NowInSeconds() - _timesampGetInSec;
    const auto whole = static_cast<std::int32_t>(elapsed);
    const auto end = static_cast<std::int32_t>(static_cast<std::uint32_t>(_data->endTime));
    const std::int32_t remain = std::max<std::int32_t>(end - whole, 0);
    if (remain > 0) {
        return remain;
    }
    Log::Warning(
        "GetRemainTimeInSec::result == 0, _data.EndTime:{0} _timesampGetInSec:{1} "
        "timeElapsed:{2}",
        _data->endTime, _timesampGetInSec, elapsed);
    Log::Warning("{0}", Dump(*_data));
    return 0;
}

bool WeeklyGoalManager::GetRepointEnableByDay(int day) const {
    const Ref<wire::SevenDayEachDayInfo> each = Day(day);
    // State 1 is the one the window shows as claimable. The day's gift plays no part here.
    return each && each->data.Exists([](const Ref<wire::SevenDayTargetData>& target) {
        return target && target->state == 1;
    });
}

}  // namespace r47
