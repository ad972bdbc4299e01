// The scenarios' button in the city, which asks for the scenarios and shows them.
#include "game/campaign/windows/scenario_battle_window.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class ScenarioCityButton : public HubEntry {
public:
    void Open() { UIUtils::OpenScenarioBattleWindow(); }
};

R47_COMPONENT(ScenarioCityButton, HubEntry, Methods(Open));

}  // namespace r47
