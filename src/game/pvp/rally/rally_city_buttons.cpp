// The city's buttons to the teams, shown while the server lists any, and to the guild's war hall.
#include "game/common/faces/pvp.h"
#include "game/common/pvp/team_manager.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class TeamCityButton : public HubEntry {
public:
    void Open() { UIUtils::OpenTeamWindow(); }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<TeamManager> teams = FindManager<TeamManager>()) {
            teams->OnListChange.Add(whileShown, [this](const Ref<wire::SC_TeamListInfo>&) {
                SetActive(Manager<TeamManager>().ShowCityBtn());
            });
            SetActive(teams->ShowCityBtn());
        }
    }
};

class BattleCityButton : public HubEntry {
public:
    void Open() { UIUtils::OpenGangBattleWindow(); }
};

R47_COMPONENT(TeamCityButton, HubEntry, Methods(Open));
R47_COMPONENT(BattleCityButton, HubEntry, Methods(Open));

}  // namespace r47
