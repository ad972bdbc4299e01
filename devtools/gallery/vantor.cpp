#include "app/manager_registry.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/army/soldier.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/vantor/heroes_select.h"
#include "game/vantor/vantor_manager.h"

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

// The war map of the sample season, entered from the city: the camp's home in the west with its
// towns, the marches of other players on the roads, and the way home and back.
R47_GALLERY_IN(City, VantorMain) {
    Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    Pilot::Wait(4);
}

}  // namespace
}  // namespace r47
