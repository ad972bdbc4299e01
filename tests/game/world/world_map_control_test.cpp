#include "game/world/world_map_control.h"

#include "devtools/drive/pilot.h"
#include "game/world/map/army_itinerary.h"
#include "net/wire/worldmap.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using MapControl = StageTest;

TEST_F(MapControl, ALoadWithoutTheMapsSceneEndsInsteadOfWaitingForEver) {
    EXPECT_THAT([] { Pilot::Await(WorldMapControl::Instance().LoadWorldMap()); }, Fails("no map"));
    EXPECT_FALSE(WorldMapControl::Instance().IsLoaded());
}

TEST_F(MapControl, TheSelectedMarchIsForgottenWhenItsDrawingIsHandedAnother) {
    TestTables::Install();
    WorldMapArmyItinerary layer;
    layer.Init();
    const auto march = [](int armyId) {
        return Share(wire::SC_PushArmyOne{
            .armyId = armyId, .roleId = 7, .endx = 3, .endy = 3, .allTime = 9000, .state = 1});
    };
    layer.UpdateList({march(1), march(2)});
    WorldMapControl& control = WorldMapControl::Instance();
    control.SelectArmy = layer.Drawings()[1];
    // Removing the first rebinds the second's drawing to another: the selection goes with it.
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 1, .roleId = 7});
    EXPECT_FALSE(control.SelectArmy);
    control.SelectArmy = layer.Drawings()[0];
    layer.AddOneArmy(march(2));
    EXPECT_TRUE(control.SelectArmy);
}

}  // namespace
}  // namespace r47
