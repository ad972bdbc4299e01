// Carries the ranking boards' page requests to the server and hands every page that comes to all
// that listen, whichever leaderboard it belongs to. It keeps no ranking of its own: the server
// ranks, formats every cell and pages the leaderboards by eight rows. It also asks for the pages
// of the rank fight.
#pragma once

#include "app/base_manager.h"
#include "core/listeners.h"
#include "net/wire/rally.h"

namespace r47 {

class RankingManager : public BaseManager, public ISimActor {
public:
    // Rows of a page; the server pages the same way.
    static constexpr int PageSize = 8;

    // A CS_Get_rank_info goes to the server; anything else is ignored.
    void Tell(const Any& mes, const Handle<ISimActor>& sender) override;
    // Sent as it is; its page comes to every listener.
    void AskRankInfo(const wire::CS_Get_rank_info& mes, const Handle<ISimActor>& asker);
    // For the developer's console: asks for a page, as the manager.
    void TestAsk(const wire::CS_Get_rank_info& mes) { AskRankInfo(mes, this); }

    // The rank fight's page of one ranking; null when none came.
    Task<Ref<wire::SC_GetRankFightPanel>> GetRankFightPanel(int rankType);

    // Those that receive every page, the manager as its sender.
    ActorListeners Listeners;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnInfoMesGet(const Ref<wire::SC_Get_rank_info>& info);
};

}  // namespace r47
