// What other features may ask of the city: the windows of its buildings. Defined in
// game/main_city/.
#pragma once

#include "base/base.h"

namespace r47 {

class CityBuildBase;
class CityBuilding;

namespace UIUtils {

// The level-up window of the building, or the speed-up window while it upgrades; nothing while it
// upgrades out of the city, whose scene holds its object.
void OpenBuildingLevelUpWindow(const Ref<CityBuilding>& building);
// The same for the building of that type met last; an error in the log when there is none.
void OpenMaxLevelBuildingLeveupWindow(int buildingConfigID);
// The details of the building on that land, over the window below.
void OpenBuildingDetailWindow(int buidingID, const Handle<CityBuildBase>& building);
void GotoHospital();
// On the last camp that trains, else on the first camp.
void GotoSoldierCamp();
// Nothing while the main city window is not open.
void OpenMainCityWindowTopBar(bool open);

}  // namespace UIUtils
}  // namespace r47
