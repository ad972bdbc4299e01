// The war maps of the chapters: their cells and obstructs, one document for all of them, which the
// war map editor writes and the war board reads.
#pragma once

#include "base/base.h"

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

}  // namespace r47
