// The seven-day goals of a new lord's first week as the server last sent them: each day's targets
// with their progress and states, and its gift. The first page shown asks for them; the answers to
// claims and purchases change single fields.
#pragma once

#include "app/base_manager.h"
#include "net/wire/quests.h"

namespace r47 {

class WeeklyGoalManager : public BaseManager {
public:
    WeeklyGoalManager();

    void OnGameDocInit() override;

    const Ref<wire::SC_GetSevenDayInfo>& Data() const { return _data; }
    Task<Ref<wire::SC_GetSevenDayInfo>> GetData();
    // 0 without the goals, and once the event has ended.
    int GetRemainTimeInSec() const;
    void ClearData() { _data = nullptr; }
    // The answers, taken while `resolver` lives. A claim that gets none never resumes.
    Task<Ref<wire::SC_GetSevenDayTargetRw>> ClaimTarget(int id, int day, Handle<Object> resolver);
    Task<Ref<wire::SC_BuySevenDayGift>> BuyGift(int day, Handle<Object> resolver);
    // Whether a target of that day can be claimed.
    bool GetRepointEnableByDay(int day) const;

    Event<Ref<wire::SC_GetSevenDayInfo>> OnDataChanged;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnScGetSevenDayInfo(const Ref<wire::SC_GetSevenDayInfo>& message);
    void OnScGetSevenDayTargetRw(const Ref<wire::SC_GetSevenDayTargetRw>& message);
    void OnScBuySevenDayGift(const Ref<wire::SC_BuySevenDayGift>& message);
    Ref<wire::SevenDayEachDayInfo> Day(int day) const;

    Ref<wire::SC_GetSevenDayInfo> _data;
    double _timesampGetInSec = 0;
};

}  // namespace r47
