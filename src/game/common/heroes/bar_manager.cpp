/*
 * Forwards the two banquet messages to events and sends the tavern's requests. Rolls come back as
 * the reply itself, gifts and recruitment as a bool, while the two party requests return nothing
 * and leave the guests to arrive through the events. A caller must therefore listen on PartyInfo
 * and PartyHeroInfo before it asks.
 */
#include "game/common/heroes/bar_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(BarManager);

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
    // The reply is dropped, so a caller learns only that the exchange has ended, not what was
    // drawn.
    co_await Request<wire::SC_RollCard>(wire::CS_RollCard{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_RollCardInfo>> BarManager::AskRollCards() {
    return Request<wire::SC_RollCardInfo>(wire::CS_RollCardInfo{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_RollCard>> BarManager::RollCards(int type, int ten) {
    return Request<wire::SC_RollCard>(wire::CS_RollCard{.type = type, .ten = ten},
                                      OnFailure::GiveNull);
}

// Sent without waiting, so the call returns before any guest is known.
void BarManager::AskParty() { ServerConnector::SendToGameSvr(wire::CS_Party{}); }

void BarManager::RefreshParty(int tokenId) {
    ServerConnector::SendToGameSvr(wire::CS_RefreshPartyList{.itemId = tokenId});
}

Task<bool> BarManager::GiveGift(int heroId, int itemId) {
    // One item goes with each request; giving three takes three calls.
    return UIUtils::NormalRequest(
        wire::CS_PartyHeroGift{.itemId = itemId, .itemNum = 1, .heroId = heroId});
}

Task<bool> BarManager::TakeGuest(int heroId) {
    return UIUtils::NormalRequest(wire::CS_GetPartyHero{.heroId = heroId});
}

}  // namespace r47
