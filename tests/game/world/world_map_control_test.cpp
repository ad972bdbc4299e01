/*
 * Tests the map control's loading failure and what it holds as selected. The control is a single
 * shared instance that listens to one grid and one march layer at a time, those last passed to
 * Follow. So each selection test calls Follow before it changes marches or taps anything, then
 * reads the selection back from the control.
 */
#include "game/world/world_map_control.h"

#include "devtools/drive/pilot.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_grid.h"
#include "game/common/world/map/world_map_item.h"
#include "net/wire/worldmap.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using MapControl = StageTest;

// No map scene exists on this stage, so awaiting the load must throw rather than hang, and the
// control must not count as loaded.
TEST_F(MapControl, ALoadWithoutTheMapsSceneEndsInsteadOfWaitingForEver) {
    EXPECT_THAT([] { Pilot::Await(WorldMapControl::Instance().LoadWorldMap()); }, Fails("no map"));
    EXPECT_FALSE(WorldMapControl::Instance().IsLoaded());
}

TEST_F(MapControl, TheSelectedMarchIsForgottenWhenItsDrawingIsHandedAnother) {
    TestTables::Install();
    WorldMapGrid grid;
    WorldMapArmyItinerary layer;
    layer.Init();
    WorldMapControl::Instance().Follow(grid, layer);
    const auto march = [](int armyId) {
        return Share(wire::SC_PushArmyOne{
            .armyId = armyId, .roleId = 7, .endx = 3, .endy = 3, .allTime = 9000, .state = 1});
    };
    layer.UpdateList({march(1), march(2)});
    WorldMapControl& control = WorldMapControl::Instance();
    // Selects march 2, the second drawing, so that deleting march 1 moves it to another drawing.
    control.SelectArmy = layer.Drawings()[1];
    // Removing the first rebinds the second's drawing to another: the selection goes with it.
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 1, .roleId = 7});
    EXPECT_FALSE(control.SelectArmy);
    control.SelectArmy = layer.Drawings()[0];
    // March 2 is already drawn, so this updates its own drawing and the selection stays.
    layer.AddOneArmy(march(2));
    EXPECT_TRUE(control.SelectArmy);
    // A tap on a figure selects its march, and clears the selected cell.
    layer.AddOneArmy(march(3));
    // Marches 2 and 3 remain, so index 1 is the figure of march 3, not the one selected before.
    layer.Drawings()[1]->OnClick_Army();
    EXPECT_EQ(control.SelectArmy.Get(), layer.Drawings()[1].Get());
    EXPECT_FALSE(control.OldSelectItem());
}

TEST_F(MapControl, OnlyTheMapFollowedLastSelectsOnATap) {
    TestTables::Install();
    WorldMapControl& control = WorldMapControl::Instance();
    // The earlier grid stays alive for the whole test, so its tap is ignored because the control
    // follows another grid, not because the grid is gone.
    const auto earlier = New<WorldMapGrid>();
    WorldMapArmyItinerary earlierMarches;
    control.Follow(*earlier, earlierMarches);
    const auto grid = New<WorldMapGrid>();
    WorldMapArmyItinerary marches;
    control.Follow(*grid, marches);
    const auto cell = New<WorldMapItem>();
    cell->Realize(earlier, {3, 3}, false);
    cell->OnPointerClick();
    EXPECT_FALSE(control.OldSelectItem());
    // The same cell is bound to the followed grid at the same place, so only the grid differs
    // between the two taps.
    cell->Realize(grid, {3, 3}, false);
    cell->OnPointerClick();
    EXPECT_EQ(control.OldSelectItem().Get(), cell.Get());
}

}  // namespace
}  // namespace r47
