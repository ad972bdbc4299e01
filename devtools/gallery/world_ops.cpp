#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/city/city_scene_manager.h"
#include "game/world/ops/map_menu_operation.h"
#include "game/world/ops/windows/army_speed_up_window.h"
#include "game/world/ops/windows/world_map_menu_ui.h"
#include "net/wire/worldmap.h"
#include "platform/login/login_manager.h"

namespace r47 {
namespace {

void EnterCity() {
    Manager<LoginManager>().SetOrvLoginUserInput({"demo", "demo"});
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("MainCityWindow/bagBtn");
    Pilot::WaitUntil([] { return CitySceneManager::Instance() != nullptr; }, "the city");
}

// The menu of another lord's city, with its four operations and the gathering line.
R47_GALLERY(SelectMenu) {
    const Handle<WorldMapMenuUI> menu =
        Gallery::Place("SelectMenu")->GetComponent<WorldMapMenuUI>();
    // With no map behind it, it stays where it was put instead of following a selection.
    menu->SetEnabled(false);
    menu->node()->SetActive(true);
    menu->ShowPosition({214, 187});
    const List<WorldMapMenuOperation::MenuData>* buttons =
        WorldMapMenuOperation::GetMenuOperationById(10011);
    for (int index = 0; buttons && index < buttons->Count(); ++index) {
        menu->SetButton(index, (*buttons)[index]);
    }
    menu->RefreshLayout();
}

// A march of the lord's on its way to a resource spot, two minutes from it.
R47_GALLERY_IN(Started, ArmySpeedUpWindow) {
    EnterCity();
    ArmySpeedUpWindow::Open(Share(wire::SC_PushArmyOne{.armyId = 1,
                                                       .startType = 10,
                                                       .endx = 212,
                                                       .endy = 190,
                                                       .endType = 13001,
                                                       .percent = 30'000,
                                                       .allTime = 150'000,
                                                       .state = 1,
                                                       .troopType = 9}));
}

}  // namespace
}  // namespace r47
