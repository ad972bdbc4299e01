/*
 * Checks the arithmetic that joins cells, map coordinates and points in the scene, and the helpers
 * for distance, footprint offset and camera limits. A cell (x, y) lies at (x + y, (x - y) / 2),
 * and the camera limits follow from the same diamond. The border, mapConfine, is shared by the
 * whole process, so a test that sets it puts it back to 0 at its end.
 */
#include "game/common/world/map/world_map_index.h"

#include <cmath>
#include <limits>

#include "config/tables/worldmap.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using WorldMapTool::ConfineOfMap;

TEST(WorldMapIndex, PlacesCellsOnTheDiamondAndFindsThemAgain) {
    // For (25, 21) the sum gives 46 across and half the difference, 4 / 2, gives 2 up.
    const struct {
        WorldMapIndex cell;
        Vector2 centre;
    } cases[] = {{{20, 20}, {40, 0}}, {{25, 21}, {46, 2}}, {{21, 25}, {46, -2}}};
    for (const auto& [cell, centre] : cases) {
        EXPECT_EQ(cell.ToVector2(), centre);
        EXPECT_EQ(WorldMapIndex(Vector3(centre, 0)), cell);
    }
    const struct {
        // The way back is x = across / 2 + up and y = across / 2 - up: (47, 2.5) gives 23.5 + 2.5
        // = 26 and 23.5 - 2.5 = 21.
        Vector3 point;
        WorldMapIndex cell;
    } points[] = {{{47, 2.5F, 0}, {26, 21}}, {{47, 0.5F, 0}, {24, 23}}, {{47, -0.5F, 0}, {23, 24}}};
    for (const auto& [point, cell] : points) {
        EXPECT_EQ(WorldMapIndex(point), cell) << point.y;
    }
    // A size of 3 moves the point 2 to the right, from 40 to 42, as GetTypeOffsetOfSize does.
    EXPECT_EQ(WorldMapIndex(20, 20).ToVector3(3), Vector3(42, 0, 0));
    EXPECT_EQ(WorldMapIndex(20, 20).ToCameraVector3(4), Vector3(40, 0, -5));
    EXPECT_EQ(WorldMapIndex::ToPosString(120, 85), " ( 120,85 ) ");
}

TEST(WorldMapIndex, ConvertsMapCoordinatesByTheBorder) {
    WorldMapTool::mapConfine() = 20;
    EXPECT_EQ(WorldMapIndex(100, 200, true), WorldMapIndex(120, 220));
    EXPECT_EQ(WorldMapIndex(100, 200, false), WorldMapIndex(100, 200));
    {
        // Leaving the block must bring back 20, though 3 was written inside it.
        const MapConfineScope scope;
        WorldMapTool::mapConfine() = 3;
    }
    EXPECT_EQ(WorldMapTool::mapConfine(), 20);
    WorldMapTool::mapConfine() = 0;
}

// A place that the server put far off the map, or in no place at all, stays far off the map on
// the side where it was, whatever the integers hold.
TEST(WorldMapIndex, KeepsAPlaceFarOffTheMapFarOffIt) {
    // 3e9 is beyond the largest int, about 2.147e9, and converting such a float directly is
    // undefined in C++. A Vector2 is taken component by component, without the diamond.
    const WorldMapIndex east(Vector2(3e9F, -3e9F));
    EXPECT_GT(east.x, 1'000'000);
    EXPECT_LT(east.y, -1'000'000);
    // Not-a-number has no side of its own; it lands on the negative one.
    EXPECT_LT(WorldMapIndex(Vector2(std::nanf(""), 0)).x, -1'000'000);
    const WorldMapIndex placed(Vector3(1e12F, 1e12F, 0));
    EXPECT_GT(placed.x, 1'000'000);
}

// Ends at the far sides of the integers are as far apart as a distance can say, not a wrapped
// difference or a float that no integer holds.
TEST(WorldMapTool, ADistanceBetweenTheEdgesOfTheIntegersIsTheLargestThereIs) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    EXPECT_EQ(WorldMapTool::MapDistance(Least, Least, Most, Most), Most);
    // The true distance is about 1.41 times the largest int, so it is held at that limit.
    EXPECT_EQ(WorldMapTool::MapDistance(0, 0, Most, Most), Most);
    EXPECT_EQ(WorldMapTool::MapDistance(Most, 0, Most, 0), 0);
    // The gap is 2147483648, just one more than an int can hold.
    EXPECT_EQ(WorldMapTool::MapDistance(0, Least, 0, 0), Most);
}

TEST(WorldMapTool, MeasuresDistancesAndShiftsLargeObjects) {
    EXPECT_EQ(WorldMapTool::MapDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(WorldMapTool::MapDistance(0, 0, 1, 1), 1);
    EXPECT_FLOAT_EQ(WorldMapTool::PointAngle({0, 0}, {0, 1}), 90);
    EXPECT_EQ(WorldMapTool::GetTypeOffsetOfSize({3, 4}, 1), Vector2(3, 4));
    // Size 0 shifts nothing, like size 1; larger sizes shift by size - 1.
    EXPECT_EQ(WorldMapTool::GetTypeOffsetOfSize({3, 4}, 0), Vector2(3, 4));
    EXPECT_EQ(WorldMapTool::GetTypeOffsetOfSize({3, 4}, 2), Vector2(4, 4));

    ConfigFacade& tables = TestTables::Install();
    tables.MapResDescription.Add(Share(MapResDescriptionDefine{.type = 12, .size = 3}));
    TabtoyLoaderExtension::Bake();
    // A monster kind without a row of its own takes the row of its scene type.
    EXPECT_EQ(WorldMapTool::GetTypeOffset(Vector2(0), 12060), Vector2(2, 0));
    EXPECT_EQ(WorldMapTool::GetTypeOffset(Vector2(0), 77), Vector2(0));
    EXPECT_EQ(WorldMapTool::MapItemSize(0).size(), 0U);
    EXPECT_EQ(WorldMapTool::MapItemSize(2)[3], Vector2(2.01F, 0));
}

TEST(WorldMapTool, KeepsTheCameraInsideTheDiamond) {
    WorldMapTool::mapConfine() = 20;
    const Vector2Int start{20, 20};
    const Vector2Int end{532, 532};
    // The corners lie at (40, 0) and (1064, 0), with the middle at 552 and a half height of 256.
    // At 300 across the edge is (300 - 40) / 2 = 130. Closer than 20 to the middle, a point far
    // enough out goes to 256 instead: at 540, -260 is held at the edge, -250, but -270 at -256.
    const struct {
        Vector2 given;
        Vector2 kept;
    } cases[] = {
        {{30, 0}, {40, 0}},         {{300, 200}, {300, 130}},   {{1100, 0}, {1064, 0}},
        {{552, -300}, {552, -256}}, {{532, -300}, {532, -246}}, {{533, -300}, {533, -256}},
        {{540, -260}, {540, -250}}, {{540, -270}, {540, -256}}, {{540, 255}, {540, 250}},
        {{540, 300}, {540, 256}},   {{500, 10}, {500, 10}},
    };
    for (const auto& [given, kept] : cases) {
        const Vector3 result = ConfineOfMap({given, -5}, start, end);
        EXPECT_EQ(Vector2(result), kept) << given.x << "," << given.y;
        // The depth passes through untouched, since only the plane of the map is limited.
        EXPECT_EQ(result.z, -5);
    }
    WorldMapTool::mapConfine() = 0;
}

}  // namespace
}  // namespace r47
