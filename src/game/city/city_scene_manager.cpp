/*
 * Builds the city when its scene starts and keeps it in step with the player's data afterwards.
 * Awake publishes the instance, gathers the active lands and subscribes to signals, manager events
 * and questions from other code; Start then fills the scene in a fixed order. Two maps carry the
 * state: citySpaceDic finds a land by its id, and cityBuildDic finds the view of the building on
 * it. Later signals carry just a land id, and the handlers look up the current record and either
 * refresh the view in the map or have a building created.
 */
#include "game/common/faces/city/city_scene_manager.h"

#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "game/city/city_space.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/train_soldier_generator.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/facts.h"
#include "game/common/jumps.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/server_connector.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(CitySceneManager, Component,
              Fields(mCityCamera, go_CitySpaceParent, buildingSpaceLocks),
              Optional(BuildDetailCamera, bubing, qiangbing, gongbing, qibing, fastHorseList,
                       guideBuidLock));

namespace {

Handle<CitySceneManager>& TheInstance() { return AppState<Handle<CitySceneManager>>(); }

}  // namespace

Handle<CitySceneManager> CitySceneManager::Instance() { return TheInstance(); }

// Turns a head count into the index of the last figure to show: 0 gives -1, 5000 gives 0, 5001
// gives 1, 20000 still gives 1 and 20001 gives 2. The -1 matters to SetDrillGround, where it hides
// the whole group.
int CitySceneManager::CheckSoldierNum(int count) {
    constexpr int FirstGroup = 5000;
    constexpr int SecondGroup = 20000;
    if (count <= 0) {
        return -1;
    }
    return count <= FirstGroup ? 0 : count <= SecondGroup ? 1 : 2;
}

void CitySceneManager::Awake() {
    TheInstance() = this;
    citySpaces.Clear();
    if (go_CitySpaceParent) {
        // Lands that are inactive at this moment are not collected, so they get no entry in
        // citySpaceDic and the lookups by land id return null for them.
        citySpaces = go_CitySpaceParent->GetComponentsInChildren<CitySpace>(Search::Active);
    }
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        soldiers->idleEvent.Add(this, &CitySceneManager::HaveTimeOffSoldier);
    }
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(this,
                                                                 &CitySceneManager::ServerState);
    if (const Handle<GuideManager> guide = FindManager<GuideManager>()) {
        guide->OnMustGuideChange.Add(this, &CitySceneManager::OnGuideBuildChange);
    }
    signals::soldiersTrained.Listen({this, &CitySceneManager::GenerateTrainSoldier});
    facts::buildingDetailCamera.Answer({this, [this] {
                                            return BuildDetailCamera
                                                       ? BuildDetailCamera->GetComponent<Camera>()
                                                       : nullptr;
                                        }});
    facts::buildingOfView.Answer({this, [](const Handle<CityBuildBase>& view) {
                                      return view ? view->cityBuilding : nullptr;
                                  }});
    // An empty answer means that no building view is known for the land. A view without a collider
    // still answers with its position and leaves the box unset.
    facts::buildingPlace.Answer(
        {this, [this](int landId) -> std::optional<facts::BuildingPlace> {
             const Handle<CityBuildBase> view = cityBuildDic.GetOr(landId);
             if (!view) {
                 return std::nullopt;
             }
             facts::BuildingPlace place{.position = view->node()->Position()};
             if (view->col) {
                 // The collider's centre and size are in the node's own units, so both are scaled
                 // to world size: a size of 2 under a scale of 0.5 gives 1. The centre stays an
                 // offset from the node's position.
                 const Vector3 scale = view->node()->LossyScale();
                 place.box = std::make_pair(view->col->center * scale, view->col->size * scale);
             }
             return place;
         }});
    signals::buildingRemoved.Listen({this, [this](int landId) { cityBuildDic.Remove(landId); }});
    signals::landChanged.Listen({this, [this](int landId) {
                                     if (const Ref<wire::LandData> land =
                                             Manager<BuildingManager>().GetLandDataById(landId)) {
                                         UpdateOneLandSpace(land);
                                     }
                                 }});
    signals::buildingChanged.Listen(
        {this, [this](int landId) {
             if (const Ref<CityBuilding> building =
                     Manager<BuildingManager>().CityBuildingDic.GetOr(landId)) {
                 UpdateOneBuild(building);
             }
         }});
    signals::upgradeEnded.Listen({this, [this](int landId) {
                                      // The locks come first because the new level may meet the
                                      // conditions of other lands and buildings; the effect then
                                      // plays on the view as it stands after that pass.
                                      AllBuildCheckUnlock();
                                      if (const Handle<CityBuildBase> view =
                                              GetCityBuildBase(landId)) {
                                          view->ShowUpLevelEffect();
                                      }
                                  }});
}

// The order matters. The interface comes first because lands and clouds hang their lock tips on it
// and skip them when it is absent. SetLand fills citySpaceDic, without which SetBuilding would
// find no land to build on.
void CitySceneManager::Start() {
    SetUI();
    SetLand();
    SetBuildingSpace();
    SetBuilding();
    SetDrillGround();
    // The guide's event reports later changes only, so the present state is read once here. The
    // argument is ignored.
    OnGuideBuildChange(0);
}

void CitySceneManager::OnDestroy() {
    // Another manager may have registered itself in the meantime; its entry must survive the end
    // of this one.
    if (TheInstance().Get() == this) {
        TheInstance() = nullptr;
    }
}

void CitySceneManager::SetUI() {
    const Handle<Node> layer = AC_UI::GetAsset<Node>(AC_UI::Items::MyCityUIInterface);
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance(); root && layer) {
        root->PutInFrontUI(layer);
    }
    Jumps::Open("OpenMainCityWindow");
}

void CitySceneManager::SetLand() {
    for (const Handle<CitySpace>& land : citySpaces) {
        land->Init();
        // With a duplicate id the first land keeps the entry. The later one has still been
        // initialised, but lookups by id won't reach it.
        if (!citySpaceDic.ContainsKey(land->id)) {
            citySpaceDic.Add(land->id, land);
            land->node()->name = std::to_string(land->id);
        }
    }
}

void CitySceneManager::SetBuildingSpace() {
    // All blocks get their lock tip first, and the open ones then lose it again along with their
    // cloud. A block that is absent from the manager's list therefore stays closed.
    for (const Handle<BuildingLock>& lock : buildingSpaceLocks) {
        lock->SetLock();
    }
    const List<int> open = Manager<BuildingManager>().GetBuildingSpaceDatas();
    for (const Handle<BuildingLock>& lock : buildingSpaceLocks) {
        if (open.Contains(lock->spaceId)) {
            lock->SetUnlock();
        }
    }
}

// Creates the buildings that the player already has. Lands with a view are passed over, so a
// second call doesn't build twice, and a building whose land is unknown is skipped. The new view
// isn't entered in cityBuildDic here; AddCityBuildDic does that.
void CitySceneManager::SetBuilding() {
    BuildingManager& buildings = Manager<BuildingManager>();
    for (const auto& [landId, building] : buildings.CityBuildingDic) {
        const Handle<CitySpace> land = citySpaceDic.GetOr(building->buildingData->id);
        if (land && !cityBuildDic.ContainsKey(landId)) {
            buildings.CreateBuilding(landId, building->buildingData->buildingType, land->node());
        }
    }
}

void CitySceneManager::SetDrillGround() {
    // The order of the groups is the order of the soldier types: type 1 is bubing and type 4 is
    // qibing, so a change here must keep the two matched.
    const List<Handle<Node>>* groups[] = {&bubing, &qiangbing, &gongbing, &qibing};
    const Handle<SoldierManager> soldiers = FindManager<SoldierManager>();
    const List<Ref<Soldier>> idle = soldiers ? soldiers->GetIdleSoldier() : List<Ref<Soldier>>();
    for (int type = 1; type <= 4; ++type) {
        const Ref<Soldier> first = idle.Find([&](const Ref<Soldier>& soldier) {
            return soldier->staticData() && soldier->staticData()->type == type;
        });
        // The first idle entry of the type sets the tier, and a type with no idle soldiers counts
        // as 0. With 12000 soldiers the tier is 1, so figures 0 and 1 stand on the ground and
        // figure 2 is hidden.
        const int tier = CheckSoldierNum(first ? first->num : 0);
        const List<Handle<Node>>* figures = groups[type - 1];
        for (int i = 0; i < figures->Count(); ++i) {
            if ((*figures)[i]) {
                (*figures)[i]->SetActive(tier >= i);
            }
        }
    }
}

// The list in the event isn't used; SetDrillGround asks the manager for the idle soldiers again,
// so every path to it works from the same source.
void CitySceneManager::HaveTimeOffSoldier(const List<Ref<Soldier>>&) { SetDrillGround(); }

// The method hides the enum of the same name, so the parameter type needs the word enum. Before ::
// the lookup passes over functions, which is why the body can do without it.
void CitySceneManager::ServerState(enum ServerState state) {
    if (state == ServerState::Verified) {
        SetDrillGround();
    }
}

// A land id other than 0 is looked up directly, and ignoreDiactive has no effect on it. An id of 0
// asks for the land with the lowest id; with ignoreDiactive, lands whose node or unlockGo is
// inactive don't count. Of lands 3, 7 and 9 with 3 switched off, that gives 7. The result is null
// when nothing fits.
Handle<CitySpace> CitySceneManager::GetCitySpace(int landId, bool ignoreDiactive) const {
    if (landId != 0) {
        return citySpaceDic.GetOr(landId);
    }
    Handle<CitySpace> lowest;
    for (const auto& [id, land] : citySpaceDic) {
        if (!land) {
            continue;
        }
        if (ignoreDiactive &&
            (!land->node()->ActiveSelf() || !land->unlockGo || !land->unlockGo->ActiveSelf())) {
            continue;
        }
        if (!lowest || id < lowest->id) {
            lowest = land;
        }
    }
    return lowest;
}

Handle<CityBuildBase> CitySceneManager::GetCityBuildBase(int landId) const {
    return cityBuildDic.GetOr(landId);
}

// Searches by the id of the building's static row, whereas GetCityBuildBaseByLandId compares the
// id in the player's building record. Both walk the map and return null when no view matches.
Handle<CityBuildBase> CitySceneManager::GetCityBuildBaseById(int id) const {
    for (const auto& [landId, view] : cityBuildDic) {
        if (view && view->cityBuilding && view->cityBuilding->StaticData() &&
            view->cityBuilding->StaticData()->id == id) {
            return view;
        }
    }
    return nullptr;
}

Handle<CityBuildBase> CitySceneManager::GetCityBuildBaseByLandId(int id) const {
    for (const auto& [landId, view] : cityBuildDic) {
        if (view && view->cityBuilding && view->cityBuilding->buildingData->id == id) {
            return view;
        }
    }
    return nullptr;
}

void CitySceneManager::AddCityBuildDic(int landId, const Handle<CityBuildBase>& view) {
    // Replaces an earlier view of the same land, so the map holds one view per land.
    cityBuildDic.Set(landId, view);
}

void CitySceneManager::UpdateOneBuild(const Ref<CityBuilding>& data) {
    const int landId = data->buildingData->id;
    if (const Handle<CityBuildBase> view = cityBuildDic.GetOr(landId)) {
        // A known building whose type has become None has been taken down. For a land without a
        // view the same type means that there is nothing to create.
        if (data->buildingData->buildingType == BuildingType::None) {
            view->RemoveBuilding();
        } else {
            view->Refresh();
        }
        return;
    }
    const Handle<CitySpace> land = citySpaceDic.GetOr(landId);
    if (!land || data->buildingData->buildingType == BuildingType::None) {
        return;
    }
    const Handle<Node> building = Manager<BuildingManager>().CreateBuilding(
        landId, data->buildingData->buildingType, land->node());
    if (building) {
        // The build effect belongs to buildings that appear while the city is running; SetBuilding
        // creates the existing ones without it.
        AC_UI::GetAsset<Node>(AC_UI::Items::jianzhu_build, building);
    }
}

void CitySceneManager::UpdateOneLandSpace(const Ref<wire::LandData>& data) {
    if (const Handle<CitySpace> land = citySpaceDic.GetOr(data->id)) {
        // Only the id of the passed record is used: Init fetches the record from BuildingManager,
        // which must already hold the new one.
        land->Init();
    }
}

void CitySceneManager::AllBuildCheckUnlock() {
    // Any land may depend on the building that was just upgraded, so all are evaluated again.
    // Buildings are refreshed only while their lock is showing.
    for (const auto& [id, land] : citySpaceDic) {
        if (land) {
            land->Init();
        }
    }
    for (const auto& [landId, view] : cityBuildDic) {
        if (view && view->lock_go && view->lock_go->ActiveSelf()) {
            view->Refresh();
        }
    }
}

void CitySceneManager::HideTipMenu() {
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideTipMenu();
    }
}

void CitySceneManager::GenerateTrainSoldier(int pos, int soldierId) {
    // Without a generator at this position or a row for the soldier, nothing is generated. The
    // model is the row's battle model with "_low" added.
    const Handle<TrainSoldierGenerator> generator =
        node()->GetComponentsInChildren<TrainSoldierGenerator>().Find(
            [pos](const Handle<TrainSoldierGenerator>& entry) { return entry->posId == pos; });
    const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine(soldierId);
    if (generator && row) {
        generator->Generate(row->battleModel + "_low");
    }
}

void CitySceneManager::ShowCity(bool shown) {
    if (mCityCamera) {
        mCityCamera->SetEnabled(shown);
    }
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        // The interface is made transparent rather than inactive, so its components keep running.
        // Transparency alone would leave unseen buttons catching touches, hence blocksRaycasts
        // goes with it.
        const Handle<CanvasGroup> group = ui->node()->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(shown ? 1 : 0);
        group->blocksRaycasts = shown;
    }
}

void CitySceneManager::SetGuideBuildUnlock() {
    if (guideBuidLock) {
        // Unlock plays the opening with puff and sound. OnGuideBuildChange uses SetUnlock instead,
        // which opens the block quietly, as fits a city that loads with it already open.
        guideBuidLock->Unlock();
    }
}

void CitySceneManager::OnGuideBuildChange(int) {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    if (guideBuidLock && guide && guide->IsGuideBuildUnlock()) {
        guideBuidLock->SetUnlock();
    }
}

}  // namespace r47
