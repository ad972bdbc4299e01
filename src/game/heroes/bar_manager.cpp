#include "game/heroes/bar_manager.h"

#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/heroes.h"

namespace r47 {

BarManager::BarManager() : heroVisitManager(New<HeroVisitManager>()) {}

void BarManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PartyInfo.Add(this, &BarManager::OnPartyInfo);
    dispatcher.onSC_PartyHeroInfo.Add(this, &BarManager::OnPartyHeroInfo);
}

Task<> BarManager::RequestRoleCardInfo() {
    // The whole outcome is logged, a failure too, so this one waits on the awaiter itself.
    const auto request = co_await ServerConnector::SendToGameSvr(wire::CS_RollCardInfo{})
                             .WithAwaiter<wire::SC_RollCardInfo>(true);
    Log::Info(request.ToString());
}

Task<> BarManager::RequestRoleCard() {
    co_await Request<wire::SC_RollCard>(wire::CS_RollCard{}, OnFailure::GiveNull);
}

}  // namespace r47
