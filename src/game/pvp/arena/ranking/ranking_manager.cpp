/*
 * Requests and pages are not matched to each other: Tell sends a request out, and whatever page
 * the dispatcher brings goes to all Listeners, which must sort by rankType themselves.
 */
#include "game/pvp/arena/ranking/ranking_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(RankingManager);

void RankingManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_Get_rank_info.Add(this, &RankingManager::OnInfoMesGet);
}

void RankingManager::OnInfoMesGet(const Ref<wire::SC_Get_rank_info>& info) {
    Listeners.TellAll(info, this);
}

void RankingManager::Tell(const Any& mes, const Handle<ISimActor>& sender) {
    if (mes.Is<Ref<wire::CS_Get_rank_info>>()) {
        if (const Ref<wire::CS_Get_rank_info> ask = mes.As<Ref<wire::CS_Get_rank_info>>()) {
            AskRankInfo(*ask, sender);
        }
    }
}

void RankingManager::AskRankInfo(const wire::CS_Get_rank_info& mes, const Handle<ISimActor>&) {
    // The asker is not kept, so it gets the page only if it is among the Listeners.
    ServerConnector::SendToGameSvr(mes, true);
}

Task<Ref<wire::SC_GetRankFightPanel>> RankingManager::GetRankFightPanel(int rankType) {
    // A failed request gives null, which the caller has to test for.
    return Request<wire::SC_GetRankFightPanel>(wire::CS_GetRankFightPanel{.rankType = rankType},
                                               OnFailure::GiveNull);
}

}  // namespace r47
