/*
 * Turns the war maps' JSON text into linked records and back. `Load` fetches the text from the
 * world map's container and hands it to `Parse`, which builds each map through `ReadMap` and the
 * two small readers under it. `ToJson` walks the same records and writes members of the same
 * names, so a field added to a record has to be added to its reader and to `ToJson` alike. A
 * failed read travels as an exception through `Parse`, and `Load` turns it into an empty
 * dictionary.
 */
#include "game/common/warboard/war_map_file.h"

#include "catalog/ac_world_map.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json.h"
#include "game/common/warboard/war_grid.h"

namespace r47 {

namespace {

Ref<WarTerrain> ReadTerrain(const Json& json) {
    return New<WarTerrain>(WarTerrain{.x = json["x"].AsInt(),
                                      .y = json["y"].AsInt(),
                                      .TerrainType = json["TerrainType"].AsInt(),
                                      .ArmyType = json["ArmyType"].AsInt()});
}

// An obstruct's place is read as floats, unlike a cell's whole numbers, so it need not fall on a
// grid point.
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
    // The member's name is ignored. A cell with x 50 and y 51 is kept under 50051, whatever it is
    // called in the text.
    for (const auto& [name, cell] : json["Terrains"].Members()) {
        const Ref<WarTerrain> terrain = ReadTerrain(cell);
        // A cell is found by its own place, which is also the name that the editor gives it.
        map->Terrains.Set(GodsWarUtil::LocationToIntId({terrain->x, terrain->y}), terrain);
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
        // The map's key is its member name and not its `id` field. The two are read and written
        // separately, and nothing here makes them agree.
        dictionary.Maps.Set(ParseInt(name), map);
    }
    return dictionary;
}

// Cells are written under their dictionary key, which is not worked out again from x and y. Code
// that moves a cell must also move it to its new key, or the text names it by its old place.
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
        // `Parse` stays inside the try block so that a malformed text ends like a missing file, in
        // a logged error and no maps.
        return Parse(file->Text());
    } catch (const std::exception& error) {
        Log::Error(Format("The war boards' map file cannot be read: {0}", error.what()));
        return {};
    }
}

}  // namespace r47
