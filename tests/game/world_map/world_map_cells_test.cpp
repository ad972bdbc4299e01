/*
 * Parses map bytes made in memory into WorldMapCells, then lets a WorldMapGrid draw windows of
 * those cells. The parsing tests check how the position of a record becomes a cell, and what
 * happens when data runs short. The grid tests rest on one rule: moving step by step with
 * RefreshMap must end with exactly the cells that SetPosition would draw afresh at the same
 * centre.
 */
#include "game/common/world/map/world_map_cells.h"

#include <set>

#include "game/common/world/map/world_map_grid.h"
#include "game/common/world/map/world_map_item.h"
#include "tests/game/world_map/map_bytes.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(WorldMapCells, ReadsTheLayersOfEveryCellAndTheLogicBlock) {
    // Records run with x as the slow index: record i is cell (i / 552, i % 552), because the side
    // is 512 plus a border of 20 at both ends.
    const std::string map = MapBytes(512, 20, [](int x, int y) {
        return MapTerrain{.terrainLayer1 = static_cast<std::int16_t>(x % 7),
                          .terrainLayer2 = 0,
                          .terrainLayer3 = static_cast<std::int16_t>(y == 3 ? 3001 : 0),
                          .isStand = y == 3};
    });
    // The logic layer covers only the 512 inner cells a side, so state i belongs to (20 + i / 512,
    // 20 + i % 512): 1 is (20, 21) and 512 is (21, 20).
    const std::string logic = LogicBytes([](int i) { return i == 1 || i == 512 ? 2 : 0; });
    const Ref<WorldMapCells> cells = WorldMapCells::Parse(map, &logic);
    EXPECT_EQ(cells->Side(), 552);
    EXPECT_EQ(cells->Terrain(9, 3).terrainLayer1, 2);
    EXPECT_EQ(cells->Terrain(9, 3).terrainLayer3, 3001);
    EXPECT_TRUE(cells->Terrain(9, 3).isStand);
    // The inner cells run from 20 to 531, so 19 and 532 are the nearest ones outside on either
    // side.
    EXPECT_EQ(cells->LogicState(19, 100), CellState::Outside);
    EXPECT_EQ(cells->LogicState(532, 100), CellState::Outside);
    EXPECT_EQ(cells->LogicState(20, 20), 0);
    EXPECT_EQ(cells->LogicState(20, 21), 2);
    EXPECT_EQ(cells->LogicState(21, 20), 2);
    // With 552 × 552 = 304,704 cells, 8 MiB allows about 27 bytes for each.
    EXPECT_LE(cells->MemoryBytes(), 8U << 20U);

    // Read this way, the third layer is dropped and the border no longer counts as outside.
    const Ref<WorldMapCells> terrainOnly = WorldMapCells::Parse(map, nullptr, true);
    EXPECT_EQ(terrainOnly->Terrain(9, 3).terrainLayer3, 0);
    EXPECT_EQ(terrainOnly->LogicState(19, 100), CellState::Free);
}

TEST(WorldMapCells, LeavesTheCellsOfAShortAssetEmptyAndRefusesAShortLogicLayer) {
    TestLog::ExpectError("数据错误 10   10");
    // Sixteen cells are due but ten records come. The last, record 9, is cell (2, 1), so (2, 2) is
    // the first one left empty.
    const Ref<WorldMapCells> cells = WorldMapCells::Parse(MapBytes(4, 0, nullptr, 10), nullptr);
    EXPECT_TRUE(cells->HasCell(2, 1));
    EXPECT_FALSE(cells->HasCell(2, 2));
    const std::string shortLogic = LogicBytes([](int) { return 0; }, 100);
    EXPECT_THAT([&] { WorldMapCells::Parse(MapBytes(512, 20, nullptr), &shortLogic); },
                Fails("logic layer has 100"));
}

struct Grid : testing::Test {
    Grid() { grid.InitMapData(WorldMapCells::Parse(MapBytes(512, 20, nullptr), nullptr)); }

    // The cells that a full redraw around the centre draws.
    std::set<std::pair<int, int>> Redrawn(WorldMapIndex centre) {
        // The extents are copied before SetPosition, since that call draws the window from them.
        // Both grids share the same parsed cells.
        WorldMapGrid fresh;
        fresh.InitMapData(grid.Cells());
        fresh.distanceLeft = grid.distanceLeft;
        fresh.distanceRight = grid.distanceRight;
        fresh.distanceTop = grid.distanceTop;
        fresh.distanceBottom = grid.distanceBottom;
        fresh.SetPosition(centre);
        return Drawn(fresh);
    }

    static std::set<std::pair<int, int>> Drawn(const WorldMapGrid& of) {
        std::set<std::pair<int, int>> drawn;
        for (const Ref<WorldMapItem>& item : of.ShownItems()) {
            drawn.insert({item->GridIndex().x, item->GridIndex().y});
        }
        return drawn;
    }

    WorldMapGrid grid;
};

TEST_F(Grid, DrawsTheWindowOfItsExtents) {
    grid.SetPosition({276, 276});
    EXPECT_EQ(grid.ShownCount(), 312);
    grid.distanceLeft = grid.distanceRight = grid.distanceTop = grid.distanceBottom = 15;
    // New extents alone redraw nothing; this call applies them around the present centre.
    grid.RefreshBaseMapData();
    EXPECT_EQ(grid.ShownCount(), 450);
    // Each drawn cell is one that the window's rule includes.
    for (const Ref<WorldMapItem>& item : grid.ShownItems()) {
        EXPECT_TRUE(grid.InWindow(item->GridIndex().x, item->GridIndex().y, {276, 276}));
    }
    // Adding to x what is taken from y moves straight up the diamond, here far enough to leave the
    // window.
    EXPECT_FALSE(grid.InWindow(276 + 20, 276 - 20, {276, 276}));
    // Near the corner only the cells of the array.
    grid.SetPosition({0, 0});
    EXPECT_LT(grid.ShownCount(), 450);
    EXPECT_GT(grid.ShownCount(), 0);
}

TEST_F(Grid, AnyWalkEndsWithTheWindowOfAFullRedraw) {
    // Zero stands for the extents that a new grid starts with.
    for (const int extent : {0, 15}) {
        if (extent) {
            grid.distanceLeft = grid.distanceRight = grid.distanceTop = grid.distanceBottom =
                extent;
        }
        grid.SetPosition({200, 200});
        const int full = grid.ShownCount();
        // Mixes single steps, diagonal moves, longer jumps and a repeated point that must change
        // nothing, then returns to the start.
        const WorldMapIndex walk[] = {{201, 200}, {201, 201}, {203, 199}, {198, 204},
                                      {198, 204}, {190, 210}, {196, 203}, {200, 200}};
        for (const WorldMapIndex& to : walk) {
            grid.RefreshMap(to.x, to.y);
            EXPECT_EQ(grid.centrePoint, to);
            EXPECT_EQ(Drawn(grid), Redrawn(to)) << to.x << "," << to.y;
            // The sets above would hide a cell drawn twice; the count catches it.
            EXPECT_EQ(grid.ShownCount(), full);
        }
    }
}

TEST_F(Grid, FindsTheItemOfADrawnCellOnly) {
    grid.SetPosition({100, 100});
    EXPECT_TRUE(grid.ItemAt(100, 100));
    EXPECT_FALSE(grid.ItemAt(300, 300));
    grid.RefreshMap(101, 100);
    // This cell was already in the window, so a step must keep its item findable.
    EXPECT_TRUE(grid.ItemAt(101, 100));
}

}  // namespace
}  // namespace r47
