// A replay's clock stands still while the connection to the game server is down, and goes on once
// the connection is verified again.
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "sandbox/features/battle/battle.h"
#include "tests/support/game/game_test.h"

namespace r47::battle {
namespace {

struct ReplayClock : GameTest {
    ReplayClock() { Enter<PlayerManager>(); }
};

TEST_F(ReplayClock, AReplayStopsWhileTheConnectionIsDownAndGoesOnOnceItIsVerified) {
    // Both sides field the same two heroes, as players 1 and 2. The total time of 60 outlasts the
    // little that the clock runs here, so the replay is not over before the last check.
    sandbox::BattleOutline outline;
    outline.seed = 5;
    outline.totalTime = 60;
    outline.formationHp = 600;
    for (int side = 0; side < 2; ++side) {
        outline.sides[side].playerId = side + 1;
        outline.sides[side].heroes = {1003, 1004};
    }
    const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    GameplayController::PlayRecord(
        Share(wire::BattleRecord{.initData = battle.init, .ticks = battle.ticks, .battleType = 1}),
        AC_Scenes::Items::Gameplay3D, true);
    // IsInit comes first because the other two conditions read the battle that it reports on.
    // Waiting for a time past 1 shows that the clock has really run before it is stopped.
    Pilot::WaitUntil(
        [] {
            return GameplayContext::IsInit() &&
                   !GameplayContext::Game().gameTimePaused().IsPaused &&
                   GameplayContext::GameTime() > 1;
        },
        "the replay under way", 60);

    Stage::Server().Drop();
    Pilot::WaitUntil([] { return GameplayContext::Game().gameTimePaused().IsPaused; },
                     "the clock to stop", 10);
    EXPECT_NE(ServerConnector::GameSvrConnector().serverState(), ServerState::Verified);
    // Read once the pause is seen, so that it can serve as the mark for both comparisons below.
    const float stopped = GameplayContext::GameTime();
    Pilot::Wait(0.5F);
    // The connection may be back within the half second, and the clock may then run again, so the
    // times are compared only while it is still down.
    if (ServerConnector::GameSvrConnector().serverState() != ServerState::Verified) {
        EXPECT_EQ(GameplayContext::GameTime(), stopped);
    }
    Pilot::WaitUntil(
        [] { return ServerConnector::GameSvrConnector().serverState() == ServerState::Verified; },
        "the connection verified again", 30);
    // Two steps leave room for the pause to be lifted after the state turns Verified.
    Pilot::Step(2);
    EXPECT_FALSE(GameplayContext::Game().gameTimePaused().IsPaused);
    Pilot::Wait(1);
    EXPECT_GT(GameplayContext::GameTime(), stopped);
}

}  // namespace
}  // namespace r47::battle
