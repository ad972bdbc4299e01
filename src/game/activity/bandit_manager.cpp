/*
 * Passes the hunt's panels from the server to the page, asks for a panel on demand, and claims
 * rewards.
 */
#include "game/activity/bandit_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_MANAGER(BanditManager);

void BanditManager::AddListener(MessageDispatcher& dispatcher) {
    // Panels that the dispatcher raises go straight to push_callback; the manager keeps no copy.
    dispatcher.onSC_BanditPanel.Add(this, &BanditManager::RefreshViewUI);
}

Task<Ref<wire::SC_BanditPanel>> BanditManager::Send_GetBanditPanel() {
    return Request<wire::SC_BanditPanel>(wire::CS_BanditPanel{}, OnFailure::GiveNull);
}

// Starts the claim and drops its task, so the caller cannot wait for the outcome.
void BanditManager::Send_GetRewardItem(int idx) { Claim(idx); }

Task<> BanditManager::Claim(int idx) {
    const Ref<wire::SC_BanditAward> reply =
        co_await Request<wire::SC_BanditAward>(wire::CS_BanditAward{.idx = idx});
    // One tip for each award, in the order of the reply.
    for (const Ref<wire::BanditAwardItem>& award : reply->awards) {
        UICanvasRoot::Instance()->tipsItemMsg->ShowAndIgnorePause(award->id, award->count, 0.2F,
                                                                  2.0F);
    }
}

}  // namespace r47
