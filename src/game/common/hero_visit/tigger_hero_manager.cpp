/*
 * Re-raises the server's two hero-visit messages as events and turns each outgoing request into a
 * task. A fetch yields its reply, or null when the request fails, and a claim yields a bool, so
 * callers test the result before they use it. The requests are static and touch no member; the one
 * field kept here changes only when a button message arrives.
 */
#include "game/common/hero_visit/tigger_hero_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(TiggerHeroManager);

void TiggerHeroManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_TiggerHeroPanel.Add(this, &TiggerHeroManager::OnPanel);
    dispatcher.onSC_TiggerHeroBtn.Add(this, &TiggerHeroManager::OnCityBtn);
}

void TiggerHeroManager::OnPanel(const Ref<wire::SC_TiggerHeroPanel>& message) {
    OnPanelChange.Invoke(message);
}

void TiggerHeroManager::OnCityBtn(const Ref<wire::SC_TiggerHeroBtn>& message) {
    // Stored before the event goes out, so a listener that reads btnData finds the same state it
    // is handed.
    btnData = message;
    OnCityBtnChange.Invoke(message);
}

Task<Ref<wire::SC_TiggerHeroPanel>> TiggerHeroManager::GetPanel() {
    co_return co_await Request<wire::SC_TiggerHeroPanel>(wire::CS_TiggerHeroPanel{},
                                                         OnFailure::GiveNull);
}

Task<bool> TiggerHeroManager::GetConReward(int conId) {
    co_return co_await UIUtils::NormalRequest(wire::CS_TiggerHeroConReward{.conId = conId});
}

Task<bool> TiggerHeroManager::GetLastReward(int id) {
    co_return co_await UIUtils::NormalRequest(wire::CS_TiggerHeroReward{.id = id});
}

Task<Ref<wire::SC_TiggerHeroFinishRank>> TiggerHeroManager::GetStageRank(int stageId,
                                                                         Handle<Object> asker) {
    return Request<wire::SC_TiggerHeroFinishRank>(wire::CS_TiggerHeroFinishRank{.level = stageId},
                                                  OnFailure::GiveNull, asker);
}

Task<bool> TiggerHeroManager::ClaimRankReward(int stageId) {
    return UIUtils::NormalRequest(wire::CS_TiggerHeroRankReward{.level = stageId});
}

Task<Ref<wire::SC_GetTiggerHeroVisitPanle>> TiggerHeroManager::GetVisitPanel(Handle<Object> asker) {
    return Request<wire::SC_GetTiggerHeroVisitPanle>(wire::CS_GetTiggerHeroVisitPanle{},
                                                     OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_TiggerHeroRoll>> TiggerHeroManager::RollVisit(Handle<Object> asker) {
    return Request<wire::SC_TiggerHeroRoll>(wire::CS_TiggerHeroRoll{}, OnFailure::GiveNull, asker);
}

Task<bool> TiggerHeroManager::TakeVisitHeroes(Handle<Object> asker) {
    // The other claims go through NormalRequest without an asker; this one passes the asker on, so
    // it fetches the SC_OperState and judges it itself.
    const Ref<wire::SC_OperState> reply = co_await Request<wire::SC_OperState>(
        wire::CS_GetAllTiggerHero{}, OnFailure::GiveNull, asker);
    // A failed request gives null and counts as not taken; testing the reply first keeps state
    // from being read through null.
    co_return reply && reply->state == UIUtils::OperSuccess;
}

}  // namespace r47
