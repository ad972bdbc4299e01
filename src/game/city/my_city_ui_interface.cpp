/*
 * Runs what floats over the city: building names, progress bars, lock tips and the menu of a
 * tapped building. Names, bars and tips are taken from pools and kept in maps by land id or block
 * number, so showing one again reuses the entry instead of adding a second. Bars and lock tips go
 * back to their pool when hidden, while names stay in their map. Opening a building's menu also
 * sends the camera there.
 */
#include "game/common/faces/city/my_city_ui_interface.h"

#include "bundles/scene_object_pool.h"
#include "catalog/audio_manager_extension.h"
#include "engine/render/camera.h"
#include "engine/scene/wait.h"
#include "game/city/building_tips.h"
#include "game/city/city_camera.h"
#include "game/city/city_space.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/tip_ui.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(MyCityUIInterface, Component,
              Fields(buildtextParent, buildeTextParent, spaceLockParent, spaceLockPoolTemplate,
                     buildingLockSpaceParent, buildingLockSpacePoolTemplate, buildeTextTemplate,
                     tipUpGradingParent, tipUpGradingTemplate, tipMenu));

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
    // Lands, blocks and the scene manager find the interface through this entry and leave out
    // their tips while it is empty.
    AppState<Handle<MyCityUIInterface>>() = this;
    buildtextParent->SetActive(true);
    // The templates serve only as patterns for the pools, so they are hidden themselves.
    spaceLockPoolTemplate->SetActive(false);
    buildingLockSpacePoolTemplate->SetActive(false);
    spaceLockPool = SceneObjectPool::CreateSetActivePool("spaceLockPool", node(), true);
    buildingLockSpacePool =
        SceneObjectPool::CreateSetActivePool("BuildingLockSpacePool", node(), true);
    buildTextPool = SceneObjectPool::CreateSetActivePool("buildTextPool", node(), true);
    tipUpGradingUIPool = SceneObjectPool::CreateSetActivePool("tipUpGradingUIPool", node(), true);
    tipMenu->node()->SetActive(false);
    // The managers are optional: without them the interface works, but the help button doesn't
    // follow guild changes and harvests stay silent.
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        gang->OnGangChange.Add(this, &MyCityUIInterface::ShowHelpBtn);
    }
    if (const Handle<BuildingManager> manager = FindManager<BuildingManager>()) {
        manager->OnPlayResGotSound.Add(this, &MyCityUIInterface::OnHarvested);
    }
}

void MyCityUIInterface::OnDestroy() {
    for (const Handle<SceneObjectPool>& pool :
         {spaceLockPool, buildingLockSpacePool, buildTextPool, tipUpGradingUIPool}) {
        if (pool) {
            Destroy(pool->node());
        }
    }
    // Clears the entry only if it is still this interface, so that one registered later keeps its
    // place.
    if (AppState<Handle<MyCityUIInterface>>().Get() == this) {
        AppState<Handle<MyCityUIInterface>>() = nullptr;
    }
}

void MyCityUIInterface::ShowBuildName(const Handle<CityBuildBase>& b) {
    // A land has one label for as long as the interface lives: HideBuildName hides it without
    // returning it to the pool, and the next call finds it here.
    Handle<BuildeText> label = BuildeTextDic.GetOr(b->landId);
    if (!label) {
        label = buildTextPool->Get(buildeTextTemplate->node(), buildeTextParent)
                    ->GetComponent<BuildeText>();
        BuildeTextDic.Set(b->landId, label);
    }
    label->Show(b);
}

void MyCityUIInterface::HideBuildName(const Handle<CityBuildBase>& b) {
    if (const Handle<BuildeText> label = BuildeTextDic.GetOr(b->landId)) {
        label->Hide();
    }
}

// Not to be confused with buildeTextParent, under which the labels are created. Awake switches
// this node on.
void MyCityUIInterface::CloseAllNameText() { buildtextParent->SetActive(false); }

void MyCityUIInterface::ShowProgress(const Handle<CityBuildBase>& b,
                                     const Ref<ITipProgressBehavior>& behavior, bool isUpgrading) {
    // Recorded before the check below, so it changes even if there is no behaviour to show.
    // ShowHelpBtn reads it later.
    upgrading = isUpgrading;
    if (!behavior) {
        return;
    }
    Handle<TipProgress> bar = UpGradingDic.GetOr(b->landId);
    if (!bar) {
        bar = tipUpGradingUIPool->Get(tipUpGradingTemplate->node(), tipUpGradingParent)
                  ->GetComponent<TipProgress>();
        UpGradingDic.Set(b->landId, bar);
    }
    // The bar is switched on before it is filled, because HideUpGrading switches a bar off before
    // giving it back.
    bar->node()->SetActive(true);
    bar->Show(b, behavior);
    // Bars are reused, so the help button is set either way; otherwise one left from an earlier
    // upgrade could show on other progress.
    if (isUpgrading) {
        bar->ShowHelpBtn();
    } else {
        bar->HideHelpBtn();
    }
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    // The free button appears when the free time covers the behaviour's DataSource: 300 against
    // 240 shows it, and so does 240 against 240, but 200 doesn't.
    if (buffs && buffs->GetBuffPairByType(AdditiveTypeDefine::BuildFreeTime).Value >=
                     behavior->DataSource()) {
        bar->ShowFreeSpeedUpBtn();
    }
    // Remembered for ShowHelpBtn, which the guild's event calls without naming a building, so it
    // applies to the bar shown last.
    lastProgress_ = bar;
}

void MyCityUIInterface::HideUpGrading(const Handle<CityBuildBase>& b) {
    if (const Handle<TipProgress> bar = UpGradingDic.GetOr(b->landId)) {
        // The bar may serve another building next, so it lets go of its behaviour first. Taking it
        // out of the map makes the next ShowProgress for this land fetch a bar from the pool.
        bar->tipProgressBehavior = nullptr;
        bar->node()->SetActive(false);
        UpGradingDic.Remove(b->landId);
        tipUpGradingUIPool->Release(bar->node());
    }
}

Handle<Node> MyCityUIInterface::GetSpeedUpObj(int buildType) const {
    const std::string wanted = ToString(buildType);
    for (const auto& [land, bar] : UpGradingDic) {
        // A bar whose building or record is gone is passed over; null means that no bar fits.
        const Handle<CityBuildBase> building = bar->cityBuildBase;
        if (building && building->cityBuilding && building->cityBuilding->buildingData &&
            ToString(building->cityBuilding->buildingData->buildingType).find(wanted) !=
                std::string::npos) {
            return bar->speedUpButton;
        }
    }
    return nullptr;
}

void MyCityUIInterface::ShowHelpBtn() {
    // Joining or leaving a guild can change whether help may be asked for, but that concerns
    // upgrades only, so other progress is left as it is.
    if (lastProgress_ && upgrading) {
        lastProgress_->ShowHelpBtn();
    }
}

void MyCityUIInterface::HideSpaceLockCondition(const Handle<CitySpace>& space) {
    // Lands call this each time they are found open, mostly without a tip to withdraw, so a
    // missing entry is normal.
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
    // Runs for a tip already on screen too, so locking a block twice refreshes its tip and takes
    // no second one from the pool.
    tip->GetComponent<TipLockBuildingSpace>()->Show(lock);
}

void MyCityUIInterface::HideBuildingLockSpaceTip(const Handle<BuildingLock>& lock) {
    if (const Handle<Node> tip = BuildingLockSpaceDic.GetOr(lock->spaceId)) {
        buildingLockSpacePool->Release(tip);
        // The entry must go with the tip: if it stayed, a later lock would write to a node that
        // the pool may have handed to another block.
        BuildingLockSpaceDic.Remove(lock->spaceId);
    }
}

void MyCityUIInterface::ShowBuildingChoose(const List<int>& list, int id) {
    // Keeps the land that the choice is for, as the window is passed only the types;
    // HideBuildingChoose resets it to 0.
    selectedSpaceId = id;
    List<std::string> types;
    for (const int type : list) {
        // The window takes its arguments as texts, so {3, 5} is passed as "3" and "5". An empty
        // list still opens it.
        types.Add(ToString(type));
    }
    Jumps::Open("OpenBuildingChooseWindow", {.texts = std::move(types)});
    // Looked up after the opening, so that HideBuildingChoose has the window to close.
    buildingChoose = UIManager::Instance().FindWindow("BuildingChooseWindow");
}

void MyCityUIInterface::HideBuildingChoose() {
    selectedSpaceId = 0;
    // The window may have been closed in another way already, so it is finished only while it is
    // still on the stack.
    if (buildingChoose && buildingChoose->IsOnStack()) {
        buildingChoose->FinishWindow();
    }
    buildingChoose = nullptr;
}

void MyCityUIInterface::ShowTipMenu(const Handle<CityBuildBase>& b) {
    tipMenu->Show(b);
    MoveToBuild(b);
}

void MyCityUIInterface::HideTipMenu() { tipMenu->Hide(); }

// Tells the caller whether there was an open menu to close; a menu under an inactive parent counts
// as closed.
bool MyCityUIInterface::CloseTipMenu() {
    if (!tipMenu || !tipMenu->node()->ActiveInHierarchy()) {
        return false;
    }
    HideTipMenu();
    return true;
}

void MyCityUIInterface::ToggleTipMenu(const Handle<CityBuildBase>& b) {
    // Asks only whether the menu is open, not for which building: with one building's menu open, a
    // call for another closes it and doesn't switch over.
    if (tipMenu->node()->ActiveSelf()) {
        HideTipMenu();
    } else {
        ShowTipMenu(b);
    }
}

void MyCityUIInterface::MoveToBuild(const Handle<CityBuildBase>& b) {
    if (const Handle<CameraTranslation> mover = CityCameraMover()) {
        const Vector3 place = b->node()->Position();
        // Only x and y come from the building, and the false makes the camera glide there over the
        // next frames. Without a mover the menu opens and the view stays put.
        mover->SetTarget({place.x, place.y, 0}, false);
    }
}

// The task isn't awaited, so the event returns at once and the sound follows by itself.
void MyCityUIInterface::OnHarvested() { PlaySound(); }

Task<> MyCityUIInterface::PlaySound() {
    // Holds the sound back 0.6 seconds after the harvest without blocking the frame.
    co_await Wait::Seconds(0.6F, this);
    AudioManagerExtension::PlaySound(AC_Audio::Items::shouhuo_yinliang);
}

}  // namespace r47
