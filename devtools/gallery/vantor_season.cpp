#include "app/manager_registry.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/vantor/vantor_manager.h"

namespace r47 {
namespace {

// The war map of the sample season, entered from the city as a player enters it.
void EnterWar() {
    Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    Pilot::Wait(1);
}

// The first army of the sample match: two heroes placed, a third in the second army.
R47_GALLERY_IN(City, VantorArmyFormationWindow) {
    EnterWar();
    VantorArmyFormationWindow::OpenWindow(1);
    Pilot::Wait(0.5F);
}

// The wounded of the sample match, blades and spears, with the supplies that the bag holds.
R47_GALLERY_IN(City, VantorCureWindow) {
    EnterWar();
    VantorCureWindow::OpenWindow();
    Pilot::Wait(0.5F);
}

}  // namespace
}  // namespace r47
