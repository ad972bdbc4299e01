/*
 * Covers the windows around soldiers already trained: their details, dismissal and promotion, and
 * the overview that promotes them together. A test opens the details on an idle soldier, goes on
 * from there to the dismissal or promotion window, sets its slider and confirms. SoldierManager's
 * idle list is the shared state, read before and after to measure what moved. The soldiers' text
 * dump is checked here too, without a window.
 */
#include "game/army/windows/soldier_windows.h"

#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/army/army_city_buildings.h"
#include "game/army/windows/soldier_camp_window.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/center_on_child.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

// The sample city's blade camp stands at level 6: recruits (101) become veterans (102), worth 2
// against 3.
struct DrillGround : GameTest {
    DrillGround() {
        Enter<PlayerManager, SoldierManager, BuildingManager, SoldierCampManager,
              DrillGroundManager>();
    }

    // Gives 0 for a soldier that is not owned, as the list has no entry for it.
    static int Idle(int soldierId) {
        const Ref<Soldier> entry = Manager<SoldierManager>().GetIdleSoldier().Find(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == soldierId; });
        return entry ? entry->num : 0;
    }

    // The soldier must be among the idle ones; otherwise Find comes back empty and Init gets no
    // soldier to show.
    static Handle<SoldierDetails> Details(int soldierId) {
        const Ref<Soldier> soldier = Manager<SoldierManager>().GetIdleSoldier().Find(
            [&](const Ref<Soldier>& entry) { return entry->soldierId == soldierId; });
        const auto window = UIManager::Instance().OpenWindow<SoldierDetails>();
        window->Init(soldier);
        return window;
    }
};

// The soldiers' dump goes to the console's log panel under its tag, as it is made.
TEST_F(DrillGround, TheSoldiersDumpGoesToTheConsolesPanel) {
    List<std::pair<std::string, std::string>> shown;
    signals::consoleText.Listen(
        Unowned([&](const std::string& text, const std::string& tag) { shown.Add({text, tag}); }));
    const std::string dump = Manager<SoldierManager>().DebugSoldier();
    EXPECT_TRUE(dump.starts_with(" === \n")) << dump;
    // Comparing the whole list also proves that the dump is announced once, with the same text
    // that the call returns.
    EXPECT_EQ(shown, (List<std::pair<std::string, std::string>>{{dump, "_"}}));
}

TEST_F(DrillGround, SoldiersAreDismissedFromTheirDetails) {
    const int before = Idle(101);
    Details(101);
    Pilot::Tap(R"(SoldierDetails/"Dismiss")");
    const auto dismiss = UIManager::Instance().FindWindow<SoldierDismiss>();
    ASSERT_TRUE(dismiss);
    // The sample army must hold at least 200 recruits for this number to be reached.
    dismiss->slider->SetValue(200);
    Pilot::Tap(R"(SoldierDismiss/"Dismiss")");
    Pilot::ExpectGone("SoldierDismiss");
    EXPECT_EQ(Idle(101), before - 200);
    // The details stay open behind the dismissal and must show the new number without being opened
    // again.
    Pilot::Expect(Format(R"(SoldierDetails/~"{0}")", before - 200));
}

TEST_F(DrillGround, DetailsFromTheCacheShowTheArmTheyAreOpenedOn) {
    Details(101)->FinishWindow();
    Pilot::ExpectGone("SoldierDetails");
    const auto spears = Details(201);
    // Three entries and not six: the blades listed at the first opening must be replaced, not
    // added to.
    ASSERT_EQ(spears->listGo().Count(), 3);
    EXPECT_EQ(spears->listGo()[0]->currSoldier->soldierId, 201);
    Pilot::Expect(R"(SoldierDetails/"Veteran spear")");
}

TEST_F(DrillGround, TheStripGlidesToTheSoldierChosen) {
    const auto details = Details(102);
    // The strip's index follows the list: 102 is the second entry, so it starts at 1, and choosing
    // the first entry moves it to 0.
    EXPECT_EQ(details->centerOnChild->CurCenterChildIndex(), 1);
    details->SelectSoldier(details->listGo()[0]);
    EXPECT_EQ(details->centerOnChild->CurCenterChildIndex(), 0);
    Pilot::Expect(R"(SoldierDetails/soldierName/"Recruit blade")");
    // None of the elites is owned: they cannot be dismissed.
    EXPECT_TRUE(details->dismissBtn->TakesInput());
    details->SelectSoldier(details->listGo()[2]);
    Pilot::Expect(R"(SoldierDetails/soldierCount/~"0")");
    EXPECT_FALSE(details->dismissBtn->TakesInput());
}

TEST_F(DrillGround, NothingChosenSendsNothing) {
    Details(101)->OnClick_Dismiss();
    const auto dismiss = UIManager::Instance().FindWindow<SoldierDismiss>();
    // The slider starts at 1, so zero has to be set on purpose to reach the notice. The window
    // then stays open for another try.
    EXPECT_EQ(dismiss->slider->GetValue(), 1);
    dismiss->slider->SetValue(0);
    Pilot::Tap(R"(SoldierDismiss/"Dismiss")");
    Pilot::Expect(R"(~"Choose some soldiers first")");
    EXPECT_TRUE(UIManager::Instance().FindWindow<SoldierDismiss>());
}

TEST_F(DrillGround, APromotionKeepsTheSoldiersWorth) {
    const int recruits = Idle(101);
    const int veterans = Idle(102);
    Details(101)->OnClick_LevelUp();
    const auto levelUp = UIManager::Instance().FindWindow<SoldierLevelUp>();
    ASSERT_TRUE(levelUp);
    levelUp->slider->SetValue(10);
    // Ten recruits are worth 10 * 2 = 20, and 20 / 3 rounds down to 6 veterans. All ten recruits
    // are used up, so the remainder of 2 is lost.
    EXPECT_EQ(levelUp->rigthCount->Text(), "6");
    EXPECT_EQ(levelUp->GetTargetSolider()->soldierId, 102);
    Pilot::Tap(R"(SoldierLevelUp/"Promote")");
    Pilot::ExpectGone("SoldierLevelUp");
    EXPECT_EQ(Idle(101), recruits - 10);
    EXPECT_EQ(Idle(102), veterans + 6);
}

TEST_F(DrillGround, TheOverviewPromotesAllThatCanBe) {
    Node::Create("112_1015")->AddComponent<DrillGroundOfCity>()->FunctionBtnClick_4();
    Pilot::Expect(R"(SoldierUpgradeWindow/"Recruit blade")");
    const int veterans = Idle(102);
    // Both numbers are read before the tap, since the recruits are at 0 by the time the result is
    // checked.
    const int recruits = Idle(101);
    Pilot::Tap(R"(SoldierUpgradeWindow/"Promote all")");
    Pilot::WaitUntil([&] { return Idle(101) == 0; }, "the recruits to be promoted");
    // Multiplying before dividing matters in whole numbers: 100 recruits give 200 / 3 = 66, while
    // 2 / 3 taken first would be 0.
    EXPECT_EQ(Idle(102), veterans + recruits * 2 / 3);
    // Veterans are the highest that the camp trains, so they stay.
    EXPECT_GT(Idle(102), 0);
}

}  // namespace
}  // namespace r47
