// The daily recharge: an event of seven days, each with an amount to recharge that day and its
// reward. The last panel that the server gave or pushed.
#pragma once

#include "app/base_manager.h"
#include "net/wire/shop.h"

namespace r47 {

class DailyRechargeManager : public BaseManager {
public:
    // None when no answer came; the answer has reached OnDailyPanel first.
    Task<Ref<wire::SC_OpenDailyRechargePanel>> GetDailyPanel();
    // True when the day's reward was granted.
    Task<bool> GetDailyReward(int id);
    void OnDailyPanel(const Ref<wire::SC_OpenDailyRechargePanel>& data);

    Ref<wire::SC_OpenDailyRechargePanel> dailyData;
    Event<> OnDailyPanelChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
