/*
 * Checks the guild's supply convoy from both sides the player sees: the button in the main city
 * and the panel behind it. A pushed state holds whether there is a convoy and when it starts and
 * ends, and the manager weighs these against the server's clock to show the button. The panel is
 * filled from a message of its own with the attacks left, the rest between them and the end time,
 * and it counts down and closes by itself. The first fixture works with the manager and the panel
 * alone, the second enters the city to watch the real button.
 */
#include "app/scene_director.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/escort/breadcar_manager.h"
#include "game/escort/windows/breadcar_active.h"
#include "game/main_city/windows/main_city_window.h"
#include "net/server_connector.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"

namespace r47 {
namespace {

struct SupplyConvoy : GameTest {
    SupplyConvoy() { Enter<PlayerManager, BreadcarManager>(); }

    // The server's time in milliseconds, the clock that the state's start and end are measured by.
    static std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

    // Opens the panel and fills it in one go. If the event is already over, the panel closes
    // during ShowUI, and the handle returned is to a window that has gone.
    static Handle<BreadcarActive> Show(wire::SC_GangSystemCarPanel panel) {
        const auto window = UIManager::Instance().OpenWindow<BreadcarActive>();
        window->ShowUI(Share(std::move(panel)));
        return window;
    }
};

TEST_F(SupplyConvoy, TheButtonShowsFromTheStartUntilBeforeTheEnd) {
    BreadcarManager& convoy = Manager<BreadcarManager>();
    EXPECT_TRUE(convoy.showBreadCarBtn()) << "the demo lord's guild has one running";
    const std::int64_t pushed = Now();
    Push(wire::SC_GangSystemCarState{.have = 1, .startTime = pushed, .endTime = pushed + 60'000});
    EXPECT_TRUE(convoy.showBreadCarBtn());
    EXPECT_EQ(convoy.StateEndTime(), pushed + 60'000);
    // Handed straight to the manager, so that the clock stands still between the state and the
    // question, and the bounds are met to the millisecond.
    const std::int64_t now = Now();
    struct Case {
        int have;
        std::int64_t start, end;
        bool shown;
    };
    // The start belongs to the event and the end does not: a start at this very millisecond shows
    // the button, an end at it hides it. Without a convoy the times do not matter.
    for (const Case& c : List<Case>{{1, now, now + 60'000, true},
                                    {1, now + 1, now + 60'000, false},
                                    {1, now - 60'000, now + 1, true},
                                    {1, now - 60'000, now, false},
                                    {0, now - 60'000, now + 60'000, false}}) {
        convoy.OnSC_GangSystemCarState(Share(
            wire::SC_GangSystemCarState{.have = c.have, .startTime = c.start, .endTime = c.end}));
        // Guards the premise of the bounds: had the clock moved, a case one millisecond off would
        // prove nothing.
        ASSERT_EQ(Now(), now);
        EXPECT_EQ(convoy.showBreadCarBtn(), c.shown)
            << "have " << c.have << ", from now" << std::showpos << c.start - now << " to now"
            << c.end - now;
    }
}

// In the message "time" is the number of attacks left and "cd" the seconds of rest. With no attack
// left, the 30 seconds of rest are not shown at all.
TEST_F(SupplyConvoy, WithoutAttacksLeftTheButtonIsDeadAndTheRestIsNotShown) {
    const Handle<BreadcarActive> window =
        Show({.id = 1, .time = 0, .cd = 30, .monsterId = 9001, .endTime = Now() + 600'000});
    EXPECT_EQ(window->text_time->Text(), "");
    EXPECT_FALSE(window->btn_attack->Interactable());
    EXPECT_FALSE(window->obj_eff->ActiveSelf());
    EXPECT_EQ(window->text_times->Text(), "Attacks left: 0");
    EXPECT_EQ(window->text_name->Text(), "Guild supply convoy");
    EXPECT_EQ(window->text_power->Text(), "268000");
}

TEST_F(SupplyConvoy, TheRestCountsDownAndHoldsTheAttackBackUntilItIsOver) {
    const Handle<BreadcarActive> window =
        Show({.id = 1, .time = 2, .cd = 3, .monsterId = 9001, .endTime = Now() + 600'000});
    // The button stays live during the rest. It is the click that is refused, with a tip and
    // without the window for choosing an army.
    EXPECT_TRUE(window->btn_attack->Interactable());
    EXPECT_EQ(window->text_time->Text(), "Next attack in 00:00:03");
    window->OnAttack();
    Pilot::Expect("\"Your men are still resting from the last attack.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow("DrillGroundWindow"));
    Pilot::Wait(1);
    EXPECT_EQ(window->text_time->Text(), "Next attack in 00:00:02");
    Pilot::Wait(3);
    EXPECT_EQ(window->text_time->Text(), "");
    // Four seconds have passed for a rest of three; -1 is the value of a countdown that is over.
    EXPECT_EQ(window->timecd, -1);
}

TEST_F(SupplyConvoy, AnEventThatHasEndedClosesThePanelWithTheEventOverTip) {
    // The handle is not kept, since an end time of 0 has long passed and the panel closes as it is
    // filled.
    Show({.id = 1, .time = 2, .endTime = 0});
    EXPECT_FALSE(UIManager::Instance().FindWindow<BreadcarActive>());
    Pilot::Expect(R"("This event has ended.")");
    // An end 1.5 seconds ahead lets the panel open, and its own countdown closes it within the
    // three seconds waited.
    const Handle<BreadcarActive> window = Show({.id = 1, .time = 2, .endTime = Now() + 1500});
    EXPECT_TRUE(UIManager::Instance().FindWindow<BreadcarActive>());
    Pilot::Wait(3);
    EXPECT_FALSE(UIManager::Instance().FindWindow<BreadcarActive>());
}

TEST_F(SupplyConvoy, TheRewardsGoByGradeAndMoreThanSixScroll) {
    const List<IntPair> rewards = BreadcarRewards(1);
    ASSERT_EQ(rewards.Count(), 7);
    EXPECT_EQ(rewards[0], IntPair(10, 200)) << "gold is of the highest grade";
    EXPECT_TRUE(BreadcarRewards(2).IsEmpty());
    const Handle<BreadcarActive> window =
        Show({.id = 1, .time = 2, .monsterId = 9001, .endTime = Now() + 600'000});
    EXPECT_EQ(window->itemGrid->ItemUsed.Count(), 7);
    EXPECT_TRUE(window->scroll->vertical);
    // The same window is filled again with an event that has no rewards, so the seven cells in use
    // must be given back and the scrolling turned off, not left from the first showing.
    window->ShowUI(
        Share(wire::SC_GangSystemCarPanel{.id = 2, .time = 2, .endTime = Now() + 600'000}));
    EXPECT_TRUE(window->itemGrid->ItemUsed.IsEmpty());
    EXPECT_FALSE(window->scroll->vertical);
    EXPECT_EQ(window->text_name->Text(), "") << "no monster row";
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// The main city's window draws on many managers, so all of these are entered before the scene. The
// button is found by its node's name, and the handle is empty if no node bears it.
struct SupplyButton : GameTest {
    SupplyButton() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager,
              GangManager, BreadcarManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
        const Handle<MainCityWindow> city = UIManager::Instance().OpenWindow<MainCityWindow>();
        Settle();
        button = city->node()->FindDescendant("breadcarBtn");
    }

    Handle<Node> button;
};

// The state alone says nothing new at the event's start and end: the button follows the clock.
TEST_F(SupplyButton, ComesUpAtTheEventsStartCountsDownAndGoesAtItsEnd) {
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->ActiveSelf()) << "the demo lord's guild has one running";
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // The event runs from two to six seconds from now, and this is the only push until it is over.
    // What the button does in between comes from the clock.
    Push(wire::SC_GangSystemCarState{.have = 1, .startTime = now + 2000, .endTime = now + 6000});
    EXPECT_FALSE(button->ActiveSelf());
    Pilot::Wait(2.5F);
    EXPECT_TRUE(button->ActiveSelf());
    // About 3.5 seconds are left here. Only the start of the text is compared, because the last
    // digit depends on how much time the steps took.
    EXPECT_THAT(button->FindDescendant("breadcarTime")->GetComponent<Label>()->Text(),
                testing::StartsWith("00:00:0"));
    // Now 6.5 seconds in, half a second past the end.
    Pilot::Wait(4);
    EXPECT_FALSE(button->ActiveSelf());
    // The times would allow the button, but there is no convoy.
    Push(wire::SC_GangSystemCarState{.have = 0, .startTime = now, .endTime = now + 600'000});
    EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
}  // namespace r47
