// The end of a battle is told, with its kind and result, before its end window opens.
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "net/wire/battle.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

struct BattleEnd : GameTest {
    BattleEnd() { Enter<PlayerManager, HeroTrainManager, SoldierManager, BattlePushManager>(); }
};

TEST_F(BattleEnd, ALiveBattleTellsItsEndOnceWithItsKindAndResultBeforeItsWindow) {
    List<signals::BattleEnd> ends;
    bool windowFirst = false;
    signals::battleEnded.Listen(Unowned([&](const signals::BattleEnd& end) {
        ends.Add(end);
        windowFirst = static_cast<bool>(UIManager::Instance().FindWindow("GameEndWindow"));
    }));
    Push(wire::SC_ReadyJoinBattle{
        .id = 7,
        .preview = Share(wire::BattlePreview{.heroes = {1003, 1004}, .soldiers = {101, 102}}),
        .battleType = 1});
    Pilot::WaitUntil([] { return GameplayController::IsUpdating(); }, "the battle", 60);
    EXPECT_TRUE(ends.IsEmpty());
    Pilot::WaitUntil(
        [] { return static_cast<bool>(UIManager::Instance().FindWindow("GameEndWindow")); },
        "the end window", 120);
    ASSERT_EQ(ends.Count(), 1);
    EXPECT_FALSE(windowFirst);
    EXPECT_EQ(ends[0].battleType, 1);
    EXPECT_FALSE(ends[0].replay);
    EXPECT_FALSE(ends[0].tutorial);
    EXPECT_TRUE(ends[0].won);
    EXPECT_EQ(ends[0].stars, 0);
}

}  // namespace
}  // namespace r47::battle
