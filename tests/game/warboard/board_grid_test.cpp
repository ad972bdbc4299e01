// The board's grid: points and ids of cells, the diamonds and neighbourhoods, the tests of terrain
// and army types, the direction of path lines, and the two searches.
#include "game/warboard/gods_war_util.h"
#include "game/warboard/path_preview.h"
#include "game/warboard/war_map_data.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace GodsWarUtil;

// Checks the board's helpers on cells and lists built in place, without a game, a window or a
// server. Most tests compare a helper's result with values worked out by hand, and the order of a
// list counts wherever whole lists are compared. The searches take their ground from Square, a
// function that says whether a cell can be walked on, so a wall is just a list of blocked cells.
Ref<WarTerrain> Cell(int x, int y, int type = 5) {
    return New<WarTerrain>(WarTerrain{.x = x, .y = y, .TerrainType = type});
}

// A walkability of open cells in a 10 x 10 square, less the blocked ones.
PathWalkable Square(List<Location> blocked = {}) {
    // The blocked cells are captured by value, because the function outlives the list it was made
    // from. The two flags are ignored, so both searches see the same ground whatever flags they
    // are given.
    return [blocked](int x, int y, bool, bool) {
        return x >= 0 && x < 10 && y >= 0 && y < 10 && !blocked.Contains(Location(x, y));
    };
}

TEST(WarBoardGrid, ACellsPointAndIdComeFromItsPlace) {
    // Cell (50, 50) is the origin. A step in x adds (80, -40) and a step in y adds (80, 40), which
    // lays the grid out as diamonds.
    EXPECT_EQ(ToVector2(Location(50, 50)), Vector2(0, 0));
    EXPECT_EQ(ToVector2(Location(51, 50)), Vector2(80, -40));
    EXPECT_EQ(ToVector2(Location(50, 51)), Vector2(80, 40));
    // The same step without the shift of 50: here the origin is cell (0, 0).
    EXPECT_EQ(ToVector2Normal(Location(1, 0)), Vector2(80, -40));
    // The id is x * 1000 + y, so 51 and 49 give 51,049. The three forms of a cell have to agree on
    // it, as the ids serve as keys.
    EXPECT_EQ(LocationToIntId(Location(51, 49)), 51049);
    EXPECT_EQ(GodsWarPointToIntId(wire::GodsWarPoint{.x = 51, .y = 49}), 51049);
    EXPECT_EQ(TerrainToIntId(Cell(51, 49)), 51049);
    const Dict<int, Location> cells = CreateTerrainLocations(0, 1760, 0, 1520);
    // In steps of 80 across and 40 up, the area has places 0 to 22 by 0 to 38, edges included.
    // Only places whose two numbers are both even or both odd hold a cell: 12 * 20 + 11 * 19 =
    // 449.
    EXPECT_EQ(cells.Count(), 449);
    EXPECT_TRUE(cells.ContainsKey(50050));
    for (const auto& [id, location] : cells) {
        const Vector2 point = ToVector2(location);
        EXPECT_TRUE(point.x >= 0 && point.y >= 0) << id;
    }
}

TEST(WarBoardGrid, ADiamondListsItsCellsByRowsAndANegativeOneIsEmpty) {
    // Sorted by x and then by y, the middle cell standing in its place among the others.
    EXPECT_EQ(GetFogRange(Location(5, 5), 1),
              (List<Location>{{4, 5}, {5, 4}, {5, 5}, {5, 6}, {6, 5}}));
    // A diamond of radius r has 2r(r + 1) + 1 cells: 5 for 1, 13 for 2, and for 0 the middle
    // alone.
    EXPECT_EQ(GetFogRange(Location(5, 5), 2).Count(), 13);
    EXPECT_EQ(GetFogRange(Location(5, 5), 0), (List<Location>{{5, 5}}));
    EXPECT_TRUE(GetFogRange(Location(5, 5), -1).IsEmpty());
    EXPECT_EQ(GetAround(Location(5, 5)).First(), Location(5, 6));
    EXPECT_EQ(GetAround(Location(5, 5)).Count(), 8);
}

TEST(WarBoardGrid, TerrainAndArmyTypesSayWhatMayStandAndPass) {
    // Types 0, 1 and 2 are closed, while 3 and even -1 are open. The three tests have to give the
    // same answer for each type.
    for (const auto& [type, open] :
         List<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, true}, {-1, true}}) {
        EXPECT_EQ(IsValidTerrain(Cell(0, 0, type)), open) << type;
        EXPECT_EQ(CanCross(Cell(0, 0, type)), open) << type;
        EXPECT_EQ(CanMoveTo(Cell(0, 0, type)), open) << type;
    }
    EXPECT_FALSE(IsValidTerrain(nullptr));
    for (const auto& [type, camp, unit] : List<std::tuple<int, bool, bool>>{{0, false, false},
                                                                            {4, true, false},
                                                                            {5, false, true},
                                                                            {6, false, true},
                                                                            {7, true, false}}) {
        EXPECT_EQ(IsCamp(type), camp) << type;
        EXPECT_EQ(IsCharator(type), unit) << type;
    }
    // A night with defNight 0 counts as null even though attNight is set.
    EXPECT_TRUE(IsNull(Share(wire::GodsWarNight{.attNight = 3, .defNight = 0})));
    EXPECT_FALSE(IsNull(Share(wire::GodsWarNight{.attNight = 3, .defNight = 1})));
    // A battle with an attacker but no defender is null as well, though the object itself exists.
    EXPECT_TRUE(IsNull(Share(wire::GodsWarBattleAll{.att = Share(wire::GodsWarBattleInfo{})})));
    EXPECT_TRUE(IsNull(Share(wire::GodsWarMove{})));
    EXPECT_TRUE(IsNull(Share(wire::GodsWarArea{.id = 0})));
}

TEST(WarBoardGrid, APathLineTurnsByWhereItComesFromAndGoesTo) {
    // The direction says where the first cell lies as seen from the second: a smaller x is Left
    // and a greater y is Up. A diagonal neighbour or a missing cell gives None.
    EXPECT_EQ(GodsWarForwardByTarget(Cell(4, 5), Cell(5, 5)), GodsWarForward::Left);
    EXPECT_EQ(GodsWarForwardByTarget(Cell(6, 5), Cell(5, 5)), GodsWarForward::Right);
    EXPECT_EQ(GodsWarForwardByTarget(Cell(5, 6), Cell(5, 5)), GodsWarForward::Up);
    EXPECT_EQ(GodsWarForwardByTarget(Cell(5, 4), Cell(5, 5)), GodsWarForward::Down);
    EXPECT_EQ(GodsWarForwardByTarget(Cell(4, 4), Cell(5, 5)), GodsWarForward::None);
    EXPECT_EQ(GodsWarForwardByTarget(nullptr, Cell(5, 5)), GodsWarForward::None);
    // The middle cell comes first, then the one before and the one after it. (4, 5) lies to the
    // left and (5, 6) above, which makes LeftUp.
    EXPECT_EQ(GodsWarRelationBetweenTwo(Cell(5, 5), Cell(4, 5), Cell(5, 6)),
              GodsWarRelation::LeftUp);
    EXPECT_EQ(GodsWarRelationBetweenTwo(Cell(5, 5), Cell(4, 5), Cell(6, 5)),
              GodsWarRelation::LeftRight);
    EXPECT_EQ(GodsWarRelationBetweenTwo(Cell(5, 5), nullptr, Cell(6, 5)), GodsWarRelation::None);
}

TEST(WarBoardGrid, ARangeHoldsTheCellsWithinItsStepsNearerFirstWithoutItsStart) {
    const PathPreview_BFS one(1, Location(5, 5), Square(), false, false);
    // The order is that in which neighbours are tried: x - 1, x + 1, y + 1, y - 1. The results
    // below follow from it.
    EXPECT_EQ(one.result, (List<Location>{{4, 5}, {6, 5}, {5, 6}, {5, 4}}));
    PathPreview_BFS two(2, Location(5, 5), Square(), false, false);
    // The diamond of radius 2 has 13 cells, and the start is left out.
    EXPECT_EQ(two.result.Count(), 12);
    // Of two equally short paths, the one through the neighbour reached first.
    EXPECT_EQ(two.GetNode(6, 6)->GetPath(), (List<Location>{{5, 5}, {6, 5}, {6, 6}}));
    // A blocked start still spreads; a blocked cell stops the flood.
    const PathPreview_BFS walled(2, Location(0, 0), Square({{1, 0}, {0, 0}}), false, false);
    // With (1, 0) blocked, the flood leaves the corner by (0, 1) alone and reaches (1, 1) and (0,
    // 2) in its second step.
    EXPECT_EQ(walled.result, (List<Location>{{0, 1}, {1, 1}, {0, 2}}));
}

TEST(WarBoardGrid, AReachOfNoStepOrFewerHoldsNoCell) {
    for (const int distance : {0, -1, -5}) {
        PathPreview_BFS none(distance, Location(5, 5), Square(), false, false);
        EXPECT_TRUE(none.result.IsEmpty()) << distance;
        // Nothing was spread, so the node has no cell before it and its path is itself alone,
        // without the start.
        EXPECT_EQ(none.GetNode(6, 5)->GetPath(), (List<Location>{{6, 5}})) << distance;
    }
}

TEST(WarBoardGrid, TheShortestPathGoesRoundAWallAndNoneReachesAnEnclosedCell) {
    const PathPreview_AStar around(Location(0, 0), Location(2, 0), Square({{1, 0}, {1, 1}}), false,
                                   false);
    ASSERT_TRUE(around.resultNode);
    // The path runs (0, 0), (0, 1), (0, 2), (1, 2), (2, 2), (2, 1), (2, 0): seven cells with both
    // ends counted, or six steps.
    EXPECT_EQ(around.resultNode->GetPath().Count(), 7);
    EXPECT_EQ(around.resultNode->GetPath().Last(), Location(2, 0));
    // Just the four side neighbours are blocked. The corners, such as (4, 4), stay open, so this
    // also shows that no step goes diagonally.
    const PathPreview_AStar enclosed(Location(0, 0), Location(5, 5),
                                     Square({{4, 5}, {6, 5}, {5, 4}, {5, 6}}), false, false);
    EXPECT_FALSE(enclosed.resultNode);
}

}  // namespace
}  // namespace r47
