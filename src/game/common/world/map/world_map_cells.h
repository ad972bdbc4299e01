// The static side of a loaded map: the layers of every cell from its data asset, and the
// occupancy of the world map's logic block. Kept compact, one small value per cell, for the
// 304,704 cells of the world map; records with objects are made only for drawn cells.
#pragma once

#include <cstdint>
#include <vector>

#include "base/base.h"

namespace r47 {

// Occupancy of a cell: outside the playable block, free, covered by a city or castle; any other
// value is blocked terrain.
namespace CellState {
constexpr int Outside = -1;
constexpr int Free = 0;
constexpr int Covered = 100;
}  // namespace CellState

// One cell's layers from the map asset.
struct MapTerrain {
    // The ground shows map sprite number layer1 + 1.
    std::int16_t terrainLayer1 = 0;
    // Sprite ids; 0 for none.
    std::int16_t terrainLayer2 = 0;
    std::int16_t terrainLayer3 = 0;
    // The landform stands up, tilted towards the camera.
    bool isStand = false;
    // The asset had a record for the cell; a short asset leaves the rest empty.
    bool present = false;
};

class WorldMapCells : public Object {
public:
    // The world map's logic block: grid indexes 20 to 531 on both axes.
    static constexpr int LogicFirst = 20;
    static constexpr int LogicSide = 512;

    // Reads a map data asset (`WorldMapData`). With `logic`, the world map's logic layer
    // (`WorldLogicLayer`) gives the block's states and every other cell is outside; without, all
    // are free. `openTerrainOnly` drops the landforms 3001 to 5999. A short asset logs its error
    // and leaves the cells without records empty; a short logic layer is refused.
    static Ref<WorldMapCells> Parse(std::string_view mapBytes, const std::string* logic,
                                    bool openTerrainOnly = false);

    int MapX() const { return mapX_; }
    int Confine() const { return confine_; }
    // mapX + 2 × confine.
    int Side() const { return side_; }

    bool Contains(int gx, int gy) const { return gx >= 0 && gy >= 0 && gx < side_ && gy < side_; }
    // Inside the array, with a record of the asset.
    bool HasCell(int gx, int gy) const;
    // Empty for a cell without one.
    const MapTerrain& Terrain(int gx, int gy) const;
    // -1 outside the map or the block.
    int LogicState(int gx, int gy) const;
    // Ignored outside the map.
    void SetLogicState(int gx, int gy, int state);

    // What the records take.
    std::size_t MemoryBytes() const;

private:
    std::size_t Slot(int gx, int gy) const {
        return static_cast<std::size_t>(gx) * static_cast<std::size_t>(side_) +
               static_cast<std::size_t>(gy);
    }

    int mapX_ = 0;
    int confine_ = 0;
    int side_ = 0;
    std::vector<MapTerrain> terrain_;
    std::vector<std::int16_t> logic_;
};

}  // namespace r47
