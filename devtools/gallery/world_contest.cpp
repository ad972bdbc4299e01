#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/city/city_scene_manager.h"
#include "game/heroes/hero_train_manager.h"
#include "game/world/county/world_county_window.h"
#include "net/wire/worldmap.h"
#include "platform/login/login_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

void EnterCity() {
    Manager<LoginManager>().SetOrvLoginUserInput({"demo", "demo"});
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("MainCityWindow/bagBtn");
    Pilot::WaitUntil([] { return CitySceneManager::Instance() != nullptr; }, "the city");
}

Ref<wire::SysArmyGroupInfo> Slot(int heroId, int soldId, int soldNum, int soldNumMax, int level) {
    return Share(wire::SysArmyGroupInfo{.heroId = heroId,
                                        .soldId = soldId,
                                        .soldNum = soldNum,
                                        .soldNumMax = soldNumMax,
                                        .level = level});
}

// Xinye with its own army, recruiting for eight more minutes, and an army of the lord's in the
// second of its three places.
Ref<wire::SC_SysArmyDef> Xinye() {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return Share(wire::SC_SysArmyDef{
        .cityid = 3001,
        .armyRobot = {Share(wire::SysArmyInfo{
            .armyId = 1,
            .soldEndTime = now + 8 * 60 * 1000,
            .power = 86'000,
            .xiaohao = {Share(wire::Xiaohao{.itemId = 16, .itemNum = 5000}),
                        Share(wire::Xiaohao{.itemId = 13, .itemNum = 8000}),
                        Share(wire::Xiaohao{.itemId = 14, .itemNum = 6000})},
            .sold = {Slot(1003, 101, 400, 1000, 20), Slot(1004, 201, 250, 1000, 18),
                     Slot(1006, 0, 0, 800, 15)}})},
        .armyDispatch = {Share(wire::DispatchArmyInfo{
            .armyId = 2, .power = 21'400, .sold = {Slot(1008, 102, 600, 600, 20)}})}});
}

Handle<WorldCountyWindow> OpenCounty() {
    const Handle<WorldCountyWindow> window = UIManager::Instance().OpenWindow<WorldCountyWindow>();
    window->InitWindow(Xinye());
    return window;
}

// The town's own army, with what its generals become when it is powered up.
R47_GALLERY_IN(Started, WorldCountyWindow) {
    EnterCity();
    OpenCounty();
}

// A free place chosen: the heroes to pick for a new army, two of them picked.
R47_GALLERY_IN(Started, WorldCountyWindow_Heroes) {
    EnterCity();
    const Handle<WorldCountyWindow> window = OpenCounty();
    window->SelectArmyData(window->armyDatas[2]);
    window->SwitchPanel(WorldCountyWindow::HeroPanelId);
    for (const int heroId : {1003, 1010}) {
        window->SelectHero(Manager<HeroTrainManager>().GetHeroById(heroId));
    }
}

}  // namespace
}  // namespace r47
