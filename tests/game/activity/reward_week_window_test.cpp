/*
 * Tests the weekly event's window, from its tabs and reward rows to the ranking window and the go
 * button. Open shows the window for the sample lord, and ViewOf then fetches the view that the
 * window keeps for a tab type in tempDic. Claims run the full circle: a cell sends its request,
 * the panel is read again and the view sorts its rows anew, so those tests wait before they look.
 * Other states are reached by calling the window's own methods or by changing the data it holds.
 */
#include "game/activity/windows/reward_week_window.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/scenes.h"
#include "game/activity/windows/reward_week_rank_window.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/wish/wish_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_board_group.h"
#include "ui/pages/tab_page_root.h"

namespace r47 {
namespace {

RewardWeekManager& Week() { return Manager<RewardWeekManager>(); }

Ref<wire::RewardWeekData> Row(int score, int state) {
    return Share(wire::RewardWeekData{.score = score, .state = state});
}

struct WeeklyWindow : GameTest {
    WeeklyWindow() {
        Enter<PlayerManager, ItemManager, DropManager, RedPointManager, RewardWeekManager>();
    }

    // Opening is awaited, and the window is then looked up by name. The short wait gives it time
    // to build its first view before a test reads it.
    static Handle<RewardWeekWindow> Open() {
        Pilot::Await(RewardWeekWindow::Open());
        const auto window =
            UIManager::Instance().FindWindow("RewardWeekWindow").As<RewardWeekWindow>();
        Pilot::Wait(0.2F);
        return window;
    }

    static List<int> TabTypes(const Handle<RewardWeekWindow>& window) {
        return window->ui.tabgroup->tabs.Select(
            [](const Handle<LeftTabBoard>& tab) { return tab->tabType; });
    }

    // Whether a text is in sight, as a tip is.
    static bool Shown(const std::string& text) {
        return Scenes::FindComponents<Label>().Exists([&](const Handle<Label>& label) {
            // The label's parents must be active too, and the text has to match in full.
            return label->node()->ActiveInHierarchy() && label->Text() == text;
        });
    }

    // Gives the view kept for a tab type, or null if the window holds none for it. A view is found
    // even when it is hidden, which the tests use to see that a tab was left.
    template <class View>
    static Handle<View> ViewOf(const Handle<RewardWeekWindow>& window, int type) {
        const Handle<Node> node = window->tempDic.GetOr(type);
        return node ? node->GetComponent<View>() : nullptr;
    }

    static List<int> Thresholds(const List<Ref<wire::RewardWeekData>>& rows) {
        return rows.Select([](const Ref<wire::RewardWeekData>& row) { return row->score; });
    }
};

TEST_F(WeeklyWindow, RowsListClaimableFirstThenUnderWayThenClaimedEachByThreshold) {
    // State 1 can be claimed, 0 is under way and 2 is claimed. The order is therefore 1, 0, 2, not
    // that of the numbers: 50 and 150, then 5 and 200, then 10 and 100.
    List<Ref<wire::RewardWeekData>> rows = {Row(100, 2), Row(50, 1), Row(200, 0),
                                            Row(150, 1), Row(10, 2), Row(5, 0)};
    SortRewardWeekRows(rows);
    EXPECT_EQ(Thresholds(rows), (List<int>{50, 150, 5, 200, 10, 100}));

    // Reaching the threshold exactly counts as enough: 80 of 100 is red, 100 of 100 is already
    // green.
    for (const auto& [have, need, text] :
         List<std::tuple<int, int, std::string>>{{80, 100, "(<color=#FF0000>80</color>/100)"},
                                                 {100, 100, "(<color=#00FF00>100</color>/100)"},
                                                 {150, 100, "(<color=#00FF00>150</color>/100)"}}) {
        EXPECT_EQ(RewardWeekProgress(have, need), text);
    }
}

TEST_F(WeeklyWindow, TheTabsAreThoseOfTheRunningWeekAndThoseOfEveryWeek) {
    const auto window = Open();
    // Type 1 belongs to the running week, while 4 and 5 stay whatever the week is.
    EXPECT_EQ(TabTypes(window), (List<int>{1, 4, 5}));
    EXPECT_EQ(window->sType, 1);
    EXPECT_EQ(window->ui.pageroot->Title->Text(), "The Week of Heroes");

    // Asks for tab 1 with a panel of week 2, which has no such tab, so the window falls back to
    // its first one.
    window->ShowUI(Share(wire::SC_RewardWeekPanel{.type = 2, .score = 7}), 1);
    Pilot::Wait(0.2F);
    EXPECT_EQ(TabTypes(window), (List<int>{2, 4, 5})) << "no tab of week 1: the first is chosen";
    EXPECT_EQ(window->sType, 2);
    EXPECT_EQ(ViewOf<RW_ViewType0>(window, 2)->text_jifen->Text(), "Wishes made");

    window->data = nullptr;
    window->UpdateTabGroup(4);
    EXPECT_EQ(TabTypes(window), (List<int>{1, 2, 3, 4, 5})) << "without a panel every row is a tab";
}

TEST_F(WeeklyWindow, TheScoreViewShowsEachRowsStateAndItsReward) {
    const auto window = Open();
    const auto view = ViewOf<RW_ViewType0>(window, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text_jifennum->Text(), "420");
    // 300 can be claimed, 600 is still above the score of 420, and 100 has been claimed already,
    // so it comes last despite its low threshold.
    EXPECT_EQ(Thresholds(view->currentList), (List<int>{300, 600, 100}));
    EXPECT_TRUE(view->obj_timeout->ActiveSelf());

    const auto item = view->listview->node()->GetComponentsInChildren<ViewTypeItem0>();
    ASSERT_GE(item.Count(), 3);
    for (const Handle<ViewTypeItem0>& row : item) {
        // The list may hold more cells than rows; those without data show nothing worth checking.
        if (!row->data) {
            continue;
        }
        const int state = row->data->state;
        // Exactly one of the three nodes fits a state, and the row's threshold is printed if a
        // check fails.
        EXPECT_EQ(row->btn_goto->ActiveSelf(), state == 0) << row->data->score;
        EXPECT_EQ(row->btn_get->ActiveSelf(), state == 1) << row->data->score;
        EXPECT_EQ(row->text_get->ActiveSelf(), state == 2) << row->data->score;
        EXPECT_EQ(row->text_title->Text(), "Renown");
    }
}

TEST_F(WeeklyWindow, AClaimReadsThePanelAgainAndMovesTheRowAmongTheClaimed) {
    const auto window = Open();
    const auto view = ViewOf<RW_ViewType0>(window, 1);
    const auto cells = view->listview->node()->GetComponentsInChildren<ViewTypeItem0>();
    const auto claimable = cells.Find(
        [](const Handle<ViewTypeItem0>& cell) { return cell->data && cell->data->state == 1; });
    ASSERT_TRUE(claimable);
    // The claim names its row by the threshold, 300. The panel read afterwards gives that row
    // state 2, so it goes behind 600 and, by threshold, behind 100 as well.
    claimable->OnClick_Get();
    Pilot::Wait(0.5F);
    const auto claims = Sent<wire::CS_RewardWeekReward>();
    ASSERT_EQ(claims.Count(), 1);
    EXPECT_EQ(claims[0]->score, 300);
    EXPECT_EQ(Thresholds(view->currentList), (List<int>{600, 100, 300}));
    EXPECT_EQ(view->currentList[2]->state, 2);
}

TEST_F(WeeklyWindow, AnEmptyReadAfterAClaimKeepsThePanelAndItsTabs) {
    const auto window = Open();
    const Ref<wire::SC_RewardWeekPanel> shown = window->data;
    // A null panel stands for a read that failed. The window must go on holding the same panel
    // object as before.
    Week().action_UpdateType0.Invoke(nullptr);
    EXPECT_EQ(window->data, shown);
    // A badge change makes the window work out its tabs again. If the panel had been dropped, all
    // five types would appear here instead of three.
    window->OnPointChange(RewardWeekManager::ActiveBadge);
    EXPECT_EQ(TabTypes(window), (List<int>{1, 4, 5}));
}

TEST_F(WeeklyWindow, TheSpendingViewAsksForItsPanelAndRefreshesAfterAClaim) {
    const auto window = Open();
    window->ui.tabgroup->ChangeTab(4);
    Pilot::Wait(0.5F);
    const auto view = ViewOf<RW_ViewType2>(window, 4);
    ASSERT_TRUE(view);
    // Changing the tab hides the old view but keeps it.
    EXPECT_FALSE(ViewOf<RW_ViewType0>(window, 1)->node()->ActiveSelf());
    EXPECT_EQ(view->text_jifennum->Text(), "260");
    // The lord has spent 260: 100 can be claimed, and 500 and 1000 are not reached yet.
    EXPECT_EQ(Thresholds(view->currentList), (List<int>{100, 500, 1000}));
    const auto cells = view->listview->node()->GetComponentsInChildren<ViewTypeItem2>();
    for (const Handle<ViewTypeItem2>& row : cells) {
        if (!row->data) {
            continue;
        }
        // Spending rows have no go button. A row under way shows obj_notfinish in its place.
        EXPECT_FALSE(row->btn_goto->ActiveSelf());
        EXPECT_EQ(row->obj_notfinish->ActiveSelf(), row->data->state == 0);
        EXPECT_EQ(row->btn_get->ActiveSelf(), row->data->state == 1);
        EXPECT_EQ(row->text_title->Text(), "Spend gold");
    }
    // Opening the tab has already asked for the panel, so the checks below count from here.
    const int asked = Sent<wire::CS_RewardWeekCostPanel>().Count();
    const auto first = cells.Find(
        [](const Handle<ViewTypeItem2>& cell) { return cell->data && cell->data->state == 1; });
    ASSERT_TRUE(first);
    first->OnClick_Get();
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_RewardWeekCostReward>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_RewardWeekCostPanel>().Count(), asked + 1);
    EXPECT_EQ(Thresholds(view->currentList), (List<int>{500, 1000, 100}));

    // Leaves the spending tab first, so that the update reaches a view that exists but is hidden.
    window->ui.tabgroup->ChangeTab(1);
    Pilot::Wait(0.5F);
    Week().action_UpdateType2.Invoke();
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_RewardWeekCostPanel>().Count(), asked + 1)
        << "a hidden spending view does not ask";
}

TEST_F(WeeklyWindow, TheThemePicturesFollowTheTabAndAMissingOneIsHidden) {
    const auto window = Open();
    const auto view = ViewOf<RW_ViewType0>(window, 1);
    // One name is given for two pictures: the first is shown and the second, left without a name,
    // is hidden.
    view->SetImgRes("week_banner_2");
    EXPECT_TRUE(view->img_res[0]->node()->ActiveSelf());
    EXPECT_FALSE(view->img_res[1]->node()->ActiveSelf());
    view->SetImgRes("");
    EXPECT_FALSE(view->img_res[1]->node()->ActiveSelf()) << "an empty list changes nothing";
    // With no time left to show, the whole time node goes.
    view->SetTime(0);
    EXPECT_FALSE(view->obj_timeout->ActiveSelf());
}

TEST_F(WeeklyWindow, EachRankTakesTheRewardOfItsBand) {
    // A band's id equals its last place here, so places 4 to 10 give 10 and places 11 to 50 give
    // 50. Place 51 lies behind the last band and 0 means no place; both find no row, written as 0.
    for (const auto& [pos, band] : List<std::pair<int, int>>{
             {1, 1}, {2, 3}, {3, 3}, {4, 10}, {10, 10}, {11, 50}, {50, 50}, {51, 0}, {0, 0}}) {
        const Ref<PlayerRewardWeekRankDefine> row = RewardWeekRankBand(pos);
        EXPECT_EQ(row ? row->id : 0, band) << pos;
    }
}

TEST_F(WeeklyWindow, TheRankingShowsMedalsForTheFirstThreeAndTipsForNoReward) {
    const auto week = Open();
    // The ranking is opened from the view of type 1, and the new window takes over that type.
    ViewOf<RW_ViewType0>(week, 1)->OnClick_Rank();
    Pilot::Wait(0.5F);
    const auto window =
        UIManager::Instance().FindWindow("RewardWeekRankWindow").As<RewardWeekRankWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mType, 1);
    EXPECT_EQ(window->ui.text_myscore->Text(), "4");
    EXPECT_EQ(window->ui.text_score->Text(), "Renown");
    const auto cells = window->ui.listview->node()->GetComponentsInChildren<RWRankItem>();
    for (const Handle<RWRankItem>& cell : cells) {
        const std::string& name = cell->text_name->Text();
        if (name == "Sun Shangxiang") {
            // Medals are indexed by place less one, so the second place lights img_ranks[1] and
            // leaves the number empty.
            EXPECT_TRUE(cell->img_ranks[1]->node()->ActiveSelf());
            EXPECT_FALSE(cell->img_ranks[0]->node()->ActiveSelf());
            EXPECT_EQ(cell->text_rank->Text(), "");
        } else if (name == "Lord of Xinye") {
            // From the fourth place on, the number is written instead of a medal.
            EXPECT_EQ(cell->text_rank->Text(), "4");
            EXPECT_FALSE(cell->img_ranks[2]->node()->ActiveSelf());
            EXPECT_TRUE(cell->items[1]->node()->ActiveSelf());
            EXPECT_FALSE(cell->items[2]->node()->ActiveSelf()) << "two pairs, four slots";
        }
    }

    // The place is changed in the reply that the window holds, so the outcomes can be tried
    // without asking the server again. 51 is one behind the last band and must give a tip, not a
    // reward.
    window->request->mypos = 51;
    window->OnClick_MyAward();
    Pilot::Wait(0.1F);
    EXPECT_TRUE(Shown("Your place wins no reward yet."));
    Pilot::Wait(2);
    window->request->mypos = 0;
    window->OnClick_MyAward();
    Pilot::Wait(0.1F);
    EXPECT_TRUE(Shown("You have no place in the ranking yet."));
    // Neither of the two places without a reward may have opened the reward window.
    EXPECT_FALSE(UIManager::Instance().FindWindow("RewardView"));
    // The last place of the last band wins its reward.
    for (const int place : {4, 50}) {
        // Place 4 falls into the band that ends at 10, and 50 is the very end of the last one.
        window->request->mypos = place;
        window->OnClick_MyAward();
        Pilot::Wait(0.2F);
        const auto rewards = UIManager::Instance().FindWindow("RewardView");
        EXPECT_TRUE(rewards) << place;
        // EXPECT_TRUE goes on after a failure, so a missing window must not be touched.
        if (rewards) {
            // Closed before the next place is tried, or the search by name could find this window
            // again.
            rewards->FinishWindow();
            Pilot::Wait(0.2F);
        }
    }
}

// The wishes' go button takes the lord to the wishing pool.
struct WeeklyGoals : GameTest {
    // The same managers as WeeklyWindow with WishManager added, as the jump leads into the wishing
    // pool.
    WeeklyGoals() {
        Enter<PlayerManager, ItemManager, DropManager, RedPointManager, RewardWeekManager,
              WishManager>();
    }
};

TEST_F(WeeklyGoals, TheWishesGoButtonOpensTheWishingPool) {
    Manager<RewardWeekManager>().JumpUI(2);
    // Waits for the window to turn up instead of for a fixed time. The double negation makes the
    // handle a plain bool.
    Pilot::WaitUntil([] { return !!UIManager::Instance().FindWindow("WishWindow"); },
                     "the wishing pool");
}

}  // namespace
}  // namespace r47
