/*
 * Opens and steers the windows of the main city for code that does not hold them itself. The
 * functions can be called directly, and the jump table makes many of them reachable by a text
 * name, turning text arguments and a record into typed parameters. Openers create a window through
 * the UI manager and then hand it its data. Functions that act on a window already shown look it
 * up instead and do nothing, or return null or false, when it is absent. Callers therefore need no
 * check of their own, but get no sign that a void call had no effect.
 */
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/main_city.h"
#include "game/common/jumps.h"
#include "game/main_city/windows/build_details_window.h"
#include "game/main_city/windows/build_level_up_window.h"
#include "game/main_city/windows/building_choose_window.h"
#include "game/main_city/windows/hospital_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/overview_window.h"
#include "game/main_city/windows/queue_content.h"
#include "game/main_city/windows/speed_up_window.h"
#include "game/main_city/windows/warehouse_window.h"
#include "game/main_city/windows/warning_tower_window.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47::UIUtils {
namespace {

// The camera goes to the highest-level building of the type.
void MoveCameraToBuild(int type) {
    // Goes from the type to the building, to its config row, to the view in the scene. Each step
    // may be missing, for instance when no city scene is present, and the camera then stays where
    // it is.
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> highest = buildings ? buildings->GetBuildingDataById(type) : nullptr;
    const Ref<BuildingConfigDefine> row = highest ? highest->StaticData() : nullptr;
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<CityBuildBase> view =
        row && scene ? scene->GetCityBuildBaseById(row->id) : nullptr;
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance(); ui && view) {
        ui->MoveToBuild(view);
    }
}

// The level-up of the lowest building that may still rise, with the camera over its type.
void GoBuildLevelUpWindow() {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> lowest =
        buildings ? buildings->GetMinOrMaxLevelLandData(true, true) : nullptr;
    // Without a candidate the player gets a tip, and neither the camera nor a window moves.
    if (!lowest) {
        SimpleTips(Texts::NothingToUpgrade);
        return;
    }
    // The camera finds its building by type while the window is given this very one, so with
    // several buildings of a type the two may differ.
    MoveCameraToBuild(lowest->buildingData->buildingType);
    OpenBuildingLevelUpWindow(lowest);
}

}  // namespace

// The text is the key a jump is called by. It is independent of the function's name, so renaming
// the function leaves callers working, while changing the text breaks them.
R47_JUMP("GoBuildLevelUpWindow", [](const JumpArgs&) { GoBuildLevelUpWindow(); });
R47_JUMP("BackToMainCityWindow", [](const JumpArgs&) { BackToMainCityWindow(); });
R47_JUMP("GotoHospital", [](const JumpArgs&) { GotoHospital(); });
// "1" lays the mask over the main city window, anything else lifts it.
R47_JUMP("ShowMainCityEventMask",
         [](const JumpArgs& args) { ShowMainCityEventMask(args.Int(0) == 1); });
// The button whose pop-up menu opens is the record.
R47_JUMP("OpenMainCityPopWindowOf",
         [](const JumpArgs& args) { OpenMainCityPopWindowOf(args.record.AsOr<Handle<Node>>()); });
// The building is the record; "PopUp" as the one text opens it over the window below.
R47_JUMP("OpenBuildingLevelUpWindow", [](const JumpArgs& args) {
    // A record that is missing or of another type gives null, and the jump does nothing. Any text
    // other than "PopUp" means the default flags.
    if (const Ref<CityBuilding> building = args.record.AsOr<Ref<CityBuilding>>()) {
        OpenBuildingLevelUpWindow(building, args.Text(0) == "PopUp" ? PopUp : OpenFlags{});
    }
});
// The land's id is the one text, and the building on it the record.
R47_JUMP("OpenBuildingDetailWindow", [](const JumpArgs& args) {
    // The land id is required, but the building may be absent and is then passed on as null.
    if (const std::optional<int> land = args.Int(0)) {
        OpenBuildingDetailWindow(*land, args.record.AsOr<Handle<CityBuildBase>>());
    }
});
// The building types to choose among, in their order, are the texts.
R47_JUMP("OpenBuildingChooseWindow", [](const JumpArgs& args) {
    List<int> types;
    for (int i = 0; i < args.texts.Count(); ++i) {
        // Texts that are not numbers are skipped and the rest keep their order: "3", "x", "5"
        // gives 3 and 5. With no usable text the window is still opened, with an empty list.
        if (const std::optional<int> type = args.Int(i)) {
            types.Add(*type);
        }
    }
    OpenBuildingChooseWindow(types);
});
R47_JUMP("OpenOverviewAtMainGate", [](const JumpArgs&) { OpenOverviewAtMainGate(); });
R47_JUMP("OpenWarehouseWindow", [](const JumpArgs&) { OpenWarehouseWindow(); });
R47_JUMP("OpenWarningTowerWindow", [](const JumpArgs&) { OpenWarningTowerWindow(); });
R47_JUMP("OpenMainCityWindow", [](const JumpArgs&) { OpenMainCityWindow(); });
// The scale is the one text; a map's window over the city's shrinks it to "0".
R47_JUMP("ScaleMainCityWindow", [](const JumpArgs& args) {
    // A missing or unreadable scale counts as 1. The argument is read as a whole number before the
    // conversion, so fractions have to go through the function itself.
    ScaleMainCityWindow(static_cast<float>(args.Int(0).value_or(1)));
});
// The county city's id is the one text.
R47_JUMP("OpenSmallCity", [](const JumpArgs& args) {
    if (const std::optional<int> city = args.Int(0)) {
        OpenSmallCity(*city);
    }
});

// Chooses by the building's state: one that is not being upgraded gets the level-up window, one
// that is gets the speed-up menu for the running upgrade. The flags apply to the level-up window
// alone.
void OpenBuildingLevelUpWindow(const Ref<CityBuilding>& building, OpenFlags flags) {
    if (!building) {
        return;
    }
    if (building->buildingState != wire::BuildingState::BdstUpgrade) {
        if (const Handle<BuildLevelUpWindow> window =
                UIManager::Instance().OpenWindow<BuildLevelUpWindow>(flags)) {
            window->OpenBuildLevelupWindow(building);
        }
        return;
    }
    // The speed-up menu is built on the building's view in the scene, found by the id of the
    // building's data and not by its type. Without the scene or the view nothing opens.
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<CityBuildBase> view =
        scene ? scene->cityBuildDic.GetOr(building->buildingData->id) : nullptr;
    if (view) {
        OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(view));
    }
}

void OpenMaxLevelBuildingLeveupWindow(int buildingConfigID) {
    Ref<CityBuilding> kept;
    for (const auto& [land, building] : Manager<BuildingManager>().CityBuildingDic) {
        // Buildings without a config row are passed over, as there is no id to compare.
        if (const Ref<BuildingConfigDefine> row = building->StaticData();
            row && row->id == buildingConfigID) {
            kept = building;
        }
    }
    // Nothing found is logged as an error and no window opens; the player sees no tip.
    if (!kept) {
        Log::Error("建筑不存在或者未解锁");
        return;
    }
    OpenBuildingLevelUpWindow(kept);
}

// Opens as a pop-up and hands over both the id and the view. The view is passed on unchecked, null
// included.
void OpenBuildingDetailWindow(int buidingID, const Handle<CityBuildBase>& building) {
    if (const Handle<BuildDetailsWindow> window =
            UIManager::Instance().OpenWindow<BuildDetailsWindow>(PopUp)) {
        window->OpenBuildDescription(buidingID, building);
    }
}

void GotoHospital() { UIManager::Instance().OpenWindow<HospitalWindow>(); }

void OpenOverviewAtMainGate() {
    if (const Handle<OverviewWindow> window =
            UIManager::Instance().OpenWindow<OverviewWindow>(PopUp)) {
        // Called on the window just opened, since MainGate acts on that instance.
        window->MainGate();
    }
}

void OpenWarehouseWindow() { UIManager::Instance().OpenWindow<WarehouseWindow>(); }

void OpenWarningTowerWindow() {
    if (const Handle<WarningTowerWindow> window =
            UIManager::Instance().OpenWindow<WarningTowerWindow>()) {
        // Opening alone does not call ShowData, so another place that opens this window must call
        // it as well.
        window->ShowData();
    }
}

// Looks for the window and does not open it, so a call made outside the main city has no effect.
void OpenMainCityWindowTopBar(bool open) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    if (!window) {
        return;
    }
    if (open) {
        window->OpenTopBar();
    } else {
        window->CloseTopBar();
    }
}

void ScaleMainCityWindow(float scale) {
    if (const Handle<MainCityWindow> main = UIManager::Instance().FindWindow<MainCityWindow>()) {
        main->ScaleWindow(scale);
    }
}

// Goes back to the window through the UI manager, unlike OpenMainCityWindow, which leaves the
// windows alone when the main city is already among them.
void BackToMainCityWindow() { UIManager::Instance().BackToWindow<MainCityWindow>(); }

bool IsMainCityWindowOpen() {
    return UIManager::Instance().FindWindow<MainCityWindow>() != nullptr;
}

void OpenMainCityWindow() {
    // The scene's entry has opened it already, and a jump may have opened its window over it since:
    // opened again, it would come back on top and hide that window.
    if (!IsMainCityWindowOpen()) {
        // The one flag named here is switched off and the others keep their defaults.
        UIManager::Instance().OpenWindow<MainCityWindow>({.loadMaskLayer = false});
    }
}

void ShowMainCityEventMask(bool show) {
    if (const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>()) {
        window->ShowEventMask(show);
    }
}

void HideMainCityQueueContent() {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    // The queue content is a separate reference that may be empty while the window exists, so both
    // are tested.
    if (window && window->queueContent) {
        window->queueContent->HideQueueContent();
    }
}

// Returns the button that fits what the level-up window shows at the moment, so the answer can
// change while the window stays open. Null when the window is not open.
Handle<Node> GetSpeedUpWindowBtn() {
    const Handle<BuildLevelUpWindow> window =
        UIManager::Instance().FindWindow<BuildLevelUpWindow>();
    if (!window) {
        return nullptr;
    }
    // A missing LvUpAtOnce counts as hidden and a missing costObj as not shown. The free button is
    // returned in one case: LvUpAtOnce active and no cost shown. With LvUpAtOnce active and the
    // cost visible, or with LvUpAtOnce hidden, it is lvUpBtnObj.
    const bool atOnceHidden = !window->LvUpAtOnce || !window->LvUpAtOnce->ActiveSelf();
    const bool costShown = window->costObj && window->costObj->ActiveSelf();
    return atOnceHidden || costShown ? window->lvUpBtnObj : window->freeBtnObj;
}

// Null covers three cases: no main city window, no queue content in it, or no row for this type
// and id.
Handle<Node> GetQueueItemBtn(int type, int id) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    const Handle<QueueOptionItem> row =
        window && window->queueContent ? window->queueContent->GetQueueItem(type, id) : nullptr;
    return row ? row->btn_speedUp : nullptr;
}

// False also when the level-up window is not open, so it does not tell a closed window from one
// showing another building.
bool IsInUpWindowWithId(int buildingType) {
    const Handle<BuildLevelUpWindow> window =
        UIManager::Instance().FindWindow<BuildLevelUpWindow>();
    return window && window->IsBuildUpWindow(buildingType);
}

void OpenMainCityPopWindowOf(const Handle<Node>& btn) {
    if (const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>()) {
        window->OpenPopWindow(btn);
    }
}

// Returns the window as its base type, so a caller can hold on to it without knowing the class.
// Null when it could not be opened, and the types are then dropped.
Handle<WindowBase> OpenBuildingChooseWindow(const List<int>& buildingTypes) {
    const Handle<BuildingChooseWindow> window =
        UIManager::Instance().OpenWindow<BuildingChooseWindow>();
    if (window) {
        window->Show(buildingTypes);
    }
    return window;
}

// Searches the views the window currently lists, so a resource that is not displayed gives null
// even if its id is valid. The first match is returned.
Handle<MyCityResView> MainCityResView(int resId) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    if (!window) {
        return nullptr;
    }
    for (const Handle<MyCityResView>& view : window->GetCurrentResUi()) {
        if (view->ResId == resId) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace r47::UIUtils
