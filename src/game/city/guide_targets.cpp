/*
 * Finds things in the city for callers that know only a building type, a land id or a block
 * number, and moves the camera to them. Each call looks up the scene, the interface and the
 * managers afresh and keeps nothing between calls. What can't be found comes back as null, false
 * or an empty optional, so callers can ask before the city exists. The camera moves all end in
 * GlideTo.
 */
#include "game/common/faces/city/guide_targets.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "game/city/building_tips.h"
#include "game/city/city_camera.h"
#include "game/city/city_space.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"

namespace r47 {
namespace {

Handle<CameraTranslation> Mover() {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    // The mover is expected on the same node as the city camera; without it GlideTo reports false.
    return scene && scene->mCityCamera
               ? scene->mCityCamera->node()->GetComponent<CameraTranslation>()
               : nullptr;
}

Task<bool> GlideTo(Handle<Node> target) {
    const Handle<CameraTranslation> mover = Mover();
    if (!target || !mover) {
        co_return false;
    }
    // The position is read once, before the wait, so the camera heads for where the target stood
    // at the call. Only x and y are taken from it, and the false asks for a glide instead of a
    // jump.
    const Vector3 place = target->Position();
    co_return co_await mover->SetTargetAsync({place.x, place.y, 0}, false);
}

}  // namespace

void UIUtils::OpenBuildBaseOperBtn(int typeId) {
    const Ref<CityBuilding> building = Manager<BuildingManager>().GetBuildingDataById(typeId, true);
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<MyCityUIInterface> city = MyCityUIInterface::Instance();
    if (!building || !scene || !city) {
        return;
    }
    const Handle<CityBuildBase> view = scene->GetCityBuildBaseByLandId(building->buildingData->id);
    // Opens the menu if it belongs to another building, or if it is this building's but closed. A
    // menu already open on this building is left alone, since ShowTipMenu would also set the
    // camera moving again.
    if (view && city->tipMenu && city->tipMenu->targetBuild != view) {
        city->ShowTipMenu(view);
    } else if (view && city->tipMenu && !city->tipMenu->node()->ActiveSelf()) {
        city->ShowTipMenu(view);
    }
}

Handle<Node> UIUtils::GetBuildOperBtn(int index) {
    const Handle<MyCityUIInterface> city = MyCityUIInterface::Instance();
    if (!city || !city->tipMenu || !city->tipMenu->node()->ActiveInHierarchy()) {
        return nullptr;
    }
    const List<Handle<Image>>& buttons = city->tipMenu->btnTips;
    // Callers count buttons from 1, and 0 or less also means the first: index 3 reads entry 2.
    // With three buttons, index 4 reads entry 3, which is out of range and gives null. The node
    // returned is the parent of the button's image.
    const int at = std::max(0, index - 1);
    return at < buttons.Count() && buttons[at] ? buttons[at]->node()->Parent() : nullptr;
}

Task<bool> UIUtils::MoveCameraToBuildAsync(int typeId) {
    const Ref<CityBuilding> building = Manager<BuildingManager>().GetBuildingDataById(typeId);
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    if (!building || !scene) {
        co_return false;
    }
    const Handle<CityBuildBase> view = scene->GetCityBuildBaseByLandId(building->buildingData->id);
    // A building without a view passes null on, which GlideTo answers with false.
    co_return co_await GlideTo(view ? view->node() : nullptr);
}

Task<bool> UIUtils::MoveCameraToSpaceAsync(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    // Inactive lands count here, so a land id of 0 moves the camera to the lowest id of all known
    // lands, open or not.
    const Handle<CitySpace> land = scene ? scene->GetCitySpace(landId, false) : nullptr;
    co_return co_await GlideTo(land ? land->node() : nullptr);
}

Task<bool> UIUtils::MoveCameraToCanGatherBuild() {
    const Ref<wire::HandResData> ready = Manager<BuildingManager>().GetCanGatherBuild();
    if (!ready) {
        co_return false;
    }
    // The pos of a ready harvest is used as a land id, here as in GetCanGatherBuild.
    co_return co_await MoveCameraToSpaceAsync(ready->pos);
}

Handle<Node> UIUtils::GetCitySpaceItem(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    // The true matters only for a land id of 0, which then means the lowest land that is showing
    // as open. A land named by its id is returned even while it is inactive.
    const Handle<CitySpace> land = scene ? scene->GetCitySpace(landId, true) : nullptr;
    return land ? land->node() : nullptr;
}

Handle<Node> UIUtils::GetCanGatherBuild() {
    const Ref<wire::HandResData> ready = Manager<BuildingManager>().GetCanGatherBuild();
    const Handle<MyCityUIInterface> city = MyCityUIInterface::Instance();
    if (!ready || !city) {
        return nullptr;
    }
    // The icon belongs to the label floating over the building, not to the building's own node.
    // Before a label has been made for that land the result is null.
    const Handle<BuildeText> label = city->GetBuildTextByLandId(ready->pos);
    return label && label->gatherIcon ? label->gatherIcon->node() : nullptr;
}

namespace {

Handle<BuildingLock> LockOf(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    if (!scene) {
        return nullptr;
    }
    return scene->buildingSpaceLocks.Find([&](const Handle<BuildingLock>& lock) {
        // The number is compared with spaceId, so despite its name landId is a block of lands
        // here, not a single land. A lock that is inactive in the scene isn't found.
        return lock && lock->spaceId == landId && lock->node()->ActiveInHierarchy();
    });
}

}  // namespace

// Empty means that there is no city scene to ask, which a caller can tell apart from false, a land
// that is missing or not showing as open.
std::optional<bool> UIUtils::IsCitySpaceShown(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    if (!scene) {
        return std::nullopt;
    }
    const Handle<CitySpace> land = scene->GetCitySpace(landId, true);
    return land && land->node()->ActiveSelf() && land->unlockGo && land->unlockGo->ActiveSelf();
}

Handle<Node> UIUtils::GetCityLockItem(int landId) {
    const Handle<BuildingLock> lock = LockOf(landId);
    return lock ? lock->node() : nullptr;
}

bool UIUtils::IsCityLockShown(int landId) {
    const Handle<BuildingLock> lock = LockOf(landId);
    // Looks at the cloud itself: SetUnlock switches off Lock and not the lock's node, so the node
    // alone would still count as shown after the opening.
    return lock && lock->Lock && lock->Lock->ActiveInHierarchy();
}

bool UIUtils::PlayCityLockUnlock(int landId) {
    const Handle<BuildingLock> lock = LockOf(landId);
    if (!lock) {
        return false;
    }
    // Plays the opening in the scene only; no request is sent. The result tells whether there was
    // a lock to open.
    lock->Unlock();
    return true;
}

Handle<Node> UIUtils::GetBuildBaseMonster(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<CitySpace> land = scene ? scene->GetCitySpace(landId, true) : nullptr;
    // The land is returned even if its monster is hidden, so the node may be inactive, and it is
    // null for a land without one.
    return land ? land->monster : nullptr;
}

}  // namespace r47
