/*
 * Relays the spring events between the server and the pages. Panel requests hand their answer back
 * to the caller, action requests report only success, and incoming panels go straight out through
 * the matching event. Nothing is stored, so a page has to be listening when a panel comes.
 */
#include "game/spring/spring_active_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(SpringActiveManager);

void SpringActiveManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_SpringSignPanel.Add(this, &SpringActiveManager::OnSC_SpringSignPanel);
    dispatcher.onSC_SpringRollPanel.Add(this, &SpringActiveManager::OnSC_SpringRollPanel);
}

void SpringActiveManager::OnSC_SpringSignPanel(const Ref<wire::SC_SpringSignPanel>& message) {
    action_updateSingPanel.Invoke(message);
}

void SpringActiveManager::OnSC_SpringRollPanel(const Ref<wire::SC_SpringRollPanel>& message) {
    action_updateRollPanel.Invoke(message);
}

// GiveNull makes a failed request end in null, so the caller has to test the result before reading
// it.
Task<Ref<wire::SC_SpringSignPanel>> SpringActiveManager::Send_CS_SpringSignPanel() {
    co_return co_await Request<wire::SC_SpringSignPanel>(wire::CS_SpringSignPanel{},
                                                         OnFailure::GiveNull);
}

Task<Ref<wire::SC_SpringRollPanel>> SpringActiveManager::Send_CS_SpringRollPanel() {
    co_return co_await Request<wire::SC_SpringRollPanel>(wire::CS_SpringRollPanel{},
                                                         OnFailure::GiveNull);
}

Task<bool> SpringActiveManager::Send_CS_SpringSign(int day) {
    co_return co_await UIUtils::NormalRequest(wire::CS_SpringSign{.day = day});
}

Task<bool> SpringActiveManager::Send_CS_SpringRoll() {
    co_return co_await UIUtils::NormalRequest(wire::CS_SpringRoll{});
}

}  // namespace r47
