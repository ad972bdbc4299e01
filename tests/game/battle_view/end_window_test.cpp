/*
 * Opens the window that ends a battle and checks its layout, its scrolling rewards, its links and
 * its back key, and also which window GameplayController picks for a fight with stars. ShowGameEnd
 * returns a task that stays open until the player dismisses the window, so the tests hold it and
 * step frames instead of awaiting it. Facts and signals stand in for the campaign and for whoever
 * listens to the links.
 */
#include "engine/widgets/scroll_view.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/faces/battle/game_end_window.h"
#include "game/common/facts.h"
#include "game/common/items/game_end_item_container.h"
#include "game/common/signals.h"
#include "game/items/windows/items_gain_window.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"

namespace r47::battle {
namespace {

using BattleEndWindow = StageTest;

TEST_F(BattleEndWindow, ShowsWhatTheBattleGaveAndPutsTheRewardsUnderTheExperienceWhenThereIsSome) {
    // Builds a new list on each call, so that no two cases share a reward object.
    const auto items = [] {
        return List<Ref<wire::ItemSturct>>{Share(wire::ItemSturct{.itemid = 10, .itemNum = 500})};
    };
    struct Case {
        const char* name;
        GameEndData data;
        // Whether the window shows only its node for a defeat that gave nothing; a victory with
        // nothing still gets the normal one.
        bool bare;
        bool exp;
        bool rewards;
        // Compared only where rewards is true. Experience above them moves the rewards down by
        // 66.5, from -165 to -231.5.
        Vector2 rewardsAt;
    };
    for (const Case& c : List<Case>{
             {"a defeat with nothing", {.IsWinner = false}, true, false, false, {}},
             {"a victory with nothing", {.IsWinner = true}, false, false, false, {}},
             {"rewards alone", {.IsWinner = true, .Items = items()}, false, false, true, {0, -165}},
             {"a defeat with rewards and no experience",
              {.IsWinner = false, .Items = items()},
              false,
              false,
              true,
              {0, -165}},
             {"a defeat with experience and rewards",
              {.IsWinner = false, .AddExp = 40, .NowLevel = 5, .Items = items()},
              false,
              true,
              true,
              {0, -231.5F}},
             {"experience lost",
              {.IsWinner = false, .AddExp = -5, .NowLevel = 5},
              false,
              true,
              false,
              {}},
         }) {
        const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
        ASSERT_TRUE(window) << c.name;
        const Task<> shown = window->ShowGameEnd(c.data);
        Pilot::Step(1);
        EXPECT_EQ(window->SupperLoserNode->ActiveSelf(), c.bare) << c.name;
        EXPECT_EQ(window->NormalNode->ActiveSelf(), !c.bare) << c.name;
        // In the bare case the normal node is hidden, so the state of the parts compared here does
        // not matter.
        if (!c.bare) {
            // Lost experience shows as well: with AddExp at -5 the part is active, just as with
            // 40.
            EXPECT_EQ(window->ExpModel->ActiveSelf(), c.exp) << c.name;
            EXPECT_EQ(window->ItemContainer->node()->ActiveSelf(), c.rewards) << c.name;
        }
        if (c.rewards) {
            EXPECT_EQ(window->ItemModel->AnchoredPosition(), c.rewardsAt) << c.name;
        }
        // Each case needs the last window gone, and the two frames let it go before the next one
        // opens.
        UIManager::Instance().FinishAllWindow();
        Pilot::Step(2);
    }
}

// However many rewards the server gives, they scroll sideways within the window's column.
TEST_F(BattleEndWindow, ItsRewardsScrollWithinItsColumnAtAnyLength) {
    GameEndData data{.IsWinner = true};
    for (int i = 0; i < 60; ++i) {
        data.Items.Add(Share(wire::ItemSturct{.itemid = 10, .itemNum = 500}));
    }
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    ASSERT_TRUE(window);
    const Task<> shown = window->ShowGameEnd(data);
    Pilot::Step(2);
    const Handle<UIGridCount> grid = window->ItemContainer->node()->GetComponent<UIGridCount>();
    const Handle<ScrollView> scroll = grid->node()->GetComponent<ScrollView>();
    ASSERT_TRUE(scroll);
    ASSERT_EQ(grid->ItemUsed.Count(), 60);
    // The last item must hang under the scrolled content, or it would not move with the others.
    EXPECT_EQ(grid->ItemUsed.Last()->Parent(), scroll->content);
    EXPECT_EQ(grid->node()->Size().x, 900);
    // The column keeps its width of 900 while the content grows past 6000, and that excess is what
    // scrolls.
    EXPECT_GT(scroll->content->Size().x, 60 * 100);
    UIManager::Instance().FinishAllWindow();
    Pilot::Step(2);
}

// A fight with a challenge's stars ends in the challenge's window where the campaign names one;
// any other, and one where it names none, in the battle's own.
TEST_F(BattleEndWindow, AChallengesFightEndsInTheWindowThatTheCampaignNames) {
    List<std::string> asked;
    std::string named;
    // The answer reads named by reference, so assigning it later changes what the campaign names;
    // it starts empty, which means no window of its own.
    facts::challengeEndWindow.Answer(Unowned([&] {
        asked.Add(named);
        return named;
    }));
    // With no stars the campaign is not even asked.
    EXPECT_TRUE(GameplayController::OpenEndWindow(0));
    EXPECT_TRUE(asked.IsEmpty());
    UIManager::Instance().FinishAllWindow();
    // With stars it is asked once, and the empty name falls back to the battle's own window.
    EXPECT_TRUE(GameplayController::OpenEndWindow(2));
    EXPECT_EQ(asked.Count(), 1);
    UIManager::Instance().FinishAllWindow();
    named = "NoSuchEndWindow";
    // A name that no window bears logs an error and yields false, without falling back to the
    // battle's own window.
    TestLog::ExpectError("NoSuchEndWindow");
    EXPECT_FALSE(GameplayController::OpenEndWindow(1));
    EXPECT_EQ(asked.Count(), 2);
}

// Leaving by a link tells which, so that nothing that was to reopen after the battle does.
TEST_F(BattleEndWindow, EachLinkTellsThatTheBattlesEndWasLeftByIt) {
    List<int> links;
    signals::battleEndLinkTaken.Listen(Unowned([&](int link) { links.Add(link); }));
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    ASSERT_TRUE(window);
    // A tap on the mask is no link, so nothing may be sent.
    window->OnClickMask();
    EXPECT_TRUE(links.IsEmpty());
    window->OnGoto2Click();
    window->OnGoto1Click();
    // Each link sends its own number, in the order of the clicks.
    EXPECT_EQ(links, (List<int>{2, 1}));
}

// Closing the window outright would leave the battle waiting for a tap that can no longer come.
TEST_F(BattleEndWindow, TheBackKeyEndsTheEndAsATapDoesOnceItsTipShowsAndNotBefore) {
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    ASSERT_TRUE(window);
    const Task<> shown = window->ShowGameEnd(GameEndData{.IsWinner = true});
    // Too early: the tip is not up yet, so the key must neither close the window nor complete the
    // task.
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(window) << "before the tip the back key leaves the window as it is";
    Pilot::WaitUntil([&] { return window->TapScreenTip->ActiveSelf(); }, "the tip", 30);
    // The tip's appearance alone ends nothing; the task still waits for the tap or the key.
    EXPECT_FALSE(shown.IsCompleted());
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(shown.IsCompleted());
}

}  // namespace
}  // namespace r47::battle
