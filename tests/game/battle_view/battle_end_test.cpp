// The end of a battle is told, with its kind and result, before its end window opens.
#include "app/scene_signals.h"
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/wire/battle.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

struct BattleEnd : GameTest {
    BattleEnd() {
        // And those that the city's scene asks for on the way back.
        Enter<PlayerManager, HeroTrainManager, SoldierManager, BattlePushManager, BuildingManager,
              GuideManager, HospitalManager, WarningTowerManager, BuffManager, FuncQueueManager>();
    }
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

// The scenes left and entered on the way into a battle and back are told, and the return to the
// city from the battle.
TEST_F(BattleEnd, TheWayIntoABattleAndBackIsTold) {
    List<std::string> told;
    signals::sceneEntered.Listen(Unowned(
        [&](AC_Scenes::Items scene) { told.Add("in " + AC_Scenes::ToStringQuick(scene)); }));
    signals::sceneLeft.Listen(Unowned(
        [&](AC_Scenes::Items scene) { told.Add("out " + AC_Scenes::ToStringQuick(scene)); }));
    signals::backFromBattle.Listen(Unowned(
        [&](AC_Scenes::Items scene) { told.Add("back " + AC_Scenes::ToStringQuick(scene)); }));
    Push(wire::SC_ReadyJoinBattle{
        .id = 7,
        .preview = Share(wire::BattlePreview{.heroes = {1003, 1004}, .soldiers = {101, 102}}),
        .battleType = 1});
    Pilot::WaitUntil([] { return GameplayController::IsUpdating(); }, "the battle", 60);
    ASSERT_EQ(told.Count(), 2);
    EXPECT_TRUE(told[0].starts_with("out ")) << told[0];
    EXPECT_EQ(told[1], "in Gameplay3D");
    Pilot::WaitUntil(
        [] { return static_cast<bool>(UIManager::Instance().FindWindow("GameEndWindow")); },
        "the end window", 120);
    Pilot::Expect("GameEndWindow/tap");
    Pilot::Tap("GameEndWindow");
    Pilot::WaitUntil([&] { return told.Count() == 5; }, "the way back", 60);
    EXPECT_EQ(told.GetRange(2, 3),
              (List<std::string>{"out Gameplay3D", "in MyCity", "back MyCity"}));
}

// An end pushed without its result while the boars of the tour are fought, as a careless server may
// send one, leaves the battle the end that it holds: the fight over, the tutorial's end is told and
// the lord taken back, where the field waited for a result for ever and no key or button led off
// it (seed 47 of a hostile server's long run on a new lord's tour).
TEST_F(BattleEnd, AnEndPushedWithoutItsResultLeavesATutorialItsOwnEnd) {
    List<signals::BattleEnd> ends;
    signals::battleEnded.Listen(Unowned([&](const signals::BattleEnd& end) { ends.Add(end); }));
    bool back = false;
    GameplayController::PlayTutorialResouce(Unowned([&back] { back = true; }));
    Pilot::WaitUntil([] { return GameplayController::IsUpdating(); }, "the boars' battle", 60);
    Push(wire::SC_FightEnd{});
    Pilot::WaitUntil([&back] { return back; }, "the way back from the battle", 120);
    ASSERT_EQ(ends.Count(), 1);
    EXPECT_TRUE(ends[0].tutorial);
}

}  // namespace
}  // namespace r47::battle
