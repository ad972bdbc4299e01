// The city's button to the three-camp war: it asks for the season's panel, and with a season open
// opens its sign-up.
#include "game/vantor/season/heroes_war_window.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class HeroesWarCityButton : public HubEntry {
public:
    void Open() { HeroesWarWindow::Open(); }
};

R47_COMPONENT(HeroesWarCityButton, HubEntry, Methods(Open));

}  // namespace r47
