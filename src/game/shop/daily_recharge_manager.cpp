/*
 * Requests the daily recharge panel and its rewards from the server, and keeps the latest panel
 * message that the dispatcher delivers.
 */
#include "game/shop/daily_recharge_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(DailyRechargeManager);

void DailyRechargeManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_OpenDailyRechargePanel.Add(this, &DailyRechargeManager::OnDailyPanel);
}

Task<Ref<wire::SC_OpenDailyRechargePanel>> DailyRechargeManager::GetDailyPanel() {
    co_return co_await Request<wire::SC_OpenDailyRechargePanel>(wire::CS_OpenDailyRechargePanel{},
                                                                OnFailure::GiveNull);
}

Task<bool> DailyRechargeManager::GetDailyReward(int id) {
    const Ref<wire::SC_GetDailyRechargeReward> reply =
        co_await Request<wire::SC_GetDailyRechargeReward>(wire::CS_GetDailyRechargeReward{.id = id},
                                                          OnFailure::GiveNull);
    // A failed request gives null and counts as a refusal, like any result but 1; the caller
    // cannot tell them apart.
    co_return reply && reply->result == 1;
}

void DailyRechargeManager::OnDailyPanel(const Ref<wire::SC_OpenDailyRechargePanel>& data) {
    // Stored before the signal, so that listeners reading dailyData find the new panel.
    dailyData = data;
    OnDailyPanelChange.Invoke();
}

}  // namespace r47
