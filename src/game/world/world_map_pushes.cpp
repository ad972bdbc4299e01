/*
 * Subscribes to the server's map messages and passes their contents on to the map component, its
 * marches, the gathering manager, the mini map's events or the player card window. Most handlers
 * first ask for the loaded map and do nothing without one; the player card asks the scene director
 * instead. A change to a single cell, or a single march coming in, is also reported to the
 * controller, so that a selection or menu opened on the old state can close.
 */
#include "game/world/world_map_pushes.h"

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/ops/windows/world_map_player_info_window.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "net/message_dispatcher.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"

namespace r47 {

R47_MANAGER(WorldMapPushManager);

namespace {

// A march whose ends lie off the map has no line to draw: it is refused as it comes in, with an
// error that says what was sent.
bool OnTheMap(const WorldMapManager& map, const wire::SC_PushArmyOne& march) {
    // Coordinates run from 0 to dataCount - 1 on both axes, as one count serves for width and
    // height. With a dataCount of 500, (499, 0) is inside and (500, 0) is not.
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < map.dataCount && y < map.dataCount;
    };
    if (inside(march.startx, march.starty) && inside(march.endx, march.endy)) {
        return true;
    }
    Log::Error(Format("The server sent a march off the map: ({0},{1}) to ({2},{3})", march.startx,
                      march.starty, march.endx, march.endy));
    return false;
}

}  // namespace

void WorldMapPushManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ViewMove.Add(this, &WorldMapPushManager::PushViewMove);
    dispatcher.onSC_ViewMoveOne.Add(this, &WorldMapPushManager::PushViewMoveOne);
    dispatcher.onSC_ViewMoveDel.Add(this, &WorldMapPushManager::PushViewMoveDel);
    dispatcher.onSC_PushArmy.Add(this, &WorldMapPushManager::PushArmy);
    dispatcher.onSC_PushArmyOne.Add(this, &WorldMapPushManager::PushArmyOne);
    dispatcher.onSC_PushArmyDel.Add(this, &WorldMapPushManager::PushArmyDel);
    // The join hint of the heads-up window shows nothing.
    dispatcher.onSC_ArmyJoinMoive.Add(this, [](const Ref<wire::SC_ArmyJoinMoive>&) {});
    dispatcher.onSC_CheckGatherInfo.Add(this, &WorldMapPushManager::PushGatherInfo);
    dispatcher.onSC_SmallMapInfo.Add(this, &WorldMapPushManager::PushSmallMapInfo);
    dispatcher.onSC_SmallMapAtt.Add(this, &WorldMapPushManager::PushSmallMapAtt);
    dispatcher.onSC_CheckPlayerInfo.Add(this, &WorldMapPushManager::OnCheckPlayerInfo);
}

// The controller's loaded flag decides, not the presence of the component: while the flag is off
// the result is null without MapManager being asked.
Handle<WorldMapManager> WorldMapPushManager::LoadedMap() {
    WorldMapControl& control = WorldMapControl::Instance();
    return control.IsLoaded() ? WorldMapControl::MapManager() : nullptr;
}

void WorldMapPushManager::PushViewMove(const Ref<wire::SC_ViewMove>& data) {
    if (const Handle<WorldMapManager> map = LoadedMap()) {
        map->RefreshView(data);
    }
}

void WorldMapPushManager::PushViewMoveOne(const Ref<wire::SC_ViewMoveOne>& data) {
    if (const Handle<WorldMapManager> map = LoadedMap()) {
        // RefreshView is given the message even when it is null; the test below guards only the
        // reading of the coordinates.
        map->RefreshView(data);
        if (data) {
            WorldMapControl::Instance().ClearSelectionAt(data->x, data->y);
        }
    }
}

void WorldMapPushManager::PushViewMoveDel(const Ref<wire::SC_ViewMoveDel>& data) {
    if (const Handle<WorldMapManager> map = LoadedMap()) {
        map->RefreshView(data);
        if (data) {
            WorldMapControl::Instance().ClearSelectionAt(data->x, data->y);
        }
    }
}

void WorldMapPushManager::PushArmy(const Ref<wire::SC_PushArmy>& data) {
    if (const Handle<WorldMapManager> map = LoadedMap(); map && data) {
        // Null entries and marches off the map are left out one by one, so a bad entry does not
        // cost the rest of the list. If none is left, UpdateList still runs, with an empty list.
        map->Marches().UpdateList(data->armys.Where([&](const Ref<wire::SC_PushArmyOne>& march) {
            return march && OnTheMap(*map, *march);
        }));
    }
}

void WorldMapPushManager::PushArmyOne(const Ref<wire::SC_PushArmyOne>& data) {
    const Handle<WorldMapManager> map = LoadedMap();
    // OnTheMap dereferences both the map and the message, so the null tests must come first. A
    // march refused here leaves the list and an open march menu as they were.
    if (!map || !data || !OnTheMap(*map, *data)) {
        return;
    }
    map->Marches().AddOneArmy(data);
    WorldMapControl::Instance().CancelMarchMenu(*data);
}

void WorldMapPushManager::PushArmyDel(const Ref<wire::SC_PushArmyDel>& data) {
    if (const Handle<WorldMapManager> map = LoadedMap(); map && data) {
        map->Marches().DelOneArmy(*data);
    }
}

void WorldMapPushManager::PushGatherInfo(const Ref<wire::SC_CheckGatherInfo>& data) {
    // The map serves only as a gate here; without a gathering manager the message is dropped as
    // well.
    if (LoadedMap()) {
        if (const Handle<GatherDetailManager> gathering = FindManager<GatherDetailManager>()) {
            gathering->OpenGatherDetail(data);
        }
    }
}

void WorldMapPushManager::PushSmallMapInfo(const Ref<wire::SC_SmallMapInfo>& data) {
    if (LoadedMap()) {
        OnSmallMapInfo.Invoke(data);
    }
}

void WorldMapPushManager::PushSmallMapAtt(const Ref<wire::SC_SmallMapAtt>& data) {
    if (LoadedMap()) {
        OnSmallMapAtt.Invoke(data);
    }
}

void WorldMapPushManager::OnCheckPlayerInfo(const Ref<wire::SC_CheckPlayerInfo>& message) {
    if (SceneDirector::Instance().CanOpenForPush()) {
        WorldMapPlayerInfoWindow::Open(message);
    }
}

}  // namespace r47
