#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/court/windows/official_list_window.h"
#include "game/court/windows/official_window.h"
#include "game/court/windows/strategy_window.h"
#include "net/wire/officials.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The sample lord's post, from the city's button: a Chancellor ready to rise.
Handle<OfficialWindow> OpenPosts() {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/officialBtn");
    Pilot::Expect("OfficialWindow/conditionGrid");
    return UIManager::Instance().FindWindow<OfficialWindow>();
}

}  // namespace

R47_GALLERY_IN(City, OfficialWindow) { OpenPosts(); }

// A Grand Marshal's page: the dukes of the realm are chosen, not promoted, and the change counts
// down.
R47_GALLERY_IN(City, OfficialWindow_Dynamic) {
    OpenPosts()->ShowOfficial(10);
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, OfficialWindow_Top) { OpenPosts()->ShowOfficial(32); }

R47_GALLERY_IN(City, OfficialWindow_Privileges) {
    OpenPosts();
    Pilot::Tap("OfficialWindow/funcsTab");
}

R47_GALLERY_IN(City, OfficialWindow_Banner) {
    OpenPosts()->Test();
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, OfficialListWindow) {
    OpenPosts();
    Pilot::Tap("OfficialWindow/officialListBtn");
    Pilot::Expect("OfficialListWindow/items");
    Pilot::Wait(1);
}

}  // namespace r47

namespace r47 {

// Against a city of the map that is under the lord's punishment, the bestowal chosen.
R47_GALLERY_IN(WorldMap, StrategyWindow) {
    if (const Handle<StrategyWindow> window =
            UIManager::Instance().OpenWindow<StrategyWindow>(PopUp)) {
        window->Show(50103, "Sun Zhongmou", -1);
    }
    Pilot::Expect("StrategyWindow/itemMod");
}

// The King has bestowed copper on the lord, and the treasury kept a share.
R47_GALLERY_IN(City, ShowGiveWindow) {
    Gallery::Feed(wire::SC_ShowGivePanel{
        .giveType = 2, .itemNum = 40000, .fromGuanzhiId = 32, .fromPlayerName = "Cao Mengde"});
    Pilot::Expect("ShowGiveWindow/desTxt");
}

}  // namespace r47
