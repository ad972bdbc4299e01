/*
 * Fetches the welfare panel and claims its rows. A granted claim is written into the kept panel in
 * place, so the page can redraw without another request.
 */
#include "game/activity/wellbeing_manager.h"

#include "app/manager_registry.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(WellbeingManager);

Task<Ref<wire::SC_GetWellbeingPanel>> WellbeingManager::GetWellbeingPanel() {
    const Ref<wire::SC_GetWellbeingPanel> reply = co_await Request<wire::SC_GetWellbeingPanel>(
        wire::CS_GetWellbeingPanel{}, OnFailure::GiveNull);
    Manager<WellbeingManager>().wellData = reply;
    co_return reply;
}

Task<Ref<wire::SC_GetWellbeingReward>> WellbeingManager::GetWellbeingReward(int id) {
    const Ref<wire::SC_GetWellbeingReward> reply = co_await Request<wire::SC_GetWellbeingReward>(
        wire::CS_GetWellbeingReward{.id = id}, OnFailure::GiveNull);
    WellbeingManager& self = Manager<WellbeingManager>();
    // The panel may be missing by the time the answer comes; the claim's reply is still returned,
    // but nothing is marked or raised.
    if (reply && reply->result && self.wellData) {
        if (const Ref<wire::RewardProto> entry = self.wellData->rewards.Find(
                [&](const Ref<wire::RewardProto>& each) { return each->id == id; })) {
            // -1 marks the row as taken.
            entry->state = -1;
        }
        self.OnRewardChange.Invoke(self.wellData);
    }
    co_return reply;
}

}  // namespace r47
