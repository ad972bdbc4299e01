#include "game/warboard/war_map_data.h"

#include "app/manager_registry.h"
#include "catalog/ac_world_map.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json.h"
#include "game/warboard/gods_war_manager.h"

namespace r47 {

namespace {

Ref<WarTerrain> ReadTerrain(const Json& json) {
    return New<WarTerrain>(WarTerrain{.x = json["x"].AsInt(),
                                      .y = json["y"].AsInt(),
                                      .TerrainType = json["TerrainType"].AsInt(),
                                      .ArmyType = json["ArmyType"].AsInt()});
}

Ref<WarObstruct> ReadObstruct(const Json& json) {
    return New<WarObstruct>(WarObstruct{.ImageName = json["ImageName"].AsString(),
                                        .x = json["x"].AsFloat(),
                                        .y = json["y"].AsFloat(),
                                        .type = json["type"].AsInt()});
}

Ref<WarMap> ReadMap(const Json& json) {
    const Ref<WarMap> map = New<WarMap>();
    map->id = json["id"].AsInt();
    map->MapName = json["MapName"].AsString();
    for (const auto& [name, cell] : json["Terrains"].Members()) {
        const Ref<WarTerrain> terrain = ReadTerrain(cell);
        // A cell is found by its own place, which is also the name that the editor gives it.
        map->Terrains.Set(GodsWarUtil::TerrainToIntId(terrain), terrain);
    }
    for (const Json& obstruct : json["Obstructs"].Items()) {
        map->Obstructs.Add(ReadObstruct(obstruct));
    }
    return map;
}

}  // namespace

WarMapDictionary WarMapDictionary::Parse(std::string_view text) {
    WarMapDictionary dictionary;
    const Json document = Json::Parse(text);
    for (const auto& [name, json] : document["Maps"].Members()) {
        const Ref<WarMap> map = ReadMap(json);
        dictionary.Maps.Set(ParseInt(name), map);
    }
    return dictionary;
}

std::string WarMapDictionary::ToJson() const {
    Json maps = Json::Object();
    for (const auto& [id, map] : Maps) {
        Json terrains = Json::Object();
        for (const auto& [cellId, cell] : map->Terrains) {
            terrains.Set(std::to_string(cellId), Json::Object({{"x", cell->x},
                                                               {"y", cell->y},
                                                               {"TerrainType", cell->TerrainType},
                                                               {"ArmyType", cell->ArmyType}}));
        }
        Json obstructs = Json::Array();
        for (const Ref<WarObstruct>& obstruct : map->Obstructs) {
            obstructs.Add(Json::Object({{"ImageName", obstruct->ImageName},
                                        {"x", obstruct->x},
                                        {"y", obstruct->y},
                                        {"type", obstruct->type}}));
        }
        maps.Set(std::to_string(id), Json::Object({{"id", map->id},
                                                   {"MapName", map->MapName},
                                                   {"Terrains", std::move(terrains)},
                                                   {"Obstructs", std::move(obstructs)}}));
    }
    return Json::Object({{"Maps", std::move(maps)}}).ToIndentedString();
}

WarMapDictionary WarMapDictionary::Load() {
    try {
        const Ref<TextAsset> file =
            AC_WorldMap::GetAsset<TextAsset>(AC_WorldMap::Items::GodsWarMapData);
        if (!file) {
            Log::Error("The war boards' map file is missing");
            return {};
        }
        return Parse(file->Text());
    } catch (const std::exception& error) {
        Log::Error(Format("The war boards' map file cannot be read: {0}", error.what()));
        return {};
    }
}

bool WarDataManager::SetCurrentMap(int mapId) {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    const Ref<WarMap>* source = manager ? manager->MapDictionary().Maps.Find(mapId) : nullptr;
    if (!source) {
        Log::Error(Format("No war board map has the id {0}", mapId));
        return false;
    }
    const Ref<WarMap> map = New<WarMap>();
    map->id = (*source)->id;
    map->MapName = (*source)->MapName;
    for (const auto& [cellId, cell] : (*source)->Terrains) {
        if (GodsWarUtil::IsValidTerrain(cell)) {
            map->Terrains.Set(cellId,
                              New<WarTerrain>(WarTerrain{
                                  .x = cell->x, .y = cell->y, .TerrainType = cell->TerrainType}));
        }
    }
    for (const Ref<WarObstruct>& obstruct : (*source)->Obstructs) {
        map->Obstructs.Add(New<WarObstruct>(*obstruct));
    }
    currentMap = map;
    return true;
}

int WarDataManager::mapId() const { return currentMap ? currentMap->id : 0; }

void WarDataManager::UpdateAreaDataToMap() {
    if (!currentMap) {
        return;
    }
    for (const auto& [cellId, cell] : currentMap->Terrains) {
        cell->ArmyType = 0;
    }
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (!manager) {
        return;
    }
    for (const auto& [id, area] : manager->normalAreaDic) {
        if (!area->currPoint) {
            continue;
        }
        if (const Ref<WarTerrain> cell =
                GetTerrain(GodsWarUtil::GodsWarPointToIntId(*area->currPoint))) {
            cell->ArmyType = area->armyType;
        }
    }
}

Ref<WarTerrain> WarDataManager::GetTerrain(int posId) const {
    return currentMap ? currentMap->Terrains.GetOr(posId) : nullptr;
}

Ref<WarTerrain> WarDataManager::GetTerrain(Location location) const {
    return GetTerrain(GodsWarUtil::LocationToIntId(location));
}

List<Ref<WarTerrain>> WarDataManager::GetTerrainList(const List<Location>& locations) const {
    return locations.Select([this](Location location) { return GetTerrain(location); });
}

List<Ref<WarTerrain>> WarDataManager::GetCanAttackList(
    const List<Ref<WarTerrain>>& attackRange) const {
    List<Ref<WarTerrain>> cells;
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (!manager) {
        return cells;
    }
    for (const Ref<WarTerrain>& terrain : attackRange) {
        const Ref<WarTerrain> cell =
            terrain ? GetTerrain(GodsWarUtil::TerrainToIntId(terrain)) : nullptr;
        if (!cell) {
            continue;
        }
        const Ref<wire::GodsWarArea> area = manager->GetWarAreaByTerrain(cell);
        if (area && !GodsWarUtil::IsDied(area) && GodsWarUtil::CanAttack(cell)) {
            cells.Add(cell);
        }
    }
    return cells;
}

}  // namespace r47
