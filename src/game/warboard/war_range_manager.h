// A unit's move or attack range on the current board, kept with the search that found it, so that
// the selection can test a cell against it and draw the path to it.
#pragma once

#include "game/warboard/path_preview.h"
#include "game/warboard/war_map_data.h"

namespace r47 {

class WarRangeManager : public Object {
public:
    // The open cells within `distance` steps of `start`, nearer first, the start left out. Units
    // never block a range; a distance of 0 or less gives none.
    List<Ref<WarTerrain>> GetRange(const Ref<WarTerrain>& start, int distance);
    // From the range's centre to the cell, both included.
    List<Ref<WarTerrain>> GetPathToTerrain(const Ref<WarTerrain>& terrain);
    bool IsTerrainInRange(const Ref<WarTerrain>& terrain) const;
    // A cell of the current map that can be crossed; the flags are not consulted.
    static bool Walkable(int x, int y, bool obstruct, bool charactor);
    static List<Ref<WarTerrain>> LocationToTerrains(const List<Location>& locations);

    List<Ref<WarTerrain>> rangeTerrains;
    std::unique_ptr<PathPreview_BFS> rangePath;
};

}  // namespace r47
