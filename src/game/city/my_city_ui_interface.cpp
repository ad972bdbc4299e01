#include "game/city/my_city_ui_interface.h"

#include "bundles/scene_object_pool.h"
#include "catalog/audio_manager_extension.h"
#include "core/await_patch_extension.h"
#include "engine/render/camera.h"
#include "game/city/building_manager.h"
#include "game/city/city_build_base.h"
#include "game/city/city_camera.h"
#include "game/city/city_scene_manager.h"
#include "game/city/city_space.h"
#include "game/city/tip_ui.h"

namespace r47 {

R47_COMPONENT(MyCityUIInterface, Component,
              Fields(buildtextParent, spaceLockParent, spaceLockPoolTemplate,
                     buildingLockSpaceParent, buildingLockSpacePoolTemplate));

namespace {

Handle<CameraTranslation> CityCameraMover() {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    if (!scene || !scene->mCityCamera) {
        return nullptr;
    }
    return scene->mCityCamera->node()->GetComponent<CameraTranslation>();
}

}  // namespace

Handle<MyCityUIInterface> MyCityUIInterface::Instance() {
    return AppState<Handle<MyCityUIInterface>>();
}

void MyCityUIInterface::Awake() {
    AppState<Handle<MyCityUIInterface>>() = this;
    buildtextParent->SetActive(true);
    spaceLockPoolTemplate->SetActive(false);
    buildingLockSpacePoolTemplate->SetActive(false);
    spaceLockPool = SceneObjectPool::CreateSetActivePool("spaceLockPool", node(), true);
    buildingLockSpacePool =
        SceneObjectPool::CreateSetActivePool("BuildingLockSpacePool", node(), true);
    // TODO(hud): make the pools of the name labels and progress bars, and show the help button
    // again when the guild changes.
    if (const Handle<BuildingManager> manager = FindManager<BuildingManager>()) {
        manager->OnPlayResGotSound.Add(this, &MyCityUIInterface::OnHarvested);
    }
}

void MyCityUIInterface::OnDestroy() {
    for (const Handle<SceneObjectPool>& pool : {spaceLockPool, buildingLockSpacePool}) {
        if (pool) {
            Destroy(pool->node());
        }
    }
    if (AppState<Handle<MyCityUIInterface>>().Get() == this) {
        AppState<Handle<MyCityUIInterface>>() = nullptr;
    }
}

void MyCityUIInterface::ShowBuildName(const Handle<CityBuildBase>&) {
    // TODO(hud): show the land's name label (BuildeText) over the building.
}

void MyCityUIInterface::HideBuildName(const Handle<CityBuildBase>&) {
    // TODO(hud): hide the land's name label.
}

void MyCityUIInterface::CloseAllNameText() { buildtextParent->SetActive(false); }

void MyCityUIInterface::ShowProgress(const Handle<CityBuildBase>&, const Ref<ITipProgressBehavior>&,
                                     bool isUpgrading) {
    upgrading = isUpgrading;
    // TODO(hud): show the land's progress bar (TipProgress) with the behaviour, its help button,
    // and its free speed-up button once the free-speed-up buff covers the time left.
}

void MyCityUIInterface::HideUpGrading(const Handle<CityBuildBase>&) {
    // TODO(hud): hide the land's progress bar and give it back to its pool.
}

void MyCityUIInterface::ShowHelpBtn() {
    // TODO(hud): show the last progress bar's guild-help button while it shows an upgrade.
}

void MyCityUIInterface::HideSpaceLockCondition(const Handle<CitySpace>& space) {
    if (const Handle<Node> tip = SpaceLockDic.GetOr(space->id)) {
        tip->SetActive(false);
        spaceLockPool->Release(tip);
        SpaceLockDic.Remove(space->id);
    }
}

void MyCityUIInterface::ShowBuildingLockSpaceTip(const Handle<BuildingLock>& lock) {
    Handle<Node> tip = BuildingLockSpaceDic.GetOr(lock->spaceId);
    if (!tip) {
        tip = buildingLockSpacePool->Get(buildingLockSpacePoolTemplate, buildingLockSpaceParent);
        BuildingLockSpaceDic.Set(lock->spaceId, tip);
    }
    tip->GetComponent<TipLockBuildingSpace>()->Show(lock);
}

void MyCityUIInterface::HideBuildingLockSpaceTip(const Handle<BuildingLock>& lock) {
    if (const Handle<Node> tip = BuildingLockSpaceDic.GetOr(lock->spaceId)) {
        buildingLockSpacePool->Release(tip);
        BuildingLockSpaceDic.Remove(lock->spaceId);
    }
}

void MyCityUIInterface::ShowBuildingChoose(const List<int>&, int id) {
    selectedSpaceId = id;
    // TODO(hud): open BuildingChooseWindow and show it the types of the list.
}

void MyCityUIInterface::HideBuildingChoose() {
    selectedSpaceId = 0;
    // TODO(hud): finish the building choice window when one was opened.
}

void MyCityUIInterface::ShowTipMenu(const Handle<CityBuildBase>& b) {
    // TODO(hud): show the tip menu (TipButtonMenu) of the building's functions.
    MoveToBuild(b);
}

void MyCityUIInterface::HideTipMenu() {
    // TODO(hud): hide the tip menu.
}

void MyCityUIInterface::ToggleTipMenu(const Handle<CityBuildBase>& b) {
    // TODO(hud): hide the tip menu instead while it is shown.
    ShowTipMenu(b);
}

void MyCityUIInterface::MoveToBuild(const Handle<CityBuildBase>& b) {
    if (const Handle<CameraTranslation> mover = CityCameraMover()) {
        const Vector3 place = b->node()->Position();
        mover->SetTarget({place.x, place.y, 0}, false);
    }
}

void MyCityUIInterface::OnHarvested() { PlaySound(); }

Task<> MyCityUIInterface::PlaySound() {
    co_await AwaitPatchExtension::WaitForSeconds(this, 0.6F);
    AudioManagerExtension::PlaySound(AC_Audio::Items::shouhuo_yinliang);
}

}  // namespace r47
