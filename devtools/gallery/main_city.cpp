#include "game/common/faces/main_city.h"

#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/wall_manager.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/main_city/free_lv_up_quick_btn.h"
#include "game/main_city/windows/city_skin_window.h"
#include "game/main_city/windows/dispatch_building_item_view.h"
#include "game/main_city/windows/hero_select_to_dispatch_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/overview_window.h"
#include "game/main_city/windows/res_add_buff_window.h"
#include "game/main_city/windows/roll_item_window.h"
#include "game/main_city/windows/second_city_window.h"
#include "game/main_city/windows/speed_up_window.h"
#include "game/main_city/windows/wall_windows.h"
#include "game/main_city/windows/warehouse_window.h"
#include "game/main_city/windows/warning_tower_window.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The sample lord in the sample city, with the main window over it.
Handle<CityBuildBase> ViewOnLand(int land) {
    Handle<CityBuildBase> view;
    Pilot::WaitUntil(
        [&] {
            view = CitySceneManager::Instance()->GetCityBuildBaseByLandId(land);
            return static_cast<bool>(view);
        },
        "the building");
    return view;
}

}  // namespace

R47_GALLERY_IN(City, MainCityWindow) {}

R47_GALLERY_IN(City, MainCityWindow_Research) { Pilot::Tap("MainCityWindow/researchTab"); }

// The quarry's stone gathered: the widest amounts of the strip.
R47_GALLERY_IN(City, MainCityWindow_Harvest) {
    Pilot::Drag("@0.3,0.5", "@0.6,0.6");
    Pilot::Wait(1);
    Pilot::Tap("1018/gatherObj");
    Pilot::Tap("RollItemWindow/close");
    Pilot::Expect("MainCityWindow/\"318.6K\"");
}

// The banner of a research just finished.
R47_GALLERY_IN(City, MainCityWindow_Researched) {
    Gallery::Feed(wire::SC_LearnScienceResult{
        .scienceData = Share(wire::ScienceData{.scienceId = 1001, .level = 3})});
    Pilot::Expect("MainCityWindow/banner/\"Research complete\"");
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, MainCityPopWindow) {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Expect("MainCityWindow/settingsBtn");
}

R47_GALLERY_IN(City, BuildLevelUpWindow) {
    UIUtils::OpenBuildingLevelUpWindow(ViewOnLand(107)->cityBuilding);
}

// The tavern's upgrade, begun for the picture.
R47_GALLERY_IN(City, SpeedUpWindow) {
    Pilot::Await(Manager<BuildingManager>().Request_UpdagerBuilding(107));
    OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(ViewOnLand(107)));
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, HospitalWindow) {
    UIUtils::GotoHospital();
    Pilot::Expect("HospitalWindow/SoldierNumTxt");
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, WallDefWindow) {
    Pilot::Await(Manager<WallManager>().Send_RequestData());
    Pilot::Expect("WallDefWindow/hpCount");
}

}  // namespace r47

namespace r47 {

// A march of the sample enemy against the city.
R47_GALLERY_IN(City, WarningTowerWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    Gallery::Feed(wire::SC_WarningInfo{
        .warningInfo = Share(wire::WarningInfo{
            .enemy = Share(wire::WarningPlayerInfo{
                .playerId = 30077, .name = "Yuan Shu", .fortress = "Shouchun", .power = 98000}),
            .fromPos = Share(wire::WarningPosInfo{.x = 131, .y = 118, .name = "Wan"}),
            .toPos = Share(wire::WarningPosInfo{.x = 120, .y = 120, .name = "Xinye"}),
            .arriveTime = now + 300'000,
            .heroNum = 2,
            .id = 801})});
    UIManager::Instance().OpenWindow<WarningTowerWindow>()->ShowData();
    Pilot::Expect("WarningTowerWindow/\"Yuan Shu\"");
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, BuildDetailsWindow) {
    UIUtils::OpenBuildingDetailWindow(106, ViewOnLand(106));
    Pilot::Expect("BuildDetailsWindow/\"Academy\"");
}

R47_GALLERY_IN(City, BuildDetailsWindow_Levels) {
    UIUtils::OpenBuildingDetailWindow(101, ViewOnLand(101));
    Pilot::Tap("BuildDetailsWindow/\"Levels\"");
    Pilot::Expect("BuildDetailsWindow/viewTab2");
}

// The empty land by the farms.
R47_GALLERY_IN(City, BuildingChooseWindow) {
    MyCityUIInterface::Instance()->ShowBuildingChoose({1016, 1017, 1018, 1019}, 120);
    Pilot::Expect("BuildingChooseWindow/\"Farm\"");
}

}  // namespace r47

namespace r47 {

// The garrison as the rally hall's button brings it: its editor, with the orders beside it.
R47_GALLERY_IN(City, WallArmyWindow) {
    Gallery::Feed(
        wire::SC_WallArmyInfo{.info = Share(wire::WallSetInfo{.autoSold = 1, .battleSort = 0})});
    Pilot::Expect("WallArmyWindow/\"Battle order\"");
}

R47_GALLERY_IN(City, WallRepairWindow) {
    const Handle<WallRepairWindow> window =
        UIManager::Instance().OpenWindow<WallRepairWindow>(PopUp);
    const int needs[] = {40'000, 1'200'000, 9'000, 250'000, 2'000'000};
    for (int index = 0; index < window->costs.Count(); ++index) {
        window->SetCost(window->costs[index], index, needs[index]);
    }
}

// A repair option whose free repair comes back in an hour.
R47_GALLERY_IN(City, WallDefItem) {
    const Handle<WallDefItem> item = Gallery::Place("WallDefItem")->GetComponent<WallDefItem>();
    item->repairCost->SetText("120");
    item->durable->SetText("8400/14000");
    item->SetTime(3600);
}

}  // namespace r47

namespace r47 {

// The grain boosts: the lesser one running, the great one neither held nor running.
R47_GALLERY_IN(City, ResAddBuffWindow) {
    Gallery::Feed(wire::SC_CommonBuffList{
        .buffData = {Share(wire::CommonBuffData{.buffId = 21, .time = 5 * 3600, .itemId = 2401})}});
    UIManager::Instance().OpenWindow<ResAddBuffWindow>(PopUp)->Show(13);
    Pilot::Expect("ResAddBuffWindow/\"Harvest Incense\"");
}

}  // namespace r47

namespace r47 {

// The frame with the bonuses of a skin, as the downloaded window lists them in it.
R47_GALLERY_IN(City, CitySkinWindow) {
    const Handle<CitySkinWindow> window = UIManager::Instance().OpenWindow<CitySkinWindow>(PopUp);
    const Handle<Node> body = window->node()->FindDescendant("ui");
    for (const int bonus : {93601, 93603, 93606}) {
        const Handle<Node> row = AC_UI::GetAssetFromUI<Node>("CitySkinBuffListItem", body);
        row->GetComponent<CitySkinBuffListItem>()->SetData(
            Any(TabtoyLoaderExtension::ToAdditiveDefine.Find(bonus)));
    }
}

}  // namespace r47

namespace r47 {

// The warehouse, the overview, the choice of an officer and the luck of a harvest.

R47_GALLERY_IN(City, WarehouseWindow) {
    UIManager::Instance().OpenWindow<WarehouseWindow>();
    Pilot::Expect("WarehouseWindow/stores");
}

// The overview on each of its tabs.
R47_GALLERY_IN(City, OverviewWindow) {
    UIManager::Instance().OpenWindow<OverviewWindow>()->MainGate();
    Pilot::Expect("OverviewWindow/resources/row");
}

R47_GALLERY_IN(City, OverviewWindow_Buildings) {
    UIManager::Instance().OpenWindow<OverviewWindow>()->MainGate();
    Pilot::Tap("OverviewWindow/tabs/\"Buildings\"");
    Pilot::Expect("OverviewWindow/buildings/row");
}

R47_GALLERY_IN(City, OverviewWindow_Research) {
    UIManager::Instance().OpenWindow<OverviewWindow>()->MainGate();
    Pilot::Tap("OverviewWindow/tabs/\"Research\"");
    Pilot::Expect("OverviewWindow/research/row");
}

R47_GALLERY_IN(City, OverviewWindow_Heroes) {
    UIManager::Instance().OpenWindow<OverviewWindow>()->MainGate();
    Pilot::Tap("OverviewWindow/tabs/\"Heroes\"");
    Pilot::Expect("OverviewWindow/heroes/row");
}

R47_GALLERY_IN(City, OverviewWindow_Soldiers) {
    UIManager::Instance().OpenWindow<OverviewWindow>()->MainGate();
    Pilot::Tap("OverviewWindow/tabs/\"Soldiers\"");
    Pilot::Expect("OverviewWindow/soldiers/row");
}

// The academy's officer, with a second hero chosen.
R47_GALLERY_IN(City, HeroSelectToDispatchWindow) {
    UIUtils::ShowSelectHeroWindowsForDispatch(ViewOnLand(106)->cityBuilding->buildingData);
    Pilot::Tap("HeroSelectToDispatchWindow/list/\"Ma Chao\"");
    Pilot::Expect("HeroSelectToDispatchWindow/next/\"Ma Chao\"");
}

// The luck of a harvest, as the harvest's answer brings it.
void HarvestLuck() {
    wire::SC_HandRes harvest{.info = {Share(wire::HandResGetInfo{.pos = 124, .num = 600})}};
    const std::pair<int, int> prizes[] = {{13, 20'000}, {14, 15'000}, {16, 5'000}, {10, 50}};
    for (int pos = 0; pos < 4; ++pos) {
        harvest.luck.Add(Share(wire::HandResLuck{
            .itemId = prizes[pos].first, .itemNum = prizes[pos].second, .pos = pos}));
    }
    Gallery::Feed(std::move(harvest));
}

R47_GALLERY_IN(City, RollItemWindow) {
    HarvestLuck();
    Pilot::Expect("RollItemWindow/card/back");
}

// The first pick won, and the other cards shown; drawn here without the server.
R47_GALLERY_IN(City, RollItemWindow_Revealed) {
    HarvestLuck();
    Pilot::Expect("RollItemWindow/card/back");
    UIManager::Instance().FindWindow<RollItemWindow>()->isTest = true;
    Pilot::Tap("RollItemWindow/card[2]");
    Pilot::Expect("RollItemWindow/again");
}

// A county city whose blade camp trains, with its resources to collect.
R47_GALLERY_IN(City, SecondCityWindow) {
    UIUtils::OpenSmallCity(6001);
    Pilot::Expect("SecondCityWindow/\"Wancheng\"");
    Pilot::Expect("SecondCityWindow/food/Button");
}

// The academy as the list of officers shows it, with its officer and his bonus.
R47_GALLERY_IN(City, DispatchBuildingItemView) {
    const Handle<DispatchBuildingItemView> row =
        Gallery::Place("DispatchBuildingItemView")->GetComponent<DispatchBuildingItemView>();
    row->SetData(Any(ViewOnLand(106)->cityBuilding->buildingData), nullptr);
    Pilot::Expect("DispatchBuildingItemView/\"Zhuge Liang\"");
}

}  // namespace r47
