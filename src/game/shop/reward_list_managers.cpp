/*
 * Runs two reward lists of the same shape, one for weekly spending and one for total recharge.
 * Each manager stores the panel it asks for and raises its change event. A granted claim then
 * marks the row in that stored panel and raises OnRewardChange, so the panel must have come before
 * a claim can show.
 */
#include "game/shop/reward_list_managers.h"

#include "app/manager_registry.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(CostRewardManager);
R47_MANAGER(TotalRechargeManager);

Task<Ref<wire::SC_GetWeekCostPanel>> CostRewardManager::GetWeekCostPanel() {
    const Ref<wire::SC_GetWeekCostPanel> reply = co_await Request<wire::SC_GetWeekCostPanel>(
        wire::CS_GetWeekCostPanel{}, OnFailure::GiveNull);
    CostRewardManager& self = Manager<CostRewardManager>();
    // A failed request stores null and the event still goes out, so listeners must accept a null
    // costData.
    self.costData = reply;
    self.OnCostChange.Invoke();
    co_return reply;
}

Task<Ref<wire::SC_GetWeekCostReward>> CostRewardManager::GetWeekCostReward(int id) {
    const Ref<wire::SC_GetWeekCostReward> reply = co_await Request<wire::SC_GetWeekCostReward>(
        wire::CS_GetWeekCostReward{.id = id}, OnFailure::GiveNull);
    CostRewardManager& self = Manager<CostRewardManager>();
    // A refused claim, a missing answer or a missing panel changes nothing and tells nobody; the
    // caller learns of it from the reply alone.
    if (reply && reply->result && self.costData) {
        MarkRewardClaimed(self.costData, id);
        self.OnRewardChange.Invoke(self.costData);
    }
    co_return reply;
}

Task<Ref<wire::SC_GetTotalChargePanel>> TotalRechargeManager::GetTatolRechargePanel() {
    const Ref<wire::SC_GetTotalChargePanel> reply = co_await Request<wire::SC_GetTotalChargePanel>(
        wire::CS_GetTotalChargePanel{}, OnFailure::GiveNull);
    TotalRechargeManager& self = Manager<TotalRechargeManager>();
    // As with costData, null replaces the old panel on failure, and OnRechangeChange is raised all
    // the same.
    self.chargeData = reply;
    self.OnRechangeChange.Invoke();
    co_return reply;
}

Task<Ref<wire::SC_GetTotalChargeReward>> TotalRechargeManager::GetTatolRechargeReward(int id) {
    const Ref<wire::SC_GetTotalChargeReward> reply =
        co_await Request<wire::SC_GetTotalChargeReward>(wire::CS_GetTotalChargeReward{.id = id},
                                                        OnFailure::GiveNull);
    TotalRechargeManager& self = Manager<TotalRechargeManager>();
    if (reply && reply->result && self.chargeData) {
        // Marked before the event, which hands the same panel to the listeners.
        MarkRewardClaimed(self.chargeData, id);
        self.OnRewardChange.Invoke(self.chargeData);
    }
    co_return reply;
}

}  // namespace r47
