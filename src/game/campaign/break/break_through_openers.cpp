// The ways into the break-through: the city's button, and the detail of a hero that the player
// does not own, which the hero window opens by its jump.
#include "app/manager_registry.h"
#include "game/campaign/break/break_through_manager.h"
#include "game/campaign/break/windows/break_through_window.h"
#include "game/campaign/break/windows/challenge_windows.h"
#include "game/common/faces/campaign.h"
#include "game/common/jumps.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class BreakThroughCityButton : public HubEntry {
public:
    void Open() {
        Manager<BreakThroughManager>().InChallengStageId = -1;
        if (const auto window = UIManager::Instance().OpenWindow<BreakThroughWindow>()) {
            window->Show(-1);
        }
    }
};

R47_COMPONENT(BreakThroughCityButton, HubEntry, Methods(Open));

namespace {

// A hero as his table row gives him: his first texts are his id.
R47_JUMP("ChallengeHeroDetail", [](const JumpArgs& args) {
    if (const auto window = UIManager::Instance().OpenWindow<ChallengeHeroDetail>(PopUp)) {
        window->Show(args.Int(0).value_or(0), nullptr, 0, 0, true);
    }
});

}  // namespace

Handle<Node> UIUtils::GetBreakThrougItem() {
    const Handle<BreakThroughWindow> window =
        UIManager::Instance().FindWindow<BreakThroughWindow>();
    const Handle<BreakThroughPoint> point = window ? window->GetPoint() : nullptr;
    return point ? point->node() : nullptr;
}

}  // namespace r47
