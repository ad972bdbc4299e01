// The static part of the war boards: their cells and obstructs, read from the one map file that the
// war map editor writes, and the current board's copy of a map, whose cells follow the units that
// stand on them.
#pragma once

#include "game/warboard/gods_war_util.h"

namespace r47 {

// One cell. Terrain types 0, 1 and 2 are blocked and are left out of a board; 3 and above are open.
struct WarTerrain {
    int x = 0;
    int y = 0;
    int TerrainType = 0;
    // What stands on it: 0 nothing, 5 or 6 a unit, any other a camp.
    int ArmyType = 0;
};

using WarCamp = WarTerrain;

// One obstruct or tree, drawn at its place on the board.
struct WarObstruct {
    // A sprite of the world map's container.
    std::string ImageName;
    float x = 0;
    float y = 0;
    // GodsWarUtil::TREE, else an obstruct.
    int type = 0;
};

struct WarMap {
    int id = 0;
    // The 2D map whose picture lies under the board.
    std::string MapName;
    // By cell id, x * 1000 + y.
    Dict<int, Ref<WarTerrain>> Terrains;
    // In drawing order.
    List<Ref<WarObstruct>> Obstructs;
};

struct WarMapDictionary {
    Dict<int, Ref<WarMap>> Maps;

    // The JSON text that the editor writes: {"Maps": {"1": {"id": 1, "MapName": ..., "Terrains":
    // {"50050": {"x": 50, "y": 50, "TerrainType": 3, "ArmyType": 0}}, "Obstructs": [...]}}}. Throws
    // on a text that is no such document.
    static WarMapDictionary Parse(std::string_view text);
    std::string ToJson() const;
    // The file of the world map's container; empty, with an error logged, when it is missing or
    // unreadable.
    static WarMapDictionary Load();
};

// The map of the chapter on the board.
class WarDataManager : public Object {
public:
    // The current map becomes a fresh copy of map `mapId`'s open cells, every army type 0, and its
    // obstructs. False, with the current map left as it was, for a map that the file lacks.
    bool SetCurrentMap(int mapId);
    // 0 without a current map.
    int mapId() const;
    // Every cell to 0, then each living area's army type on its cell; of two on one cell the
    // later wins.
    void UpdateAreaDataToMap();
    // Null for an id that is no cell of the current map.
    Ref<WarTerrain> GetTerrain(int posId) const;
    Ref<WarTerrain> GetTerrain(Location location) const;
    // One entry a location, null where there is no cell.
    List<Ref<WarTerrain>> GetTerrainList(const List<Location>& locations) const;
    // The cells of the range on which a living area stands that may be attacked.
    List<Ref<WarTerrain>> GetCanAttackList(const List<Ref<WarTerrain>>& attackRange) const;

    Ref<WarMap> currentMap;
};

}  // namespace r47
