// The board's bar of orders against the sample tables: a move costs 2 energy and an attack 3 at any
// time; a rest gives 2 by day and a night rest 4 at night only.
#include "game/warboard/chapters/war_btn_manager.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/warboard.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct WarBoardBar : GameTest {
    WarBoardBar() {
        Enter<PlayerManager, ItemManager, GodsWarManager>();
        bar = Build("<WarBtnManager/>")->GetComponent<WarBtnManager>();
    }

    static void Clock(int timeType) {
        Push(wire::SC_GodsWarInfo{.round = 1, .timeType = timeType, .armyType = 6});
    }

    // The names of the buttons that a mask shows.
    List<std::string> Shown() const {
        List<std::string> shown;
        for (const Handle<WarBtnItem>& item :
             {bar->cancleBtn, bar->normalRest, bar->nightRest, bar->firstAttackBtn,
              bar->normalAttackBtn, bar->nightAttackBtn, bar->nextBtn, bar->moveBtn}) {
            if (item->node()->ActiveSelf()) {
                shown.Add(item->node()->name);
            }
        }
        return shown;
    }

    Handle<WarBtnManager> bar;
    // Holds the test's own handlers.
    Ref<Object> owner = New<Object>();
};

TEST_F(WarBoardBar, EachMaskShowsItsButtonsAndTheNightTakesTheNightRest) {
    struct Case {
        int mask;
        int time;
        List<std::string> shown;
    };
    for (const Case& state : List<Case>{{46, 1, {"cancel", "rest", "firstAttack", "next"}},
                                        {46, 4, {"cancel", "nightRest", "firstAttack", "next"}},
                                        {14, 2, {"cancel", "rest", "next"}},
                                        {69, 3, {"cancel", "attack", "move"}},
                                        {4, 1, {"cancel"}},
                                        {0, 1, {}},
                                        {128, 4, {"nightAttack"}}}) {
        Clock(state.time);
        bar->SetBtnsState(state.mask, 5, true, false);
        EXPECT_EQ(Shown(), state.shown) << state.mask << " at " << state.time;
    }
}

TEST_F(WarBoardBar, AnOrderIsJudgedByItsTargetItsEnergyAndItsTimeOfDay) {
    Clock(1);
    int passed = 0;
    bar->firstAttackBtn->onClick.Add(owner.Get(), [&passed] { ++passed; });
    bar->normalAttackBtn->onClick.Add(owner.Get(), [&passed] { ++passed; });

    // Energy equal to the cost is enough.
    bar->SetBtnsState(46, 3, true, false);
    EXPECT_TRUE(bar->firstAttackBtn->energyEnaugh);
    bar->firstAttackBtn->BtnClick();
    EXPECT_EQ(passed, 1);

    // One below is not, and the tip names the cost.
    bar->SetBtnsState(46, 2, true, false);
    EXPECT_FALSE(bar->firstAttackBtn->energyEnaugh);
    EXPECT_FALSE(bar->firstAttackBtn->btnEffect->Enabled());
    bar->firstAttackBtn->BtnClick();
    Pilot::Expect("~\"needs 3\"");

    // An attack after a move costs both.
    bar->SetBtnsState(69, 4, true, true);
    EXPECT_FALSE(bar->normalAttackBtn->energyEnaugh);
    bar->normalAttackBtn->BtnClick();
    Pilot::Expect("~\"needs 5\"");
    bar->SetBtnsState(69, 5, true, true);
    EXPECT_TRUE(bar->normalAttackBtn->energyEnaugh);
    // The move's own button never counts the move twice.
    bar->SetBtnsState(69, 2, true, true);
    EXPECT_TRUE(bar->moveBtn->energyEnaugh);

    // No target: greyed however much energy, its tip, and nothing passes.
    bar->SetBtnsState(46, 9, true, false);
    EXPECT_TRUE(bar->firstAttackBtn->btnEffect->Enabled());
    bar->SetBtnsState(46, 9, false, false);
    EXPECT_FALSE(bar->firstAttackBtn->btnEffect->Enabled());
    bar->firstAttackBtn->BtnClick();
    Pilot::Expect("~\"nothing in reach\"");
    EXPECT_EQ(passed, 1);
}

TEST_F(WarBoardBar, ARestGivesEnergyAtAnyLevelButOnlyAtItsTimeOfDay) {
    Clock(1);
    bar->SetBtnsState(14, 0, false, false);
    EXPECT_TRUE(bar->normalRest->energyEnaugh);
    EXPECT_TRUE(bar->normalRest->timeLimit);

    // A night rest judged by day looks usable but says when it may be given.
    bar->nightRest->SetActive(true);
    bar->nightRest->SetBtnState(0, true, false);
    EXPECT_TRUE(bar->nightRest->energyEnaugh);
    EXPECT_FALSE(bar->nightRest->timeLimit);
    int passed = 0;
    bar->nightRest->onClick.Add(owner.Get(), [&passed] { ++passed; });
    bar->nightRest->BtnClick();
    Pilot::Expect("~\"cannot be ordered at\"");
    EXPECT_EQ(passed, 0);
}

// A tip names an order by its operation's name in the table, and the order's button reads the same:
// the strike from where the army stands is an attack, as its energy's tip says.
TEST_F(WarBoardBar, EachOrderReadsOnItsButtonTheNameThatItsTipGivesIt) {
    struct Case {
        Handle<WarBtnItem> WarBtnManager::* button;
        int mask;
        int time;
        int energy;
        bool move;
        std::string label;
        std::string tip;
    };
    for (const Case& order :
         List<Case>{{&WarBtnManager::firstAttackBtn, 46, 1, 2, false, "Attack",
                     "Too little energy: Attack needs 3."},
                    {&WarBtnManager::normalAttackBtn, 69, 1, 4, true, "Attack",
                     "Too little energy: Attack after Move needs 5."},
                    {&WarBtnManager::nightAttackBtn, 128, 4, 0, false, "Attack",
                     "Too little energy: Attack needs 3."},
                    {&WarBtnManager::nightRest, 46, 4, 0, false, "Night rest", ""},
                    {&WarBtnManager::normalRest, 46, 1, 0, false, "Rest", ""},
                    {&WarBtnManager::moveBtn, 69, 1, 1, false, "Move",
                     "Too little energy: Move needs 2."}}) {
        Clock(order.time);
        bar->SetBtnsState(order.mask, order.energy, true, order.move);
        const Handle<WarBtnItem>& button = (*bar).*order.button;
        ASSERT_TRUE(button->node()->ActiveSelf()) << order.label;
        EXPECT_EQ(button->node()->GetComponentInChildren<Label>()->Text(), order.label);
        if (!order.tip.empty()) {
            button->BtnClick();
            Pilot::Expect("~\"" + order.tip + "\"");
        }
    }
    // A night rest pressed by day names itself as its button does.
    Clock(1);
    bar->nightRest->SetActive(true);
    bar->nightRest->SetBtnState(0, true, false);
    bar->nightRest->BtnClick();
    Pilot::Expect("~\"Night rest cannot be ordered at\"");
}

TEST_F(WarBoardBar, TheAutoSwitchSendsOnceWhileItsAnswerIsAwaited) {
    ASSERT_TRUE(Pilot::Await(Manager<GodsWarManager>().JoinMap(
        10001, {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500})})));
    bar->AutoBtn();
    bar->AutoBtn();
    const List<Ref<wire::CS_GodsWarAuto>> sent = Sent<wire::CS_GodsWarAuto>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.First()->isAuto, 1);
    Pilot::Wait(0.5F);
    EXPECT_EQ(bar->toggleGroup->index, 1);
}

TEST_F(WarBoardBar, TheLockCountsDownAndALockThatIsOverHidesWithoutDividing) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    for (const std::int64_t until : {now, now - 5000, std::int64_t{0}}) {
        Push(wire::SC_GodsWarAuto{.isAuto = 1, .insTime = until});
        bar->SetAutoCd();
        EXPECT_FALSE(bar->cdImage->node()->ActiveSelf()) << until - now;
        EXPECT_EQ(bar->cdImage->FillAmount(), 0);
        EXPECT_EQ(bar->cdText->Text(), "");
        bar->CdClick();
    }
    Push(wire::SC_GodsWarAuto{.isAuto = 1, .insTime = now + 10000});
    bar->SetAuto();
    EXPECT_TRUE(bar->mask->ActiveSelf());
    EXPECT_TRUE(bar->cdImage->node()->ActiveSelf());
    // The whole seconds left, as the first tick finds them.
    EXPECT_TRUE(bar->cdText->Text() == "9" || bar->cdText->Text() == "10") << bar->cdText->Text();
    EXPECT_FLOAT_EQ(bar->cdImage->FillAmount(), 1);
    bar->CdClick();
    Pilot::Expect("~\"turning automatic battle off\"");
    Pilot::Wait(5.1F);
    // The count goes on once a second.
    EXPECT_TRUE(bar->cdText->Text() == "4" || bar->cdText->Text() == "5") << bar->cdText->Text();
    EXPECT_NEAR(bar->cdImage->FillAmount(), 0.5F, 0.11F);
    Pilot::Wait(6);
    EXPECT_FALSE(bar->cdImage->node()->ActiveSelf());
}

}  // namespace
}  // namespace r47
