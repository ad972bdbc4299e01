/*
 * Fetches the lottery's panel, purchases, history and cumulative awards, and answers whether an
 * award box is locked, claimable or claimed. Panels reach `mainData` in two ways: through the
 * dispatcher's handler, which also raises the event, and through the reply to a panel request.
 * getBoxState reads only that mirror, so without a panel every box is locked.
 */
#include "game/activity/lottery_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(LotteryManager);

void LotteryManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_LotteryMainPanel.Add(this, &LotteryManager::OnSC_LotteryMainPanel);
}

void LotteryManager::OnSC_LotteryMainPanel(const Ref<wire::SC_LotteryMainPanel>& panel) {
    mainData = panel;
    Action_UpdateMainPanel.Invoke(panel);
}

Task<Ref<wire::SC_LotteryMainPanel>> LotteryManager::Send_CS_LotteryMainPanel() {
    const Ref<wire::SC_LotteryMainPanel> reply = co_await Request<wire::SC_LotteryMainPanel>(
        wire::CS_LotteryMainPanel{}, OnFailure::GiveNull);
    Manager<LotteryManager>().mainData = reply;
    co_return reply;
}

Task<Ref<wire::SC_LotteryMyBuy>> LotteryManager::Send_CS_LotteryMyBuy() {
    return Request<wire::SC_LotteryMyBuy>(wire::CS_LotteryMyBuy{}, OnFailure::GiveNull);
}

Task<bool> LotteryManager::Send_CS_LotteryGetAwardLJ(int idx) {
    const bool granted = co_await UIUtils::NormalRequest(wire::CS_LotteryGetAwardLJ{.idx = idx});
    if (granted) {
        // The panel is read after the wait, so the mark goes on the one held now. The Contains
        // test avoids a second entry when that panel already lists the award.
        if (const Ref<wire::SC_LotteryMainPanel> panel = Manager<LotteryManager>().mainData;
            panel && !panel->ljAward.Contains(idx)) {
            panel->ljAward.Add(idx);
        }
    }
    co_return granted;
}

Task<Ref<wire::SC_LotteryBuy>> LotteryManager::Send_CS_LotteryBuy(int type) {
    return Request<wire::SC_LotteryBuy>(wire::CS_LotteryBuy{.type = type}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_LotteryHistory>> LotteryManager::Send_CS_LotteryHistory() {
    if (historyData) {
        co_return historyData;
    }
    const Ref<wire::SC_LotteryHistory> reply =
        co_await Request<wire::SC_LotteryHistory>(wire::CS_LotteryHistory{}, OnFailure::GiveNull);
    // A failed request stores null, so the next call asks again.
    Manager<LotteryManager>().historyData = reply;
    co_return reply;
}

int LotteryManager::getBoxState(int num) const {
    if (!mainData) {
        return 0;
    }
    // Claimed is tested first, because a claimed box still meets its count: with `myCount` 12, box
    // 10 gives 1 before the claim and 2 after it.
    if (mainData->ljAward.Contains(num)) {
        return 2;
    }
    return mainData->myCount >= num ? 1 : 0;
}

}  // namespace r47
