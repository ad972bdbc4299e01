// The current board's copy of a map of the war map file, whose cells follow the units that stand
// on them.
#pragma once

#include "game/common/warboard/war_map_file.h"
#include "game/warboard/gods_war_util.h"

namespace r47 {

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
