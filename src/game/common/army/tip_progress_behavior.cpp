/*
 * Supplies a progress bar with the seconds left and a click action for three kinds of work:
 * building upgrade, research and camp training. The first two look their subject up again on each
 * call, while the training version keeps the camp found in its constructor. Where the subject is
 * missing, the time is 0, which ends the count-down.
 */
#include "game/common/army/tip_progress_behavior.h"

#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_speed_up_menu.h"
#include "game/common/city/city_building.h"
#include "game/common/city/speed_up_menus.h"
#include "game/common/facts.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

int TipProgressUpGrading::FunctionId() {
    const Ref<CityBuilding> building = cityBuild ? facts::buildingOfView(cityBuild) : nullptr;
    // The state's number serves directly as the function id, so the values of that enum must agree
    // with the ids the bar knows.
    return building ? static_cast<int>(building->buildingState) : 0;
}

int TipProgressUpGrading::DataSource() {
    const Ref<CityBuilding> building = cityBuild ? facts::buildingOfView(cityBuild) : nullptr;
    if (!building) {
        return 0;
    }
    // Capped before the cast: with a 32-bit int, 3000000000 seconds becomes 2147483647 and does
    // not turn into a negative number that would end the count-down.
    return static_cast<int>(
        std::min<std::int64_t>(building->UpgradeTime(), std::numeric_limits<int>::max()));
}

void TipProgressUpGrading::SpeedUpBtnClick() {
    if (cityBuild) {
        OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(cityBuild));
    }
}

int TipProgressScience::DataSource() {
    const Handle<ScienceManager> science = FindManager<ScienceManager>();
    const Ref<ScienceBlockData> learning = science ? science->learningData() : nullptr;
    return learning ? static_cast<int>(learning->needTime()) : 0;
}

void TipProgressScience::SpeedUpBtnClick() {
    const Handle<ScienceManager> science = FindManager<ScienceManager>();
    const Ref<ScienceBlockData> learning = science ? science->learningData() : nullptr;
    if (!learning) {
        return;
    }
    // Research opens the science window at the running block, not the speed-up window that the
    // other two use.
    Jumps::Open("OpenScienceWindowAt", {.texts = {std::to_string(learning->Id)}});
}

TipProgressTrainSodier::TipProgressTrainSodier(int soldierCampId) {
    // Without the manager the camp stays null, which DataSource and the click both check for.
    if (const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>()) {
        _soldierCamp = camps->GetSoldierCamp(soldierCampId);
    }
}

int TipProgressTrainSodier::DataSource() { return _soldierCamp ? _soldierCamp->TrainingTime() : 0; }

void TipProgressTrainSodier::SpeedUpBtnClick() {
    if (_soldierCamp) {
        OpenSpeedUpWindow(New<SoldierCampSpeedUpMenu>(_soldierCamp->LandId()));
    }
}

}  // namespace r47
