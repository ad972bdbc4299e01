// The war maps' grid as the board and the war map editor both see it: the cell ids and their
// points on the map's picture, the cells of a whole picture, and the names and icons of terrain and
// army types. It keeps no state.
#pragma once

#include "base/base.h"
#include "engine/math/math.h"

namespace r47 {

class Node;
class Sprite;

// A place on the board's grid. Both axes carry an offset of 50.
struct Location {
    int x = 0;
    int y = 0;

    Location() = default;
    Location(int x, int y) : x(x), y(y) {}
    bool operator==(const Location&) const = default;
};

namespace GodsWarUtil {

// The board's picture, in points.
inline constexpr int MAP_MAX_WIDTH = 1920;
inline constexpr int MAP_MAX_HEIGHT = 1600;
// The factor of x in a cell id.
inline constexpr int TERRAIN_HORIZONTAL_COUNT = 1000;
inline constexpr int TERRAIN_WIDTH = 160;
inline constexpr int TERRAIN_HEIGHT = 80;
inline constexpr int X_OFFSET = 50;
inline constexpr int Y_OFFSET = 50;
// The kinds of a map obstruct.
inline constexpr int OBSTRUCT = 0;
inline constexpr int TREE = 1;

// A cell's point on the board's picture: (80 (x + y - 100), 40 (y - x)).
Vector2 ToVector2(Location source);
// The same without the offset.
Vector2 ToVector2Normal(Location source);
// x * 1000 + y.
int LocationToIntId(Location location);
// The locations whose points lie in the rectangle, bounds included, keyed by cell id.
Dict<int, Location> CreateTerrainLocations(int minX, int maxX, int minY, int maxY);
// The pointer in the local coordinates of `parent`.
Vector2 MousePointPositionInParent(const Handle<Node>& parent);

std::string GetDescByTerrainType(int type);
std::string GetDescByArmyType(int type);
// Null for an army type that no row describes.
Ref<Sprite> GetSpriteByArmyType(int type);

}  // namespace GodsWarUtil

}  // namespace r47
