// What other features may ask of the city: the windows of its buildings. Defined in
// game/main_city/.
#pragma once

#include "base/base.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class CityBuildBase;
class CityBuilding;
class MyCityResView;
class Node;
class WindowBase;

namespace UIUtils {

// The level-up window of the building, opened with `flags`, or the speed-up window while it
// upgrades; nothing while it upgrades out of the city, whose scene holds its object.
void OpenBuildingLevelUpWindow(const Ref<CityBuilding>& building, OpenFlags flags = {});
// The same for the building of that type met last; an error in the log when there is none.
void OpenMaxLevelBuildingLeveupWindow(int buildingConfigID);
// The details of the building on that land, over the window below.
void OpenBuildingDetailWindow(int buidingID, const Handle<CityBuildBase>& building);
void GotoHospital();
// The city's overview on its main gate, over the window below.
void OpenOverviewAtMainGate();
void OpenWarehouseWindow();
void OpenWarningTowerWindow();
// Nothing while the main city window is not open.
void OpenMainCityWindowTopBar(bool open);
// The wall's garrison settings beside the editor of its armies, which closes them; the switches
// as `settings` gives them, if it does.
void OpenWallArmyWindow(const Handle<WindowBase>& editor, const Ref<wire::WallSetInfo>& settings);
bool IsWallArmyWindowOpen();
void CloseWallArmyWindow();
// Scales the main city window, when it is open.
void ScaleMainCityWindow(float scale);
// Closes whatever stands over the main city window.
void BackToMainCityWindow();
bool IsMainCityWindowOpen();
// The main city window, without the mask, as the city's scene comes up; where it is on the stack
// already it keeps its place.
void OpenMainCityWindow();
// The main city window over a map's own window, which stays in sight, without its way to the map.
void OpenMainCityOverMap();
// Lays the mask over the main city window, or lifts it, when the window is open.
void ShowMainCityEventMask(bool show);
// Folds the main city window's sidebar of queues away, when the window is open.
void HideMainCityQueueContent();
// For the tutorial: the level-up window's button to press, its gold one when the level-up can be
// had at once and costs, else its free one; null while the window is closed.
Handle<Node> GetSpeedUpWindowBtn();
// The speed-up button of the first row of the queues' sidebar of that kind and target (0: any);
// null while the main city window or such a row is missing.
Handle<Node> GetQueueItemBtn(int type, int id);
// Whether the level-up window is open over a building whose type id holds these digits.
bool IsInUpWindowWithId(int buildingType);
// The choice of what to build on an empty land, among the building types of the list in its order.
Handle<WindowBase> OpenBuildingChooseWindow(const List<int>& buildingTypes);
// Opens the city's pop-up menu that holds the button, when the main city window is open.
void OpenMainCityPopWindowOf(const Handle<Node>& btn);
// The top bar's view of a resource, while the main city window shows it; null otherwise.
Handle<MyCityResView> MainCityResView(int resId);
// Enters a county city of the player's from the world map.
void OpenSmallCity(int cityId);
// The cards of a harvest that turned up luck, over the window below.
void OpenRollItemWindow(const Ref<wire::SC_HandRes>& message);

}  // namespace UIUtils
}  // namespace r47
