#include "game/army/windows/soldier_camp_window.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/city_scene_manager.h"
#include "game/common/faces/main_city.h"
#include "game/main_city/windows/build_details_window.h"
#include "game/main_city/windows/build_level_up_window.h"
#include "game/main_city/windows/hospital_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/speed_up_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/armies.h"

namespace r47::UIUtils {

void OpenBuildingLevelUpWindow(const Ref<CityBuilding>& building) {
    if (!building) {
        return;
    }
    if (building->buildingState != wire::BuildingState::BdstUpgrade) {
        if (const Handle<BuildLevelUpWindow> window =
                UIManager::Instance().OpenWindow<BuildLevelUpWindow>()) {
            window->OpenBuildLevelupWindow(building);
        }
        return;
    }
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
        if (const Ref<BuildingConfigDefine> row = building->StaticData();
            row && row->id == buildingConfigID) {
            kept = building;
        }
    }
    if (!kept) {
        Log::Error("建筑不存在或者未解锁");
        return;
    }
    OpenBuildingLevelUpWindow(kept);
}

void OpenBuildingDetailWindow(int buidingID, const Handle<CityBuildBase>& building) {
    if (const Handle<BuildDetailsWindow> window =
            UIManager::Instance().OpenWindow<BuildDetailsWindow>(PopUp)) {
        window->OpenBuildDescription(buidingID, building);
    }
}

void GotoHospital() { UIManager::Instance().OpenWindow<HospitalWindow>(); }

void GotoSoldierCamp() {
    const SoldierCampManager& camps = Manager<SoldierCampManager>();
    if (camps.SoldierCampDic.IsEmpty()) {
        Log::Error("There is no training camp.");
        return;
    }
    int landId = camps.SoldierCampDic.Keys()[0];
    for (const auto& [land, camp] : camps.SoldierCampDic) {
        if (camp->isTraining()) {
            landId = land;
        }
    }
    if (const Handle<SoldierCampWindow> window =
            UIManager::Instance().OpenWindow<SoldierCampWindow>()) {
        window->Set(landId, GetSoldierTypeByLandId(landId), true, -1, nullptr, 0);
    }
}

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

void BackToMainCityWindow() { UIManager::Instance().BackToWindow<MainCityWindow>(); }

bool IsMainCityWindowOpen() {
    return UIManager::Instance().FindWindow<MainCityWindow>() != nullptr;
}

}  // namespace r47::UIUtils
