// The weekly spending and the total recharge: a reward for each amount reached, spent in the
// week or recharged during the event. Each keeps the server's last panel; a granted claim marks
// its row claimed at once.
#pragma once

#include "app/base_manager.h"
#include "net/wire/shop.h"

namespace r47 {

class CostRewardManager : public BaseManager {
public:
    // Each keeps what came, or none.
    Task<Ref<wire::SC_GetWeekCostPanel>> GetWeekCostPanel();
    Task<Ref<wire::SC_GetWeekCostReward>> GetWeekCostReward(int id);

    Ref<wire::SC_GetWeekCostPanel> costData;
    Event<Ref<wire::SC_GetWeekCostPanel>> OnRewardChange;
    Event<> OnCostChange;
};

class TotalRechargeManager : public BaseManager {
public:
    Task<Ref<wire::SC_GetTotalChargePanel>> GetTatolRechargePanel();
    Task<Ref<wire::SC_GetTotalChargeReward>> GetTatolRechargeReward(int id);

    Ref<wire::SC_GetTotalChargePanel> chargeData;
    Event<Ref<wire::SC_GetTotalChargePanel>> OnRewardChange;
    Event<> OnRechangeChange;
};

// The first entry of the row in a panel's rewards becomes claimed.
template <class Panel>
void MarkRewardClaimed(const Ref<Panel>& panel, int id) {
    constexpr int Claimed = -1;
    for (const auto& reward : panel->rewards) {
        if (reward->id == id) {
            reward->state = Claimed;
            return;
        }
    }
}

}  // namespace r47
