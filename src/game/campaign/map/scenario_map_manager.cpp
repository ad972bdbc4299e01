/*
 * Keeps one loaded map in step with the fight data and sends the player's move orders.
 * LoadScenario makes the map and subscribes to changes, InitScenarioMap then adds the parts,
 * collects the cities and replays the stored events and camps, and UnloadScenario undoes both. In
 * between, a change finds its city through FindCity or its march through Path. Changes can arrive
 * after the load but before the parts are built, so the handlers test Path and Menu before using
 * them.
 */
#include "game/campaign/map/scenario_map_manager.h"

#include "app/game_document.h"
#include "base/log.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/node.h"
#include "game/campaign/map/image_drag_ctrl.h"
#include "game/campaign/map/scenario_map_path.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/campaign/scenario_battle_manager.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// The parts over the map, each drawn above the ones before it and above the cities.
template <class Part>
Handle<Part> AddPart(const Handle<Node>& map, AC_UI::Items item, std::string name) {
    const Handle<Node> made = AC_UI::GetAsset<Node>(item, map);
    // A missing template throws here, so InitScenarioMap stops at that part and makes none of the
    // later ones.
    if (!made) {
        throw Error(Format("The scenario map's part {0} is missing", AC_UI::ToStringQuick(item)));
    }
    made->name = std::move(name);
    made->SetLocalScale(1);
    made->SetAsLastSibling();
    return made->GetComponent<Part>();
}

// The order type is 0 from GotoCity, 1 from ContinueToAttack and 2 from BackToCity. Without a
// scenario manager the order is dropped silently.
void Send(List<int> armies, int cityId, int type) {
    if (ScenarioBattleManager* manager = ScenarioMapManager::BattleManager()) {
        // The server's army pushes show what came of it.
        manager->Send_CS_PlotFightMove(std::move(armies), cityId, type);
    }
}

}  // namespace

ScenarioMapManager& ScenarioMapManager::Instance() { return AppState<ScenarioMapManager>(); }

ScenarioBattleManager* ScenarioMapManager::BattleManager() {
    return FindManager<ScenarioBattleManager>().Get();
}

// The data belongs to the manager, so callers fetch the pointer anew for each update instead of
// keeping it.
PlotFightClientData* ScenarioMapManager::FightData() {
    ScenarioBattleManager* manager = BattleManager();
    return manager ? &manager->fightData() : nullptr;
}

void ScenarioMapManager::LoadScenario(const std::string& scenarioName, const Handle<Node>& mapRoot,
                                      const Handle<BackgroundDrag>& dragImage) {
    // Only one map is held at a time. Unloading the old one also records its view for
    // ViewGotoLeftPosition.
    if (Scenario) {
        UnloadScenario();
    }
    const Handle<Node> map = AC_UI::IsIn_AC_UI(scenarioName)
                                 ? AC_UI::GetAssetFromUI<Node>(scenarioName, mapRoot)
                                 : Handle<Node>();
    // The throw comes before Scenario, the drag surface and the listeners are set, so a failed
    // load leaves the manager unloaded.
    if (!map) {
        throw Error(Format("The scenario map {0} is missing", scenarioName));
    }
    map->SetLocalScale(1);
    Scenario = map;
    // Must be set before AddRegister, which listens for taps only if it finds a drag surface here.
    dragImage_ = dragImage;
    AddRegister();
}

void ScenarioMapManager::InitScenarioMap() {
    if (!Scenario) {
        return;
    }
    // The order of these four calls is the drawing order, since each part becomes the last child:
    // marches lowest, then labels, effects and the menu on top.
    Path = AddPart<ScenarioMapPathCtrl>(Scenario, AC_UI::Items::ScenarioPathCtrl, "<ScenarioPath>");
    ArmyUI =
        AddPart<ScenarioArmyUICtrl>(Scenario, AC_UI::Items::ScenarioArmyUICtrl, "<ScenarioArmyUI>");
    Effect =
        AddPart<ScenarioMapEffect>(Scenario, AC_UI::Items::ScenarioMapEffect, "<ScenarioEffect>");
    Menu = AddPart<ScenarioMapMenu>(Scenario, AC_UI::Items::ScenarioMenu, "<ScenarioMenu>");
    DragCtrl = Scenario->GetComponent<ImageDragCtrl>();
    if (DragCtrl) {
        DragCtrl->dragImage = dragImage_;
        DragCtrl->AddListener();
    }
    Path->Init();
    Path->InitPathArrow();
    ArmyUI->Init();
    Menu->HideCityMenu();
    Menu->HideOtherMenu();
    Effect->Init();
    // The cities must be collected before the two calls below, which look them up in MapCities;
    // with an empty list each stored event and camp would be logged as an error.
    GetAllCity();
    UpdateAllScenarioEvent();
    UpdateAllCityGroup();
}

void ScenarioMapManager::UnloadScenario() {
    // The marches leave without arriving, and take their sounds along.
    if (Path) {
        // Done while the map and its parts still exist, because each killed march hands its
        // soldiers and label back to their pools.
        Path->RecyleAllPath();
    }
    // Read before DragCtrl is cleared. It is the position the view was heading for, and becomes
    // empty if the map had no DragCtrl.
    leftView_ = DragCtrl ? std::optional(DragCtrl->targetPos) : std::nullopt;
    Path = nullptr;
    ArmyUI = nullptr;
    Menu = nullptr;
    Effect = nullptr;
    DragCtrl = nullptr;
    MapCities.Clear();
    selectCity = nullptr;
    idleArmy.Clear();
    if (Scenario) {
        Destroy(Scenario);
    }
    Scenario = nullptr;
    RemoveRegister();
    dragImage_ = nullptr;
}

void ScenarioMapManager::AddRegister() {
    // Drops the handlers of an earlier call first, so that registering twice does not run each
    // update twice.
    RemoveRegister();
    listening_ = New<Object>();
    const Handle<Object> owner = listening_;
    // With no manager at this moment only the taps below are listened to; the fight's changes need
    // another AddRegister.
    if (ScenarioBattleManager* manager = BattleManager()) {
        manager->action_AllArmyInfo.Add(owner,
                                        [this](int npcId, int id) { UpdatePath(npcId, id); });
        manager->onCityOccupy.Add(
            owner, [this](const Ref<wire::PlotFightCityInfo>& info) { UpdateCityOccupy(info); });
        manager->onCityChanged.Add(
            owner, [this](const Ref<wire::PlotFightCityInfo>& info) { UpdateCity(info); });
        manager->onCityArmyChanged.Add(owner,
                                       [this](const Ref<wire::PlotfightCityGroupInfo>& info) {
                                           // A missing info is passed on as city 0, which
                                           // UpdateMenuCity ignores.
                                           UpdateMenuCity(info ? info->cityId : 0);
                                       });
        manager->onEventAdded.Add(
            owner, [this](const Ref<wire::PlotFightEventInfo>& info) { AddScenarioEvent(info); });
        manager->onEventRemoved.Add(owner, [this](const Ref<wire::PlotFightEventInfo>& info) {
            RemoveScenarioEvent(info);
        });
        // Nothing more can be sent once the scenario is over: its end shows over a bare map.
        manager->onScenarioEnded.Add(owner, [this] {
            CancelMenu();
            HideCityTarget();
        });
    }
    if (dragImage_) {
        dragImage_->click.Add(owner, [this] { CancelMenu(); });
    }
}

void ScenarioMapManager::RemoveRegister() {
    // Dropping the owner drops every handler that it holds.
    listening_ = nullptr;
}

// The city menu.

void ScenarioMapManager::SelectCity(const Handle<ScenarioMapCity>& city) {
    selectCity = city;
    if (Menu) {
        Menu->ShowCityMenu(city);
    }
}

// Hides the menu but leaves selectCity as it was, so later code must not read a set selectCity as
// an open menu.
void ScenarioMapManager::CancelMenu() {
    if (Menu) {
        Menu->HideCityMenu();
    }
}

void ScenarioMapManager::GotoCity(const List<int>& armyList) {
    // Id 0 stands for no city, as in FindCity, so nothing is sent for it or for an empty list.
    if (selectCity && selectCity->Id() != 0 && armyList.Count() > 0) {
        Send(armyList, selectCity->Id(), 0);
    }
}

// Targeting.

void ScenarioMapManager::ShowCityTarget(int cityId,
                                        const List<Ref<wire::PlotFightArmyInfo>>& armyList,
                                        ScenarioTargetType targetType) {
    // Kept for ContinueToAttack and BackToCity, which send these armies by their indexes.
    idleArmy = armyList;
    List<int> neighbours;
    for (const Ref<PlotFightCityRoadDefine>& road : TabtoyLoader::Config().PlotFightCityRoad) {
        // A road row is read in one direction only: a row from 3 to 7 makes 7 a neighbour of 3,
        // but not 3 a neighbour of 7.
        if (road->cityIdOne == cityId) {
            neighbours.Add(road->cityPosTwo);
        }
    }
    for (const Handle<ScenarioMapCity>& city : MapCities) {
        const bool neighbour = city->define && neighbours.Contains(city->cityId);
        // Cities that are not neighbours are set to None, which also clears marks left by an
        // earlier call for another city.
        city->UpdateTarget(neighbour ? targetType : ScenarioTargetType::None);
    }
    if (Menu) {
        Menu->HideCityMenu();
        Menu->ShowOtherMenu(armyList, FindCity(cityId));
    }
}

void ScenarioMapManager::HideCityTarget() {
    for (const Handle<ScenarioMapCity>& city : MapCities) {
        if (city->define) {
            // Cities go back to Select here, not to the None that ShowCityTarget gives those out
            // of reach. The armies in idleArmy stay stored.
            city->UpdateTarget(ScenarioTargetType::Select);
        }
    }
    if (Menu) {
        Menu->HideOtherMenu();
    }
}

// Every entry must be non-null, as its index is read without a test.
List<int> ScenarioMapManager::IdleIndexes() const {
    return idleArmy.Select(
        [](const Ref<wire::PlotFightArmyInfo>& army) { return army->armyIndex; });
}

void ScenarioMapManager::ContinueToAttack(int targetId) { Send(IdleIndexes(), targetId, 1); }

void ScenarioMapManager::BackToCity(int targetId) { Send(IdleIndexes(), targetId, 2); }

void ScenarioMapManager::SetCityGuideSelect(const List<int>& citiesId, bool flag) {
    for (const Handle<ScenarioMapCity>& city : MapCities) {
        // Cities outside the list keep their mark, so clearing a guide takes the same ids with a
        // false flag.
        if (city->define && citiesId.Contains(city->Id())) {
            city->SetGuideSelect(flag);
        }
    }
}

// The view.

void ScenarioMapManager::ViewGotoCity(int cityId) {
    const Handle<ScenarioMapCity> city = FindCity(cityId);
    if (!city || !DragCtrl) {
        Log::Error("错误的视野跳转CityId:{0}", cityId);
        return;
    }
    // The map moves under the view, so the target is opposite to the city, at half its offset: a
    // city at (400, -200) gives (-200, 100).
    DragCtrl->SetTarget(city->node()->LocalPosition() * -0.5F, false);
}

// Takes the position as the drag target itself, without the sign change and halving of
// ViewGotoCity.
void ScenarioMapManager::ViewGotoPosition(Vector3 position) {
    if (DragCtrl) {
        DragCtrl->SetTarget(position, false);
    }
}

void ScenarioMapManager::ViewGotoLeftPosition() {
    // Has no effect until InitScenarioMap has found the DragCtrl. The stored view is not used up,
    // so the call can be repeated.
    if (DragCtrl && leftView_) {
        DragCtrl->SetTarget(*leftView_, true);
    }
}

// The mirror's changes.

void ScenarioMapManager::UpdatePath(int npcId, int id) {
    PlotFightClientData* data = FightData();
    if (!Path || !data) {
        return;
    }
    const PlotFightClientData::Side side = data->ArmyInfos.GetOr(npcId);
    const Ref<wire::PlotFightArmyInfo> army = side ? side->GetOr(id) : nullptr;
    if (!army) {
        return;
    }
    // A route needs two cities to have a road; with fewer the army is standing, and its march is
    // put at its end and recycled.
    if (army->cityLine.Count() < 2) {
        Path->StopPath(npcId, army->armyIndex);
        return;
    }
    // Both times are in milliseconds and are subtracted before the conversion, so the float holds
    // only the small difference: 90500 - 78000 = 12500, or 12.5 seconds.
    const float time =
        static_cast<float>(army->endTime - UIUtils::ClientTimeMillisecond()) / 1000.0F;
    // A march whose arrival time has passed (a late push, a reload) is over: it has no length to
    // run, and the army stands where its next update puts it.
    if (time <= 0) {
        Path->StopPath(npcId, army->armyIndex);
        return;
    }
    // Kills a march still running for this army before starting the new one, which covers the
    // whole route in the time left. Null comes back when the route yields no points.
    const Handle<ScenarioMapPath> march =
        Path->CreatePath(npcId, army->armyIndex, army->cityLine, time);
    if (!march) {
        return;
    }
    if (ArmyUI) {
        // The march keeps its label so that it can return it to the pool when it arrives or is
        // killed.
        march->armyUI = ArmyUI->CreateArmyUI(army, march->node());
    }
    // Starts the arrows and the sound, which CreatePath does not. Arrows are set one second apart:
    // a march of 12.5 seconds gets them at 1 to 12, twelve in all.
    march->SetPercent(0);
}

void ScenarioMapManager::AddScenarioEvent(const Ref<wire::PlotFightEventInfo>& info) {
    if (!info) {
        return;
    }
    const Handle<ScenarioMapCity> city = FindCity(info->cityId);
    if (!city) {
        Log::Error("初始化事件失败,错误事件ID:{0}      -------详细:{1}", info->eventId,
                   Format("no city {0} on the map", info->cityId));
        return;
    }
    city->AddEvent(info);
    // A city's menu open meanwhile moves off the event that came, where the window lets it.
    if (Menu && selectCity) {
        Menu->MoveTo(selectCity);
    }
}

// Only the city id is used: the city drops its event without comparing event ids.
void ScenarioMapManager::RemoveScenarioEvent(const Ref<wire::PlotFightEventInfo>& info) {
    if (const Handle<ScenarioMapCity> city = info ? FindCity(info->cityId) : nullptr) {
        city->RemoveEvent();
    }
}

void ScenarioMapManager::UpdateCityFight(const Ref<wire::PlotFightCityInfo>& info) {
    // An unknown city is passed over silently here; in UpdateCity the group update that follows
    // logs it.
    if (const Handle<ScenarioMapCity> city = info ? FindCity(info->cityId) : nullptr) {
        city->UpdateFireEffect(info->fight);
    }
}

void ScenarioMapManager::UpdateCityOccupy(const Ref<wire::PlotFightCityInfo>& info) {
    const PlotFightClientData* data = FightData();
    // The effect is shown only for cities taken by the player's own group.
    if (!info || !data || info->group != data->playerGroup) {
        return;
    }
    if (const Handle<ScenarioMapCity> city = FindCity(info->cityId)) {
        city->UpdateOccupyEffect();
    }
}

void ScenarioMapManager::UpdateCityGroup(const Ref<wire::PlotFightCityInfo>& info) {
    if (!info) {
        return;
    }
    const Handle<ScenarioMapCity> city = FindCity(info->cityId);
    if (!city) {
        Log::Error("阵营刷新错误 CityId:{0}   ----------详情:{1}", info->cityId,
                   "no such city on the map");
        return;
    }
    city->UpdateGroupFlag(info->group);
}

void ScenarioMapManager::UpdateCity(const Ref<wire::PlotFightCityInfo>& info) {
    UpdateCityFight(info);
    UpdateCityGroup(info);
    UpdateMenuCity(info ? info->cityId : 0);
}

void ScenarioMapManager::UpdateMenuCity(int cityId) {
    // The test for 0 keeps a missing info from matching a selected city whose own id is 0.
    if (Menu && selectCity && selectCity->Id() == cityId && cityId != 0) {
        Menu->UpdateCity(selectCity);
    }
}

// The build.

void ScenarioMapManager::GetAllCity() {
    // Cleared first so that a second call does not list the cities twice.
    MapCities.Clear();
    const Handle<Node> cities = Scenario ? Scenario->Find("Cities") : nullptr;
    if (!cities) {
        return;
    }
    // Only active nodes are searched, so a city switched off at this moment stays unknown to
    // FindCity until the list is built again.
    for (const Handle<Node>& node : cities->Subtree(Search::Active)) {
        if (const Handle<ScenarioMapCity> city = node->GetComponent<ScenarioMapCity>()) {
            MapCities.Add(city);
        }
    }
}

void ScenarioMapManager::UpdateAllScenarioEvent() {
    if (const PlotFightClientData* data = FightData()) {
        for (const Ref<wire::PlotFightEventInfo>& info : data->EventInfos.Values()) {
            // Stored events take the same way as pushed ones, with the same check for unknown
            // cities.
            AddScenarioEvent(info);
        }
    }
}

void ScenarioMapManager::UpdateAllCityGroup() {
    if (const PlotFightClientData* data = FightData()) {
        for (const Ref<wire::PlotFightCityInfo>& info : data->CityInfos.Values()) {
            UpdateCityGroup(info);
        }
    }
}

Handle<ScenarioMapCity> ScenarioMapManager::FindCity(int cityId) const {
    if (cityId == 0) {
        return nullptr;
    }
    for (const Handle<ScenarioMapCity>& city : MapCities) {
        // The handle is tested too, so an entry whose city is gone is skipped. The first city with
        // the id wins.
        if (city && city->Id() == cityId) {
            return city;
        }
    }
    return nullptr;
}

}  // namespace r47
