// The city's button to the three-camp war: it asks for the season's panel, and with a season open
// goes on towards the war.
#include "app/language_manager.h"
#include "game/vantor/vantor_manager.h"
#include "texts/vantor.h"
#include "ui/framework/hub_entry.h"
#include "ui/utils/tips.h"

namespace r47 {

class HeroesWarCityButton : public HubEntry {
public:
    void Open() { OnHeroesWar(); }

    static Task<> OnHeroesWar() {
        if (!co_await Manager<VantorManager>().Send_CS_HeroesWarPanel()) {
            co_return;
        }
        VantorManager& manager = Manager<VantorManager>();
        if (!manager.data_HeroesWarPanel || manager.data_HeroesWarPanel->stage == 0) {
            UIUtils::SimpleTips(Localized(Texts::SeasonClosed));
            co_return;
        }
        // TODO(vantor): open HeroesWarWindow (true, false, false) and its ShowUI; until it comes,
        // a season open to enter goes straight onto the war map.
        if (manager.data_HeroesWarPanel->stage == VantorManager::StageOpen) {
            manager.EnterVantorScene();
        }
    }
};

R47_COMPONENT(HeroesWarCityButton, HubEntry, Methods(Open));

}  // namespace r47
