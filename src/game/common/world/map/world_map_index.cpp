/*
 * Converts between grid indexes and the map's plane, and holds the geometry that depends on it:
 * footprints, distances and the camera's limits. The border lives in one value per app state,
 * which the offset constructor and ConfineOfMap read at the time of the call; indexes made earlier
 * don't follow a later change. Inputs from outside are widened or clamped before they become
 * integers.
 */
#include "game/common/world/map/world_map_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/table_lookups.h"
#include "config/tables/worldmap.h"

namespace r47 {
namespace {

// The remainder with the sign of v.
float Fraction(float v) { return std::fmod(v, 1.0F); }

// Toward zero; a place far off the map, or none, stays far off it.
int Truncate(float v) {
    constexpr float Far = 1e9F;
    // The clamp precedes the cast, as casting a float beyond the range of int is undefined.
    return std::isnan(v) ? std::numeric_limits<int>::min()
                         : static_cast<int>(std::clamp(v, -Far, Far));
}

// A map coordinate and the border; one that the server sent far off the map stays far off it.
int WithBorder(int coordinate, int border) {
    // The sum is taken in 64 bits, so 2147483647 + 20 ends at the int maximum instead of
    // overflowing.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{coordinate} + border,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// To 4 decimal places, ties to even.
float Round4(float v) { return static_cast<float>(std::nearbyint(double{v} * 10000.0) / 10000.0); }

const std::array<std::array<Vector2, 4>, 5> ItemOutlines{{
    {},
    {{{0, 0.5F}, {-1, 0}, {0, -0.5F}, {1, 0}}},
    {{{0, 1.01F}, {-2.01F, 0}, {0, -1.01F}, {2.01F, 0}}},
    {{{0, 1.51F}, {-3.01F, 0}, {0, -1.51F}, {3.01F, 0}}},
    {{{0, 2.01F}, {-4.01F, 0}, {0, -2.01F}, {4.01F, 0}}},
}};

}  // namespace

WorldMapIndex::WorldMapIndex(int posX, int posY, bool offset)
    : x(WithBorder(posX, offset ? WorldMapTool::mapConfine() : 0)),
      y(WithBorder(posY, offset ? WorldMapTool::mapConfine() : 0)) {}

WorldMapIndex::WorldMapIndex(Vector2 vtr) : x(Truncate(vtr.x)), y(Truncate(vtr.y)) {}

void WorldMapIndex::SetPosition(Vector3 vtr) {
    const float vx = vtr.x / WorldMapTool::ItemWidth;
    const float vy = vtr.y / WorldMapTool::ItemHeight;
    // Where x - y is odd, a cell's centre above the axis has both fractions at one half, and
    // truncation loses a whole. Cell (3, 2) has its centre at (5, 0.5): vx = 2.5 and vy = 0.5 give
    // 2 + 0 + 1 = 3, then y = 3 - 1 = 2.
    const int bump = Fraction(vx) >= 0.5F && Fraction(vy) >= 0.5F ? 1 : 0;
    x = Truncate(vx) + Truncate(vy) + bump;
    y = x - Truncate(vy + vy);
}

Vector3 WorldMapIndex::ToVector3(float z) const {
    return {WorldMapTool::ItemWidth * static_cast<float>(x + y) * 0.5F,
            WorldMapTool::ItemHeight * static_cast<float>(x - y) * 0.5F, z};
}

// The footprint grows from the anchor towards higher x and y, so its centre moves only sideways:
// size 3 at (10, 10) goes from plane x 20 to 22. The argument's type picks the overload: an int is
// a size, a float is z.
Vector3 WorldMapIndex::ToVector3(int size) const {
    Vector3 centre = ToVector3(0.0F);
    centre.x += WorldMapTool::ItemWidth * 0.5F * static_cast<float>(std::max(0, size - 1));
    return centre;
}

Vector3 WorldMapIndex::ToCameraVector3(int /*size*/) const { return ToVector3(-5.0F); }

Vector2 WorldMapIndex::ToVector2() const {
    const Vector3 centre = ToVector3(0.0F);
    return {centre.x, centre.y};
}

std::string WorldMapIndex::ToPosString(int x, int y) { return Format(" ( {0},{1} ) ", x, y); }

namespace WorldMapTool {

namespace {

struct MapBorder {
    int cells = 0;
};

}  // namespace

// Returned by reference, so that a load or MapConfineScope can write it.
int& mapConfine() { return AppState<MapBorder>().cells; }

std::span<const Vector2> MapItemSize(int size) {
    if (size <= 0 || size >= static_cast<int>(ItemOutlines.size())) {
        return {};
    }
    return ItemOutlines.at(static_cast<std::size_t>(size));
}

// Whole cells, counted down; ends that lie the integers apart give the largest distance there is.
int MapDistance(int startMarkerX, int startMarkerY, int endMarkerX, int endMarkerY) {
    // Widened before subtracting, since two ints can lie further apart than an int holds. From (0,
    // 0) to (3, 5) the root is 5.83 and the result 5.
    const auto dx = static_cast<float>(std::abs(std::int64_t{endMarkerX} - startMarkerX));
    const auto dy = static_cast<float>(std::abs(std::int64_t{endMarkerY} - startMarkerY));
    const float distance = std::floor(std::sqrt(dx * dx + dy * dy));
    constexpr auto Largest = static_cast<float>(std::numeric_limits<int>::max());
    return distance < Largest ? static_cast<int>(distance) : std::numeric_limits<int>::max();
}

float PointAngle(Vector2 start, Vector2 end) {
    const Vector2 d = end - start;
    return std::atan2(d.y, d.x) * 57.29578F;
}

Vector2 GetTypeOffset(const WorldMapIndex& index, int type) {
    return GetTypeOffset(index.ToVector2(), type);
}

Vector2 GetTypeOffset(Vector2 vtr, int type) {
    using namespace TabtoyLoaderExtension;
    Ref<MapResDescriptionDefine> description = ToMapResDesDefine.Find(type);
    if (!description) {
        description = ToMapResDesDefine.Find(type / 1000);
    }
    return description ? GetTypeOffsetOfSize(vtr, description->size) : vtr;
}

Vector2 GetTypeOffsetOfSize(Vector2 vtr, int size) {
    if (size > 1) {
        vtr.x += static_cast<float>(size - 1) * 0.5F * ItemWidth;
    }
    return vtr;
}

// Clamps x first, then limits y by half the distance to the nearer side corner, which follows the
// diamond's slanted edges. With a border of 20, start (20, 20) and end (531, 531), x runs from 40
// to 1062 and top is 255.5; the point (100, 50) has l = 30 and becomes (100, 30). The start's sum
// must not exceed the end's, and end.y must not be below the border, as std::clamp needs ordered
// bounds.
Vector3 ConfineOfMap(Vector3 position, Vector2Int start, Vector2Int end) {
    const float minX = ItemWidth * static_cast<float>(start.x + start.y) * 0.5F;
    const float maxX = ItemWidth * static_cast<float>(end.x + end.y) * 0.5F;
    const float top = ItemHeight * static_cast<float>(end.y - mapConfine()) * 0.5F;
    const float x = std::clamp(position.x, minX, maxX);
    const float l = (x - minX) * 0.5F;
    const float r = (maxX - x) * 0.5F;
    const bool rightHalf = x > maxX * 0.5F;
    const float py = position.y;
    float y = py;
    if (rightHalf && py < -r) {
        y = Round4(-r);
    } else if (py < -l) {
        y = Round4(-l);
    } else if (py < -top) {
        y = -top;
    }
    if (rightHalf && y > r) {
        y = Round4(r);
    } else if (y > l) {
        y = Round4(l);
    } else if (y > top) {
        y = top;
    }
    return {x, std::clamp(y, -top, top), position.z};
}

}  // namespace WorldMapTool
}  // namespace r47
