/*
 * Passes the server's panel and city button messages on to whoever listens, and sends the requests
 * for the panel and the rewards. Only the button message is also kept, in btnData.
 */
#include "game/hero_visit/tigger_hero_manager.h"

#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

void TiggerHeroManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_TiggerHeroPanel.Add(this, &TiggerHeroManager::OnPanel);
    dispatcher.onSC_TiggerHeroBtn.Add(this, &TiggerHeroManager::OnCityBtn);
}

void TiggerHeroManager::OnPanel(const Ref<wire::SC_TiggerHeroPanel>& message) {
    OnPanelChange.Invoke(message);
}

void TiggerHeroManager::OnCityBtn(const Ref<wire::SC_TiggerHeroBtn>& message) {
    // Stored before the event goes out, so a listener that reads btnData finds the new message.
    btnData = message;
    OnCityBtnChange.Invoke(message);
}

Task<Ref<wire::SC_TiggerHeroPanel>> TiggerHeroManager::GetPanel() {
    // A failed request gives null, so callers must test the result.
    co_return co_await Request<wire::SC_TiggerHeroPanel>(wire::CS_TiggerHeroPanel{},
                                                         OnFailure::GiveNull);
}

Task<bool> TiggerHeroManager::GetConReward(int conId) {
    co_return co_await UIUtils::NormalRequest(wire::CS_TiggerHeroConReward{.conId = conId});
}

Task<bool> TiggerHeroManager::GetLastReward(int id) {
    co_return co_await UIUtils::NormalRequest(wire::CS_TiggerHeroReward{.id = id});
}

}  // namespace r47
