/*
 * Feeds the speed-up window with a building's upgrade and sends its requests. Values are read
 * afresh through the view's building on each call, so a view without one gives 0 or a bare title.
 * A granted speed-up passes through TakeSpeedUp, which hands the new end time to BuildingManager;
 * a refusal or an absent reply changes nothing there.
 */
#include "game/common/city/speed_up_menus.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/facts.h"
#include "net/wire/city.h"
#include "texts/main_city.h"

namespace r47 {
namespace {

Ref<CityBuilding> BuildingOf(const Handle<CityBuildBase>& view) {
    return view ? facts::buildingOfView(view) : nullptr;
}

// Stores a new end of a building's upgrade that the server has granted.
bool TakeSpeedUp(int landId, const Ref<wire::SC_BuildingSpeedUp>& reply) {
    if (!reply || reply->retCode != wire::BuildingSpeedUpRet::BsuSuccess) {
        return false;
    }
    Manager<BuildingManager>().SpeedUp(landId, reply->upgradeTime);
    return true;
}

// Takes the id by value and touches nothing of the menu, so it does not need the menu to outlive
// the request. FreeSpeedUp does not wait for it and learns no result.
Task<> SendFreeSpeedUp(int landId) {
    TakeSpeedUp(landId, co_await BuildingManager::SpeedUp(landId));
}

}  // namespace

// The building's upgrade.

int BuildingUpLevelSpeedUpMenu::LandId() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    return building ? building->buildingData->id : 0;
}

float BuildingUpLevelSpeedUpMenu::TotalTime() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    return building ? static_cast<float>(building->buildingData->totalTime) : 0;
}

int BuildingUpLevelSpeedUpMenu::RemainingTime() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    return building ? static_cast<int>(building->UpgradeTime()) : 0;
}

std::string BuildingUpLevelSpeedUpMenu::ProductName() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    const Ref<BuildingConfigDefine> row = building ? building->StaticData() : nullptr;
    return (row ? LanguageManager::ToLanguage(row->nameId) : "") + Localized(Texts::UpgradeSuffix);
}

int BuildingUpLevelSpeedUpMenu::FuncitonID() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    return building ? static_cast<int>(building->buildingState) : 0;
}

Task<bool> BuildingUpLevelSpeedUpMenu::SpeedUp(int propId, int num) {
    // Read before the wait, so the reply is stored for the land that was asked about, even if the
    // view's building changes meanwhile.
    const int landId = LandId();
    co_return TakeSpeedUp(landId, co_await BuildingManager::SpeedUp(landId, propId, num));
}

void BuildingUpLevelSpeedUpMenu::FreeSpeedUp() { SendFreeSpeedUp(LandId()); }

Task<bool> BuildingUpLevelSpeedUpMenu::Cancel() {
    const Ref<wire::SC_CancelBuildingUpgrade> reply =
        co_await BuildingManager::CancelUpgrade(LandId());
    if (!reply) {
        co_return false;
    }
    if (reply->buildingData) {
        Manager<BuildingManager>().UpdateBuildingData(reply->buildingData, true);
    }
    // True means that a reply came, with or without building data in it.
    co_return true;
}

}  // namespace r47
