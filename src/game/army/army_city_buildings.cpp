/*
 * Binds the menu buttons of two city buildings to the help and windows they open, and gives the
 * academy its own progress tip.
 */
#include "game/army/army_city_buildings.h"

#include "app/language_manager.h"
#include "engine/script/script_host.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/faces/army.h"
#include "texts/city.h"

namespace r47 {

R47_COMPONENT(DrillGroundOfCity, CityBuildBase);
R47_COMPONENT(CityBuildScience, CityBuildBase);

// The help comes with the downloaded scripts; without them the button does nothing.
void DrillGroundOfCity::FunctionBtnClick_3() {
    if (!ScriptHost::Has("hot.HotUtils.OpenWikiByGroupName")) {
        return;
    }
    // The script gets the group's name as text from the language manager, not as a text id.
    ScriptHost::Invoke("hot.HotUtils", "OpenWikiByGroupName",
                       {LanguageManager::ToLanguage(Texts::DrillGroundHelpGroup)});
}

void DrillGroundOfCity::FunctionBtnClick_4() { UIUtils::OpenSoldierUpgradeWindow(); }

void CityBuildScience::SetTipProgressBehavior() {
    // The base runs first, so the science behaviour set below is the one that stays.
    CityBuildBase::SetTipProgressBehavior();
    behavior_Working = New<TipProgressScience>(this);
}

void CityBuildScience::FunctionBtnClick_3() { UIUtils::OpenScienceWindow(); }

}  // namespace r47
