// The map's requests against the stand-in server.
#include "devtools/drive/pilot.h"
#include "game/common/player/player_manager.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/world.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct MapRequests : GameTest {
    MapRequests() { Enter<PlayerManager>(); }
};

TEST_F(MapRequests, ASearchFindsTheNearestOfTheKindAndLevelOrSaysNone) {
    const Ref<wire::SC_Search> found =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(12001, 1, 0, 1));
    ASSERT_TRUE(found);
    const Ref<wire::SC_ViewMoveOne> monster = sandbox::WorldObjects::At(found->x, found->y);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->sceneTypeSub, 12001);
    EXPECT_EQ(monster->level, 1);
    const Ref<wire::SC_Search> none =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(12001, 99, 0, 1));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->x, -1);
    const Ref<wire::SC_Search> spot =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(13002, 0, 2, 0));
    ASSERT_TRUE(spot);
    EXPECT_EQ(sandbox::WorldObjects::At(spot->x, spot->y)->modelId, 2);
}

}  // namespace
}  // namespace r47
