/*
 * Runs the world map scene and carries its traffic with the server. Loading finds the map
 * component, subscribes to its taps and marches, starts the data requests and at last tells
 * listeners; unloading stops the requests and clears the state. Taps set the selected cell or
 * march, which the menu shows, and the spying and card requests can take their target from the
 * selected cell. Request tasks turn the answers into tips, events or a move of the view. A second,
 * two-dimensional map is loaded and drawn to a texture by its own functions, with its own
 * component beside the scene's.
 */
#include "game/world/world_map_control.h"

#include "app/scene_director.h"
#include "catalog/ac_world_map.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/map_render_texture.h"
#include "game/common/world/map/world_map_grid.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/ops/army_speed_up_menu.h"
#include "game/world/windows/world_map_ui_window.h"
#include "game/world/world_managers.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/escort.h"
#include "net/wire/map_operations.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// Texts of the requests' tips.
constexpr int SpyStartedTip = 16001;
constexpr int SpyFailedTip = 16002;

// The relocation's effect: where it stands, and for how long.
constexpr int MigrateEffectBorder = 20;
constexpr float MigrateEffectSeconds = 5;

// The map's scene object, "WorldMap", with its map component.
Handle<WorldMapManager> FindMapManager() {
    return Scenes::FindComponents<WorldMapManager>().Find(
        [](const Handle<WorldMapManager>& map) { return map->node()->name == "WorldMap"; });
}

// How long a load waits for the map's scene object before it fails.
constexpr int MostFramesToWait = 300;

Ref<wire::PlayerData> Profile() { return MapItemData::playerData(); }

void SendToServer(MessageView message) { ServerConnector::SendToGameSvr(message); }

}  // namespace

WorldMapControl& WorldMapControl::Instance() { return AppState<WorldMapControl>(); }

// The menu is kept as a bare pointer beside a handle to its owner, so the owner passed here must
// be the object that the menu lives with.
void WorldMapControl::SetMenu(Handle<Object> owner, WorldMapSelectionMenu& menu) {
    menuOwner_ = std::move(owner);
    menu_ = &menu;
}

void WorldMapControl::Follow(WorldMapGrid& grid, WorldMapArmyItinerary& marches) {
    // Each subscription below hangs on this owner. Replacing it lets go of the previous ones, so a
    // second load does not make one tap count twice.
    followOwner_ = New<Object>();
    const Handle<Object> owner(followOwner_);
    grid.OnItemTapped.Add(owner, [this](WorldMapItem& item) { SetOldSelectItem(&item); });
    marches.OnTapped.Add(owner, [this](class ArmyItinerary& march) {
        // Clearing the cell comes first because it also cancels the open menu; done after
        // ShowMenu, it would close the menu of the march just tapped.
        SetOldSelectItem(nullptr);
        SelectArmy = &march;
        if (WorldMapSelectionMenu* menu = Menu()) {
            menu->ShowMenu(march);
        }
    });
    marches.OnRedrawn.Add(owner, [this] {
        if (WorldMapSelectionMenu* menu = Menu()) {
            menu->OnClick_CancelSelect();
        }
    });
    marches.OnReleased.Add(owner, [this](class ArmyItinerary& march) {
        if (SelectArmy.Get() == &march) {
            SelectArmy = nullptr;
        }
    });
}

Handle<WorldMapManager> WorldMapControl::MapManager() {
    WorldMapControl& control = Instance();
    // Looked up on first use, and again whenever the kept handle has gone empty.
    if (!control.mapManager_) {
        control.mapManager_ = FindMapManager();
    }
    return control.mapManager_;
}

Handle<WorldMapArmyItinerary> WorldMapControl::ArmyItinerary() {
    const Handle<WorldMapManager> manager = MapManager();
    return manager ? Handle<WorldMapArmyItinerary>(&manager->Marches()) : nullptr;
}

void WorldMapControl::SetOldSelectItem(Handle<WorldMapItem> item) {
    WorldMapSelectionMenu* menu = Menu();
    // While a cell's menu is open, a tap on any cell only closes it. Tap A: A is selected and its
    // menu opens. Tap B: the selection is cleared. Tap B again: B is selected. A null item clears
    // in every case.
    if ((selectItem_ && menu && menu->GetMenuState()) || !item) {
        if (menu) {
            menu->OnClick_CancelSelect();
        }
        selectItem_ = nullptr;
        OnSelectionChanged.Invoke(nullptr);
        return;
    }
    // Set before the menu opens and listeners run, since requests such as SendSpyon take their
    // target from it.
    selectItem_ = item;
    if (menu) {
        menu->OnClick_SelectItem(*item);
    }
    OnSelectionChanged.Invoke(item);
}

Task<> WorldMapControl::EnterWorldMap(int posX, int posY, bool closeWindow) {
    SceneDirector& director = SceneDirector::Instance();
    if (director.IsInWorldMapScene() && closeWindow) {
        Jumps::Open("BackToMainCityWindow");
    } else {
        co_await director.EnterScene(SceneDirector::SceneId::WorldMap, true);
    }
    // Comes after the wait for the scene, as GotoTarget needs the map component and does nothing
    // without it. Cell 0 is valid; a negative number in either place means no move.
    if (posX >= 0 && posY >= 0) {
        GotoTarget(posX, posY);
    }
}

void WorldMapControl::ShowArmySpeedUpMenu(const Ref<wire::SC_GotoWorldArmy>& army) {
    if (army && army->army) {
        ArmySpeedUpMenu::Open(army->army);
    }
}

Task<> WorldMapControl::ExitWorldMap() {
    co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, true);
}

Task<> WorldMapControl::LoadWorldMap() {
    // Searched afresh rather than through MapManager(), which would give back a handle that it
    // still holds.
    mapManager_ = FindMapManager();
    // Another party may set the map component; a map that never comes ends the load.
    for (int frame = 0; !mapManager_ && frame < MostFramesToWait; ++frame) {
        co_await Wait::NextFrame();
        mapManager_ = FindMapManager();
    }
    if (!mapManager_) {
        throw Error("The world map's scene has no map");
    }
    selectItem_ = nullptr;
    SelectArmy = nullptr;
    // Creates followOwner_, to which the next subscription is tied, so this call has to come
    // before it.
    Follow(mapManager_->Grid(), mapManager_->Marches());
    // The heads-up window shows the cell under the view centre.
    mapManager_->OnViewCentre.Add(Handle<Object>(followOwner_), [](const WorldMapIndex& cell) {
        if (const Handle<WorldMapUIWindow> hud =
                UIManager::Instance().FindWindow<WorldMapUIWindow>()) {
            hud->ShowPosition(cell);
        }
    });
    // The map data is loaded before the marches are set up, and the server listener is in place
    // before the requests begin. loaded_ is set before OnMapLoaded goes out, so listeners find the
    // map marked as loaded.
    mapManager_->LoadMapData();
    mapManager_->Marches().Init();
    AddListener();
    mapManager_->EnterWorldMap();
    mapManager_->BeginRequest();
    loaded_ = true;
    OnMapLoaded.Invoke();
}

Task<> WorldMapControl::UnloadWorldMap() {
    // Requests stop before the map is left. When the map component is already gone, only these two
    // calls are skipped; the state below is reset all the same.
    if (const Handle<WorldMapManager> manager = mapManager_) {
        manager->StopRequest();
        manager->LeaveWorldMap();
    }
    RemoveListener();
    selectItem_ = nullptr;
    SelectArmy = nullptr;
    loaded_ = false;
    OnMapUnloaded.Invoke();
    co_return;
}

Task<> WorldMapControl::Load2DMapByName(std::string mapName, Handle<Node> root,
                                        bool openTerrainOnly) {
    WorldMapControl& control = Instance();
    const Handle<Node> map =
        co_await AC_WorldMap::GetAssetAsyncFromWorldMap<Node>("MapTemplate", nullptr, false);
    if (!map) {
        throw Error("The world map container has no MapTemplate");
    }
    // Kept before the checks below, so that Unload2DMap can destroy the map even when one of them
    // throws.
    control.MapObj = map;
    if (root) {
        map->SetParent(root, false);
    }
    // Whatever becomes of the load, the world map keeps its border.
    const MapConfineScope keepBorder;
    const Handle<Node> inner = map->FindDescendant("WorldMap");
    control.map2dManager = inner ? inner->GetComponent<WorldMapManager>() : nullptr;
    if (!control.map2dManager) {
        throw Error("The 2D map has no map component");
    }
    control.map2dManager->openTerrainOnly = openTerrainOnly;
    control.map2dManager->LoadMapData(mapName);
    control.map2dManager->GotoTargetPosition(25, 25);
}

Task<> WorldMapControl::Unload2DMap() {
    WorldMapControl& control = Instance();
    // The texture is cleared while its component still exists, before the map's node is destroyed.
    if (control.map2dManager && control.map2dManager->_mapRender) {
        if (const Handle<MapRenderTexture> output =
                control.map2dManager->_mapRender->GetComponent<MapRenderTexture>()) {
            output->Clear();
        }
    }
    if (control.MapObj) {
        Destroy(control.MapObj);
    }
    co_await Wait::NextFrame();
}

Ref<RenderTexture> WorldMapControl::GetMapTexture(int width, int height) {
    const Handle<WorldMapManager> map = Instance().map2dManager;
    // Gives null as long as no 2D map with a renderer is loaded, so callers have to expect it.
    if (!map || !map->_mapRender) {
        return nullptr;
    }
    const Handle<MapRenderTexture> output = map->_mapRender->GetComponent<MapRenderTexture>();
    return output ? output->GetTexture(width, height) : nullptr;
}

void WorldMapControl::Set2dMapState(bool sign) {
    const Handle<Node> map = Instance().MapObj;
    if (!map) {
        return;
    }
    // A hidden map keeps the picture that it has drawn. A frame may step without drawing, as a
    // minimised client's does, so the picture is drawn once more as the map goes out of sight.
    const Handle<WorldMapManager> manager = Instance().map2dManager;
    // Only the step from shown to hidden draws; a map that is already hidden, or has no camera or
    // texture yet, is not drawn again.
    if (!sign && map->ActiveSelf() && manager && manager->_mapRender) {
        if (const Handle<MapRenderTexture> output =
                manager->_mapRender->GetComponent<MapRenderTexture>();
            output && output->RenderCamera && output->Texture()) {
            output->RenderCamera->Render();
        }
    }
    map->SetActive(sign);
}

void WorldMapControl::AddListener() {
    // Ends the earlier subscription first, so that loading twice does not send the view's cell
    // twice.
    RemoveListener();
    listenOwner_ = New<Object>();
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(
        Handle<Object>(listenOwner_), [this](ServerState state) { OnServerState(state); });
}

// The event is given only a handle to the owner, so letting the owner go ends the subscription.
void WorldMapControl::RemoveListener() { listenOwner_ = nullptr; }

void WorldMapControl::OnServerState(ServerState state) {
    const Handle<WorldMapManager> manager = mapManager_;
    // On each change to Verified the view's cell is sent, so a server that the client has
    // reconnected to learns where the view stands.
    if (state != ServerState::Verified || !manager) {
        return;
    }
    const WorldMapIndex cell = manager->GetCurrentIndex(false);
    SendMapData({.oper = wire::ViewMoveOper::OperMove, .posx = cell.x, .posy = cell.y});
}

void WorldMapControl::ClearSelectionAt(int x, int y) {
    // The selection and its menu go away only when the given cell is the selected one; news of
    // other cells leaves them alone.
    if (selectItem_ && selectItem_->data && selectItem_->data->Index() == WorldMapIndex(x, y)) {
        SetOldSelectItem(nullptr);
    }
}

void WorldMapControl::CancelMarchMenu(const wire::SC_PushArmyOne& march) {
    // A march is told by role and army id together, as either one alone could match another march.
    if (SelectArmy && SelectArmy->armyData && SelectArmy->armyData->roleId == march.roleId &&
        SelectArmy->armyData->armyId == march.armyId) {
        if (WorldMapSelectionMenu* menu = Menu()) {
            menu->OnClick_CancelSelect();
        }
    }
}

void WorldMapControl::GotoTarget(int posX, int posY) {
    if (const Handle<WorldMapManager> manager = MapManager()) {
        manager->GotoTargetPosition(posX, posY);
    }
}

void WorldMapControl::BackMyCity() {
    if (const Handle<WorldMapManager> manager = MapManager()) {
        manager->GotoMyCity();
    }
}

Handle<WorldMapItem> WorldMapControl::GetMapItem(std::int64_t id) {
    const Handle<WorldMapManager> manager = MapManager();
    if (!manager) {
        return nullptr;
    }
    // Id 0 stands for the manager's current cell. Other ids are sought among the shown items only,
    // so an object that is not shown gives null.
    if (id == 0) {
        return manager->Grid().ItemAt(manager->curIndex.x, manager->curIndex.y);
    }
    for (const Ref<WorldMapItem>& item : manager->Grid().ShownItems()) {
        if (item->data && item->data->dynamicData && item->data->dynamicData->id == id) {
            return item;
        }
    }
    return nullptr;
}

Handle<WorldMapItem> WorldMapControl::GetMapItem(int x, int y) {
    const Handle<WorldMapManager> manager = MapManager();
    if (!manager) {
        return nullptr;
    }
    const WorldMapIndex grid(x, y, true);
    return manager->Grid().ItemAt(grid.x, grid.y);
}

Handle<WorldMapItem> WorldMapControl::GetMyCityItem() {
    const Ref<wire::PlayerData> profile = Profile();
    return profile ? GetMapItem(profile->x, profile->y) : nullptr;
}

void WorldMapControl::SendGotoBattle(const MapItemData& target, int selectId,
                                     wire::GotoType gotoType) {
    if (!target.dynamicData) {
        return;
    }
    const wire::SC_ViewMoveOne& object = *target.dynamicData;
    // The message's sceneType carries the object's sub type here; the other overload passes on the
    // kind that its caller gives and leaves the position unset.
    SendToServer(wire::CS_GotoBattle{.posx = target.Index().x,
                                     .posy = target.Index().y,
                                     .sceneType = object.sceneTypeSub,
                                     .id = object.id,
                                     .armyId = selectId,
                                     .gotoType = static_cast<int>(gotoType)});
}

void WorldMapControl::SendGotoBattle(int sceneType, std::int64_t targetId, int armyId,
                                     wire::GotoType gotoType) {
    SendToServer(wire::CS_GotoBattle{.sceneType = sceneType,
                                     .id = targetId,
                                     .armyId = armyId,
                                     .gotoType = static_cast<int>(gotoType)});
}

void WorldMapControl::SendArmyRecall(const wire::CS_ArmyRecall& data) { SendToServer(data); }

void WorldMapControl::SendArmyJoinMoive(const wire::CS_ArmyJoinMoive& data) { SendToServer(data); }

Task<Ref<wire::SC_GotoWorldArmy>> WorldMapControl::GetGotoArmy(int armyId) {
    const Ref<wire::SC_GotoWorldArmy> answer = co_await Request<wire::SC_GotoWorldArmy>(
        wire::CS_GotoWorldArmy{.armyId = armyId}, OnFailure::GiveNull);
    // No answer gives null without a tip from here; a state other than 1 gives null with one. A
    // caller that gets an army can rely on state 1.
    if (!answer) {
        co_return nullptr;
    }
    if (answer->state != 1) {
        UIUtils::SimpleTips(Texts::WorldArmyNotFound);
        co_return nullptr;
    }
    co_return answer;
}

void WorldMapControl::SendMapData(const wire::CS_ViewMove& data) { SendToServer(data); }

void WorldMapControl::SendMigrate(int x, int y) { MigrateTask(x, y); }

Task<> WorldMapControl::MigrateTask(int x, int y) {
    const Ref<wire::SC_Migrate> answer =
        co_await Request<wire::SC_Migrate>(wire::CS_Migrate{.posx = x, .posy = y});
    if (answer->res != 1) {
        UIUtils::SimpleTips(Texts::WorldCityMoveFailed);
        co_return;
    }
    UIUtils::SimpleTips(Texts::WorldCityMoved);
    // Uses the place in the answer and not the one asked for, so the view follows what the server
    // decided.
    SendMapData({.oper = wire::ViewMoveOper::OperMove, .posx = answer->posx, .posy = answer->posy});
    // The effect stands on the new place: the cell 20 cells in from the map's corner, whatever the
    // map's border.
    const Handle<WorldMapManager> map = MapManager();
    // Places outside the map get no effect. A city moved to (100, 40) has its effect at index
    // (120, 60).
    if (map && answer->posx >= 0 && answer->posy >= 0 && answer->posx < map->dataCount &&
        answer->posy < map->dataCount) {
        map->ShowEffect(
            "Effect_Migrate",
            WorldMapIndex(answer->posx + MigrateEffectBorder, answer->posy + MigrateEffectBorder)
                .ToVector3(0.0F),
            MigrateEffectSeconds);
    }
}

void WorldMapControl::SendSpyon() {
    const Handle<WorldMapItem> item = selectItem_;
    if (!item || !item->data || !item->data->dynamicData) {
        return;
    }
    // Id and kind are read now, so a selection that changes while the request waits does not
    // change the target.
    SpyTask(item->data->dynamicData->id, item->data->dynamicData->sceneTypeSub);
}

Task<> WorldMapControl::SpyTask(std::int64_t id, int sceneType) {
    const Ref<wire::SC_SpyOn> answer =
        co_await Request<wire::SC_SpyOn>(wire::CS_SpyOn{.sceneType = sceneType, .id = id});
    if (answer->id != 0) {
        OnSpyOn.Invoke(answer);
    }
}

void WorldMapControl::SendSpyConfirm(Action<> callback) {
    const Handle<WorldMapItem> item = selectItem_;
    if (!item || !item->data || !item->data->dynamicData) {
        return;
    }
    // There is one slot: a new confirmation replaces a callback still waiting. Without a selected
    // object the method returns before this, and the callback is neither kept nor called.
    sendCallback_ = std::move(callback);
    SpyConfirmTask(item->data->dynamicData->id, item->data->dynamicData->sceneTypeSub);
}

Task<> WorldMapControl::SpyConfirmTask(std::int64_t id, int sceneType) {
    const Ref<wire::SC_OperState> answer =
        co_await Request<wire::SC_OperState>(wire::CS_SpyOnEnter{.sceneType = sceneType, .id = id});
    if (answer->state != 1) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(SpyFailedTip));
        co_return;
    }
    // Taken out of the slot before the call, so it runs once, and a callback that sends another
    // confirmation does not have its new one wiped.
    if (const Action<> callback = std::exchange(sendCallback_, nullptr)) {
        callback();
    }
    UIUtils::SimpleTips(UIUtils::GetTipsById(SpyStartedTip));
}

void WorldMapControl::SendCheckPlayerInfo(std::int64_t id, int type) {
    const Handle<WorldMapItem> item = selectItem_;
    const bool selected = item && item->data && item->data->dynamicData;
    // The selection fills in whichever of id and type is 0. Id 7 with type 0 asks for 7 with the
    // selected object's sub type; id 7 with a type needs no selection; with a 0 and nothing
    // selected, only a warning is logged.
    if (!(id != 0 && type != 0) && !selected) {
        Log::Warning("查看对象不存在");
        return;
    }
    const std::int64_t target = id != 0 ? id : item->data->dynamicData->id;
    const int sceneType = type != 0 ? type : item->data->dynamicData->sceneTypeSub;
    PlayerInfoTask(target, sceneType);
}

Task<> WorldMapControl::PlayerInfoTask(std::int64_t id, int sceneType) {
    const Ref<wire::SC_OperState> answer = co_await Request<wire::SC_OperState>(
        wire::CS_CheckPlayerInfo{.sceneType = sceneType, .id = id});
    if (answer->state != 1) {
        UIUtils::SimpleTips(Texts::WorldCardRefused);
    }
}

void WorldMapControl::SendEscortRob(Ref<wire::SC_PushArmyOne> data, int myArmyId) {
    if (data) {
        // Both kinds of robbery share RobTask, since both are answered with SC_Rob; the flag says
        // whether success gets a tip.
        RobTask(
            wire::CS_Rob{.myArmyId = myArmyId, .playerId = data->roleId, .armyId = data->armyId},
            false);
    }
}

void WorldMapControl::SendGangEscortRob(Ref<wire::SC_PushArmyOne> data, int myArmyId) {
    if (data) {
        RobTask(
            wire::CS_RobGangCar{
                .myArmyId = myArmyId, .playerId = data->roleId, .armyId = data->armyId},
            true);
    }
}

Task<> WorldMapControl::RobTask(AnyMessage request, bool guild) {
    const Ref<wire::SC_Rob> answer = co_await Request<wire::SC_Rob>(std::move(request));
    // The robbery of a personal convoy reports only the achievement hook, which does nothing.
    if (answer->result == 1 && guild) {
        UIUtils::SimpleTips(Texts::WorldConvoyRobbed);
    }
}

void WorldMapControl::SendEscortInfo(Ref<wire::SC_PushArmyOne> data) {
    if (data) {
        ConvoyInfoTask(wire::CS_SeeCar{.id = data->roleId, .armyId = data->armyId});
    }
}

void WorldMapControl::SendGangEscortInfo(Ref<wire::SC_PushArmyOne> data) {
    if (data) {
        ConvoyInfoTask(wire::CS_SeeGangCar{.playerId = data->roleId, .armyId = data->armyId});
    }
}

// Serves both kinds of convoy, as AnyMessage takes either request; the answer travels to the
// window as the jump's record.
Task<> WorldMapControl::ConvoyInfoTask(AnyMessage request) {
    const Ref<wire::SC_SeeCar> answer = co_await Request<wire::SC_SeeCar>(std::move(request));
    Jumps::Open("OpenEscortInfoWindow", {.record = answer});
}

void WorldMapControl::SendSearch(const wire::CS_Search& data) { SearchTask(data); }

// Takes the request by value: the coroutine can go on after SendSearch has returned, when a
// reference to the caller's data might be dangling.
Task<> WorldMapControl::SearchTask(wire::CS_Search data) {
    const Ref<wire::SC_Search> answer = co_await Request<wire::SC_Search>(data);
    if (answer->x == -1) {
        UIUtils::SimpleTips(Texts::WorldNothingFound);
    } else {
        GotoTarget(answer->x, answer->y);
    }
    // Raised after a hit and a miss alike, once the tip has been given or the view has been moved.
    OnSearchAnswered.Invoke();
}

void WorldMapControl::SendSearchCity(const wire::CS_Seach_City& data) { SearchCityTask(data); }

Task<> WorldMapControl::SearchCityTask(wire::CS_Seach_City data) {
    const Ref<wire::SC_Seach_City> answer = co_await Request<wire::SC_Seach_City>(data);
    OnSearchCity.Invoke(answer);
}

Task<Ref<wire::SC_Search>> WorldMapControl::SearchTarget(int type, int level, int arg,
                                                         int typeSub) {
    // Hands the answer back untouched: no tip and no move of the view, and its x may be -1 for
    // nothing found. Null means that no answer came.
    co_return co_await Request<wire::SC_Search>(
        wire::CS_Search{.sceneType = type, .level = level, .arg = arg, .typeSub = typeSub},
        OnFailure::GiveNull);
}

Task<bool> WorldMapControl::SpeedUpMarch(int armyId, int itemId, int count) {
    return UIUtils::NormalRequest(
        wire::CS_ArmySpeedUp{.type = 0, .armyId = armyId, .itemId = itemId, .num = count});
}

}  // namespace r47
