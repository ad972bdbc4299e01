#include "app/manager_registry.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/soldier.h"
#include "game/common/vantor/heroes_select.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/windows/vantor_main.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The lord's heroes by power, the strongest two chosen of at most ten.
R47_GALLERY_IN(City, HeroesSelectHero) {
    List<Ref<Hero>> chosen;
    const List<Ref<Hero>>& heroes = Manager<HeroTrainManager>().heroList;
    for (int i = 0; i < heroes.Count() && i < 2; ++i) {
        chosen.Add(heroes[i]);
    }
    UIUtils::OpenHeroesSelectHero(chosen, nullptr, 10, std::nullopt);
}

// The blades that the lord's camps train, the first of them chosen of at most eight.
R47_GALLERY_IN(City, HeroesSelectSold) {
    List<Ref<SoldierDefine>> chosen;
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        if (row->type == 1 && Soldier::CanSoldierTraining(row)) {
            chosen.Add(row);
            break;
        }
    }
    UIUtils::OpenHeroesSelectSold(chosen, nullptr, 8, std::nullopt);
}

// Enters the war map of the sample season and reads the first words to their ends: they come once
// for each lord, and not to an entry opened again, which is shown after as long a while, so that
// the marches on the map stand where they stood.
Handle<VantorMain> EnterWar() {
    Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    Pilot::Wait(1);
    for (int moment = 0; moment < 12; ++moment) {
        if (UIManager::Instance().FindWindow("DialogWindow")) {
            Pilot::Tap("DialogWindow/tapArea");
        }
        Pilot::Wait(0.5F);
    }
    return UIManager::Instance().FindWindow<VantorMain>();
}

// The war map of the sample season, entered from the city: the camp's home in the west with its
// towns, the marches of other players on the roads, the armies, the chat's last line, the mini
// map and the way home and back.
R47_GALLERY_IN(City, VantorMain) { EnterWar(); }

// The HUD with its chat opened on the channel of all camps.
R47_GALLERY_IN(City, VantorMain_Chat) {
    if (const Handle<VantorMain> hud = EnterWar()) {
        hud->OnChatOpen();
    }
    Pilot::Wait(1);
}

// The player's soldiers slid out of the top bar.
R47_GALLERY_IN(City, VantorMain_TipPerson) {
    if (const Handle<VantorMain> hud = EnterWar()) {
        hud->OnClick_TopPerson();
    }
    Pilot::Wait(1);
}

// The camp's cities and sciences slid out of the top bar.
R47_GALLERY_IN(City, VantorMain_TipCity) {
    if (const Handle<VantorMain> hud = EnterWar()) {
        hud->OnClick_TopCity();
    }
    Pilot::Wait(1);
}

// The match's ranking as the HUD's button opens it, on its list of players.
R47_GALLERY_IN(City, VantorRank) {
    if (const Handle<VantorMain> hud = EnterWar()) {
        Pilot::Await(hud->OnClick_BottomRank());
    }
    Pilot::Wait(1);
}

// A city's menu on the war map: the buttons fanned below a town of the camp, its goods and its
// defenders, and the way to gather there.
R47_GALLERY_IN(City, WarMapMenuUI) {
    EnterWar();
    Pilot::Tap("cities/city41");
    Pilot::Wait(1);
}

}  // namespace
}  // namespace r47
