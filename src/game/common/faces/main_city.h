// What other features may ask of the city: the windows of its buildings and the one that speeds
// up any timed work. Defined in game/main_city/.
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

// Where a march goes, which its speed-up window names beside a button for `help`.
struct SpeedUpDestination {
    std::string name;
    std::string position;
    std::string help;
};

// What the speed-up window asks of a timed work. Times are in seconds.
class ISpeedUpMenuLogic : public Object {
public:
    virtual float TotalTime() const = 0;
    // Below 1 the work is done.
    virtual int RemainingTime() const = 0;
    virtual std::string ProductName() const = 0;
    // How much of it, when the work makes something to count; none by default.
    virtual std::string ProductNum() const { return ""; }
    // What the work quotes for finishing at once; no screen shows it.
    virtual int SpeedUpNeedGold() const { return 0; }
    virtual void TimeOverCallBack() {}
    // True when the server took `num` of the item `propId`.
    virtual Task<bool> SpeedUp(int propId, int num) = 0;
    // A work with no free time has nothing to do.
    virtual void FreeSpeedUp() {}
    virtual Task<bool> Cancel() = 0;
    // The row of the building function table that names the work's items and free time.
    virtual int FuncitonID() const = 0;
    // Healing has nothing to cancel: its window only closes.
    virtual bool CanCancel() const { return true; }
    // A march's; other works go nowhere.
    virtual std::optional<SpeedUpDestination> Destination() const { return std::nullopt; }
};

// Opens the speed-up window over the window below: a march's names its destination, and has
// nothing to cancel or finish for free.
void OpenSpeedUpWindow(const Ref<ISpeedUpMenuLogic>& logic);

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
// The main city window, without the mask, as the city's scene comes up.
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
