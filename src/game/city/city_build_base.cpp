/*
 * Runs one building of the city: its plot id is read from its node's name, its data is looked up
 * by that id, and its picture, tap area, effects and floating tips are set to match. Refresh is
 * the centre of it: Start calls it once the id is known, and a data change can call it again. It
 * ends in Locking, Idling, Working or Upleveling, which set `state` and tell the city's UI what to
 * float over the building. A tap goes the other way, through OnPointerClick to the ring of
 * buttons, whose choice comes back by index to ClickTipMenuBtn.
 */
#include "game/common/faces/city/city_build_base.h"

#include "app/language_manager.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/wait.h"
#include "game/city/city_space.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_build_offset_configs.h"
#include "game/common/city/speed_up_menus.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/jumps.h"
#include "game/common/player/game_setting_manager.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(CityBuildSpriteWorldPos, Fields(AssetName, WorldPos));
R47_COMPONENT(CityBuildBase, Component, Fields(isSmallUpgradeEffect, CityBuildSpriteWorldPos),
              Optional(lock_go));

namespace {

using Sound = AC_Audio::Items;

// May be empty, so callers test it before use; without a city UI the building still changes its
// state and effects.
Handle<MyCityUIInterface> CityUI() { return MyCityUIInterface::Instance(); }

}  // namespace

// Takes what stands before the first underscore, so "102_7_Farm" gives 102. A name with no
// underscore is parsed whole, since substr then runs to the end, and one that does not start with
// a number gives none.
std::optional<int> CityBuildBase::LandIdOfName(std::string_view name) {
    return TryParseInt(name.substr(0, name.find('_')));
}

// Leaves the building looking locked, with both effects off, until Start has an id to look its
// data up by.
void CityBuildBase::Awake() {
    spriteRenderer = node()->GetComponent<SpriteRenderer>();
    state = CityBuildBaseState::Lock;
    if (lock_go) {
        lock_go->SetActive(true);
    }
    col = node()->GetComponent<BoxCollider>();
    idleEffect = node()->FindDescendant("IdleEffect");
    ShowEffect(CityBuildBaseState::Lock);
}

// `landId` must be set before Refresh, which finds the building by it. Where the name holds no id,
// the building is neither refreshed nor entered in the scene manager's dictionary.
void CityBuildBase::Start() {
    const std::optional<int> parsed = LandIdOfName(node()->name);
    if (!parsed) {
        Log::Error("CityBuildBase {0} format error (他在场景里要保持为隐藏状态)", node()->name);
        return;
    }
    landId = *parsed;
    Refresh();
    if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
        scene->AddCityBuildDic(landId, this);
    }
}

void CityBuildBase::OnEnable() {
    if (const Handle<BuildingManager> manager = FindManager<BuildingManager>()) {
        Listen(manager->OnBuildingDataChanged, &CityBuildBase::CheckRefresh);
    }
}

// Acts only on a change reported with id 0, and a plot that had no building at its last refresh
// ignores even that.
void CityBuildBase::CheckRefresh(int changedLandId) {
    if (changedLandId == 0 && cityBuilding) {
        Refresh();
    }
}

// A press arms the click and a drag disarms it, so sliding the city with a finger that came down
// on a building does not count as a tap on it.
void CityBuildBase::OnPointerDown(const PointerEvent&) { isCanClick = true; }

void CityBuildBase::OnDrag(const PointerEvent& event) {
    if (event.dragging) {
        isCanClick = false;
    }
}

void CityBuildBase::OnPointerClick(const PointerEvent&) {
    if (!isCanClick || !cityBuilding) {
        return;
    }
    std::string reason;
    // A locked building answers with the reason it is locked, and neither OnBuildingClick nor the
    // ring is reached.
    if (!Manager<BuildingManager>().IsUnlock(cityBuilding->buildingData->buildingType, reason)) {
        UIUtils::SimpleTips(reason, 0.6F, 1.2F);
        return;
    }
    OnBuildingClick();
    const Ref<BuildingConfigDefine> row = cityBuilding->StaticData();
    // A row whose single function is 0 has nothing to put on a ring, so the tap acts at once. A
    // building without a row falls through to the ring.
    if (row && row->function.Count() == 1 && row->function.First() == 0) {
        BuildingClick();
    } else if (const Handle<MyCityUIInterface> ui = CityUI()) {
        ui->ShowTipMenu(this);
    }
}

void CityBuildBase::Locking() {
    state = CityBuildBaseState::Lock;
    if (lock_go) {
        lock_go->SetActive(true);
    }
    if (const Handle<MyCityUIInterface> ui = CityUI()) {
        ui->ShowBuildName(this);
    }
}

void CityBuildBase::Unlocking() {
    if (lock_go) {
        lock_go->SetActive(false);
    }
}

// Undoes what ShowBusy put up: the bar goes and the name comes back.
void CityBuildBase::Idling() {
    state = CityBuildBaseState::Idling;
    if (const Handle<MyCityUIInterface> ui = CityUI()) {
        ui->HideUpGrading(this);
        ui->ShowBuildName(this);
    }
    ShowEffect(CityBuildBaseState::Idling);
}

// The bar takes the place of the name, so the name is hidden only when there is a bar to show.
// With no `progress`, as when `behavior_Working` is unset, the tips stay as they were, while the
// state and effects still change.
void CityBuildBase::ShowBusy(CityBuildBaseState busy, const Ref<ITipProgressBehavior>& progress,
                             bool upgrade) {
    state = busy;
    const Handle<MyCityUIInterface> ui = CityUI();
    if (progress && ui) {
        ui->ShowProgress(this, progress, upgrade);
        ui->HideBuildName(this);
    }
    ShowEffect(busy);
}

void CityBuildBase::Working() { ShowBusy(CityBuildBaseState::Workinging, behavior_Working, false); }

void CityBuildBase::Upleveling() {
    ShowBusy(CityBuildBaseState::UpLeveling, behavior_UpGrade, true);
}

// The order matters: the progress behaviour must exist before Upleveling hands it on, and the
// sprite must be set before the collider is measured from it. Where the plot has no building,
// everything but `cityBuilding` is left as it was.
void CityBuildBase::Refresh() {
    cityBuilding = Manager<BuildingManager>().GetBuildingDataByLandId(landId);
    if (!cityBuilding) {
        return;
    }
    const Ref<wire::BuildingData>& data = cityBuilding->buildingData;
    const Ref<BuildingConfigDefine> row = cityBuilding->StaticData();
    // The new name still starts with the plot id and an underscore, so LandIdOfName reads the same
    // id from it.
    node()->name = Format("{0}_{1}_{2}", landId, data->buildingType,
                          row ? LanguageManager::ToLanguage(row->nameId) : "");
    SetTipProgressBehavior();
    if (row) {
        if (const auto icon = UIUtils::GetBuildingIcon(data)) {
            if (spriteRenderer) {
                spriteRenderer->sprite = icon->sprite;
                spriteRenderer->sortingOrder = 2;
            }
            LoadWorldPosByAssetName(icon->assetName);
        }
    }
    if (!col) {
        col = node()->AddComponent<BoxCollider>();
    }
    // The tap area follows the picture, which may change with the building's data. Without a
    // sprite the collider keeps its former size.
    if (spriteRenderer && spriteRenderer->sprite) {
        const Rect bounds = spriteRenderer->LocalBounds();
        col->center = Vector3(bounds.Center(), 0);
        col->size = Vector3(bounds.Size(), 0.1F);
    }
    // A locked building stops here, whatever state its data reports, so its lock is not taken off
    // by the states below.
    if (!Manager<BuildingManager>().IsUnlock(data->buildingType)) {
        Locking();
        return;
    }
    Unlocking();
    switch (cityBuilding->buildingState) {
    case wire::BuildingState::BdstIdle:
    case wire::BuildingState::BdstWarn:
        Idling();
        break;
    case wire::BuildingState::BdstUpgrade:
        Upleveling();
        break;
    // Any state other than idle, warning or upgrading counts as work in progress.
    default:
        Working();
        break;
    }
}

// Made once and kept, so repeated refreshes hand the bar the same behaviour.
void CityBuildBase::SetTipProgressBehavior() {
    if (!behavior_UpGrade) {
        behavior_UpGrade = New<TipProgressUpGrading>(this);
    }
}

void CityBuildBase::BuildingClick() { UIUtils::SimpleTips(Localized(Texts::NothingToDoHere)); }

void CityBuildBase::FunctionBtnClick_1() {
    AudioManagerExtension::PlaySound(Sound::tips_tanchu);
    Jumps::Open("OpenBuildingDetailWindow",
                {.texts = {ToString(landId)}, .record = Handle<CityBuildBase>(this)});
}

// Needs `cityBuilding`, which OnPointerClick checks before it opens the ring. The top level is
// tested first; below it, the button opens the upgrade window, or the speed-up window if an
// upgrade is already among the building's states.
void CityBuildBase::FunctionBtnClick_2() {
    if (cityBuilding->IsMaxLevel()) {
        UIUtils::SimpleTips(Localized(Texts::BuildingAtTopLevel));
        return;
    }
    if (!cityBuilding->GetAllStates().Contains(wire::BuildingState::BdstUpgrade)) {
        Jumps::Open("OpenBuildingLevelUpWindow", {.texts = {"PopUp"}, .record = cityBuilding});
        return;
    }
    OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(this));
}

// Buttons count from 0 and the functions from 1, so index 1 runs FunctionBtnClick_2. An index
// outside 0 to 4 runs nothing, but the ring closes all the same.
void CityBuildBase::ClickTipMenuBtn(int btnIndex) {
    switch (btnIndex) {
    case 0:
        FunctionBtnClick_1();
        break;
    case 1:
        FunctionBtnClick_2();
        break;
    case 2:
        FunctionBtnClick_3();
        break;
    case 3:
        FunctionBtnClick_4();
        break;
    case 4:
        FunctionBtnClick_5();
        break;
    default:
        break;
    }
    if (const Handle<MyCityUIInterface> ui = CityUI()) {
        ui->HideTipMenu();
    }
}

void CityBuildBase::ShowEffect(CityBuildBaseState shown) {
    // Either effect may be missing: the upgrade one until the first upgrade, the idle one where no
    // descendant bears its name.
    const auto setActive = [](const Handle<Node>& effect, bool active) {
        if (effect) {
            effect->SetActive(active);
        }
    };
    switch (shown) {
    case CityBuildBaseState::Idling:
        setActive(upGradeEffect, false);
        setActive(idleEffect, true);
        break;
    case CityBuildBaseState::UpLeveling:
        // Loaded at the first upgrade, then only switched on and off. Its offset is applied just
        // this once, so a later move of the effect lasts; if loading fails, the next upgrade tries
        // again.
        if (upGradeEffect) {
            upGradeEffect->SetActive(true);
        } else {
            using enum AC_CityBuild::Items;
            upGradeEffect = AC_CityBuild::GetAsset<Node>(
                isSmallUpgradeEffect ? UpGradeEffect_small : UpGradeEffect, node());
            if (upGradeEffect) {
                upGradeEffect->SetLocalPosition(
                    CityBuildOffsetConfigs::GetCityBuildOffsetByUniqueId(landId)
                        ->UpGradeStateOffset);
            }
        }
        setActive(idleEffect, false);
        break;
    case CityBuildBaseState::Lock:
    case CityBuildBaseState::Workinging:
        setActive(upGradeEffect, false);
        setActive(idleEffect, false);
        break;
    }
}

// Three languages have an effect of their own; the others take the one named in the building's
// row. An empty name, or one the container does not hold, ends the task after the sound. Otherwise
// the effect plays at the building's origin for two seconds and is destroyed.
Task<> CityBuildBase::ShowUpLevelEffect() {
    AudioManagerExtension::PlaySound(Sound::jianzhu_shengji_chenggong);
    std::string effectName;
    switch (GameSettingManager::GetInstance().Languange()) {
    case 1:
        effectName = "jianzhushengji_xiao_1";
        break;
    case 4:
        effectName = "jianzhushengji_xiao_4";
        break;
    case 5:
        effectName = "jianzhushengji_xiao__5";
        break;
    default:
        if (cityBuilding && cityBuilding->StaticData()) {
            effectName = cityBuilding->StaticData()->upLevelEffect;
        }
        break;
    }
    if (effectName.empty() || !AC_UI::Container()->IsInContainer(effectName)) {
        co_return;
    }
    const Handle<Node> effect = co_await AC_UI::GetAssetAsyncFromUI<Node>(effectName, node());
    if (!effect) {
        co_return;
    }
    effect->SetLocalPosition({});
    co_await Wait::Seconds(2, this);
    Destroy(effect);
}

// The tips are taken down and the empty plot shown again while this building and its `landId`
// still exist; destroying the node comes last.
void CityBuildBase::RemoveBuilding() {
    if (const Handle<MyCityUIInterface> ui = CityUI()) {
        ui->HideBuildName(this);
        ui->HideUpGrading(this);
    }
    if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
        if (const Handle<CitySpace> land = scene->GetCitySpace(landId)) {
            land->node()->SetActive(true);
        }
    }
    Manager<BuildingManager>().RemoveBuilding(landId);
    Destroy(node());
}

// The first entry with this name wins. A picture with no entry leaves the building where it
// stands.
void CityBuildBase::LoadWorldPosByAssetName(std::string_view assetName) {
    for (const auto& place : CityBuildSpriteWorldPos) {
        if (place.AssetName == assetName) {
            node()->SetPosition(place.WorldPos);
            return;
        }
    }
}

// Saves where the upgrade effect stands now, under the same plot id that ShowEffect looks its
// offset up by. Does nothing without a modifier, or before the effect has been loaded.
void CityBuildBase::SetUpGradeStateOffset() {
    if (const Ref<ICityBuildOffsetConfigModifier> modifier = CityBuildOffsetConfigs::Modifier();
        modifier && upGradeEffect) {
        modifier->SaveUpGradeStateOffset(landId, upGradeEffect->LocalPosition());
    }
}

// Chosen by plot, not by building type: 103 and 105 share a sound, and plots not listed get the
// common one.
void CityBuildBase::AudioEffect() {
    using enum AC_Audio::Items;
    switch (landId) {
    case 102:
        AudioManagerExtension::PlaySound(bingyin_qi);
        break;
    case 103:
    case 105:
        AudioManagerExtension::PlaySound(bingyin_bu);
        break;
    case 104:
        AudioManagerExtension::PlaySound(bingyin_qiang);
        break;
    case 123:
        AudioManagerExtension::PlaySound(tiejiang_dianji);
        break;
    default:
        AudioManagerExtension::PlaySound(dianji);
        break;
    }
}

}  // namespace r47
