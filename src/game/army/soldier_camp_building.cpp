/*
 * Gives the training camp its own progress tip and opens the camp window for its plot from a menu
 * button.
 */
#include "game/army/soldier_camp_building.h"

#include "game/army/windows/soldier_camp_window.h"
#include "game/common/army/tip_progress_behavior.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/armies.h"

namespace r47 {

R47_COMPONENT(SoldierCampBuilding, CityBuildBase);

void SoldierCampBuilding::SetTipProgressBehavior() {
    CityBuildBase::SetTipProgressBehavior();
    // Set after the base call, so that this behaviour is the one that stands.
    behavior_Working = New<TipProgressTrainSodier>(landId);
}

void SoldierCampBuilding::FunctionBtnClick_3() {
    CityBuildBase::FunctionBtnClick_3();
    if (const auto window = UIManager::Instance().OpenWindow<SoldierCampWindow>()) {
        window->Set(landId, UIUtils::GetSoldierTypeByLandId(landId), true, -1, nullptr, 0);
    }
}

}  // namespace r47
