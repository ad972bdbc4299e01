// Cells of the world map and their places. Two frames address a cell: map coordinates, which the
// server, the profile and every text use, and grid indexes, which address the loaded map's array
// and carry its border: grid index = map coordinate + `WorldMapTool::mapConfine()`.
//
// The map is an isometric diamond: a cell is 2 units wide and 1 high, and the centre of grid
// index (x, y) lies at (x + y, (x - y) / 2) in the map's plane; cell (0, 0) is the left corner.
#pragma once

#include <array>
#include <span>

#include "engine/math/math.h"

namespace r47 {

class WorldMapIndex {
public:
    WorldMapIndex() = default;
    // From map coordinates to a grid index when `offset` is set.
    WorldMapIndex(int posX, int posY, bool offset = false);
    // Truncated towards zero, no conversion.
    explicit WorldMapIndex(Vector2 vtr);
    // The cell under a point of the plane.
    explicit WorldMapIndex(Vector3 vtr) { SetPosition(vtr); }

    // The cell under a point of the plane; z is not read.
    void SetPosition(Vector3 vtr);

    Vector3 ToVector3(float z = 0) const;
    // The centre of an object of size × size cells anchored here.
    Vector3 ToVector3(int size) const;
    // Where the map camera stands to centre this cell.
    Vector3 ToCameraVector3(int size = 1) const;
    Vector2 ToVector2() const;

    // " ( x,y ) ".
    std::string ToPosString() const { return ToPosString(x, y); }
    static std::string ToPosString(int x, int y);

    bool operator==(const WorldMapIndex&) const = default;

    int x = 0;
    int y = 0;
};

// Coordinate pairs as plain tuples.
namespace WorldMapIndexExtend {
inline std::pair<int, int> ToTuple(const WorldMapIndex& index) { return {index.x, index.y}; }
inline std::string ToPosString(std::pair<int, int> pair) {
    return WorldMapIndex::ToPosString(pair.first, pair.second);
}
}  // namespace WorldMapIndexExtend

namespace WorldMapTool {

constexpr float ItemWidth = 2;
constexpr float ItemHeight = 1;
// The drawn size of a cell's ground, a little larger than the cell.
constexpr Vector2 MapBaseLayerSize{2.02F, 1.01F};

// The border of the map loaded last, in cells; 0 before any load. It belongs to the run.
int& mapConfine();

// The tap outline of an object of n × n cells around its centre: top, left, bottom, right. Entry
// 0 is empty.
std::span<const Vector2> MapItemSize(int size);

// Whole cells between two cells, as the range arrow and the marches count them.
int MapDistance(int startMarkerX, int startMarkerY, int endMarkerX, int endMarkerY);
// Degrees of end - start, from -180 to 180.
float PointAngle(Vector2 start, Vector2 end);

// A cell's centre moved to the visual centre of an object of a map object type: by the footprint
// of the type's description, else of type / 1000's, else not at all.
Vector2 GetTypeOffset(const WorldMapIndex& index, int type);
Vector2 GetTypeOffset(Vector2 vtr, int type);
Vector2 GetTypeOffsetOfSize(Vector2 vtr, int size);

// Keeps a camera's centre inside the map's diamond spanned by two grid indexes.
Vector3 ConfineOfMap(Vector3 position, Vector2Int start, Vector2Int end);

}  // namespace WorldMapTool

// Keeps the current border for as long as it lives, and then puts the previous one back.
class MapConfineScope {
public:
    MapConfineScope() : saved_(WorldMapTool::mapConfine()) {}
    ~MapConfineScope() { WorldMapTool::mapConfine() = saved_; }
    MapConfineScope(const MapConfineScope&) = delete;
    MapConfineScope& operator=(const MapConfineScope&) = delete;

private:
    int saved_;
};

}  // namespace r47
