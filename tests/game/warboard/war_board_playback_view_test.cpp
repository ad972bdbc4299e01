// The playback on an open board: the numbers of a fight and of a healing with their signs, the
// marks of a night attack kept until the next fight, and the next of the lord's units selected on
// his own turn only.
#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_action_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// These tests open the real board window, push server actions at it and read what the playback
// left there: floating numbers, attack marks and the selected unit. Open comes first in each,
// since it files three units and the clock before the window is made and then waits until actions
// can play. Unit and Loss build the messages, and Board here is the open instance, not the
// manager. Waits between pushes let one action finish before the next is judged.
Ref<wire::GodsWarArea> Unit(int id, int side, int x, int y, int round = 0) {
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Share(wire::GodsWarPoint{.x = x, .y = y}),
                                   .round = round,
                                   .energy = 6,
                                   .armyType = side,
                                   .hero = Share(wire::GodsWarHero{.heroId = 1003,
                                                                   .heroHp = 100,
                                                                   .heroHpMax = 100,
                                                                   .soldId = 101,
                                                                   .soldNum = 500,
                                                                   .soldNumMax = 1000})});
}

// Both values are signed changes, and the number floated for a unit is their sum: 30 and -50 show
// as 20.
Ref<wire::GodsWarBattleInfo> Loss(int id, int hp, int soldiers) {
    return Share(wire::GodsWarBattleInfo{.id = id, .heroHpHurt = hp, .soldNumHurt = soldiers});
}

struct WarBoardPlaybackView : GameTest {
    WarBoardPlaybackView() { Enter<PlayerManager, ItemManager, GodsWarManager>(); }

    static void Open(int side) {
        // The areas and the clock are pushed before the window opens, so that it has units to draw
        // and a side to move. The side passed in decides whether the lord may act.
        Push(wire::SC_GodsWarAreas{
            .gwas = {Unit(1, 6, 42, 60), Unit(2, 5, 43, 60), Unit(3, 6, 41, 61)}});
        Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 1, .armyType = side});
        Pilot::Await(WarMapWindow::OpenChapter(10001, false));
        // The opening banner holds the playback.
        Pilot::Wait(2.2F);
    }

    static Handle<GodsWarInstance> Board() { return GodsWarInstance::Instance(); }

    // The numbers floating now, in the order they rose.
    static List<std::string> Numbers() {
        List<std::string> shown;
        for (const Ref<Node>& child : Board()->DamageManager->node()->Children()) {
            // Children that are inactive, or that carry no number, are skipped, so only what is
            // visible now gets into the list.
            if (const Handle<WarRaiseNumber> number = child->GetComponent<WarRaiseNumber>();
                number && child->ActiveSelf()) {
                shown.Add(number->text->Text());
            }
        }
        return shown;
    }
};

TEST_F(WarBoardPlaybackView, AFightFloatsBothLossesAsNegativeAndAHealingAsPositive) {
    Open(5);
    Push(wire::SC_GodsWarAction{.gwa = Share(wire::GodsWarAction{
                                    .att = Unit(1, 6, 42, 60),
                                    .def = Unit(2, 5, 43, 60),
                                    .battleResult = Share(wire::GodsWarBattleAll{
                                        .att = Loss(1, 30, -50), .def = Loss(2, -10, -20)})})});
    // The attacker's 30 - 50 gives -20 and the defender's -10 - 20 gives -30, with the attacker's
    // number first.
    EXPECT_EQ(Numbers(), (List<std::string>{"-20", "-30"}));
    Pilot::Wait(2.5F);
    // The same pair of values as the attacker's above, again summing to -20, now arrives as a
    // healing and must read +20: the kind of action sets the sign, not the sum.
    Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{.att = Unit(1, 6, 42, 60), .addSold = Loss(1, 30, -50)})});
    EXPECT_TRUE(Numbers().Contains("+20"));
}

TEST_F(WarBoardPlaybackView, ANightAttacksMarksStayUntilTheNextFight) {
    Open(5);
    const Handle<WarActionManager> playback = Board()->ActionManager;
    Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{
            .att = Unit(2, 5, 43, 60),
            .attInfo = Share(wire::GodsWarNight{.attType = 1, .attNight = 2, .defNight = 1})})});
    EXPECT_EQ(playback->attackTempList.Count(), 2);
    // The wait shows that the marks do not go away with time.
    Pilot::Wait(1.5F);
    EXPECT_EQ(playback->attackTempList.Count(), 2);
    Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{
            .att = Unit(2, 5, 43, 60),
            .def = Unit(1, 6, 42, 60),
            .battleResult = Share(wire::GodsWarBattleAll{.def = Loss(1, 0, -5)})})});
    // The marks are gone right after the push, with no wait, so the fight clears them as it begins
    // and not when it ends.
    EXPECT_TRUE(playback->attackTempList.IsEmpty());
}

TEST_F(WarBoardPlaybackView, TheNextUnitThatCanActIsSelectedOnTheLordsTurnOnly) {
    // On the rebels' turn nothing may be selected, even though the lord's units have round 0 and
    // are behind the clock's round 1.
    Open(5);
    EXPECT_FALSE(Board()->SelectManager->currentItem);
    Push(wire::SC_GodsWarInfo{.round = 2, .timeType = 2, .armyType = 6});
    Pilot::Wait(2.5F);
    ASSERT_TRUE(Board()->SelectManager->currentItem);
    // Units 1 and 3 could both act in round 2. The first filed, unit 1 at x 42, is taken, not unit
    // 3 at x 41.
    EXPECT_EQ(Board()->SelectManager->currentItem->warTerrain->x, 42);
}

}  // namespace
}  // namespace r47
