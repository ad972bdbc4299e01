/*
 * Drives the quest window against the sandbox server and reads what the player would see. The
 * fixture opens the window once the managers are entered, and each test then pushes server
 * messages or acts as a tap. Results are read from the nodes' visibility and texts, or from the
 * list of requests sent. Tabs count from zero: main, daily, random. Since much of the work ends
 * only after some steps, the tests settle or wait before they look.
 */
#include "game/quests/windows/quests_window.h"

#include "app/language_manager.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/quests.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The managers come first, since the window shows their quests. Settling at the end lets the rows
// of the first tab be there before a test looks for them.
struct QuestsWindows : GameTest {
    QuestsWindows() {
        Enter<PlayerManager, ItemManager, DropManager, QuestsManager>();
        window = UIManager::Instance().OpenWindow<QuestsWindow>();
        window->ShowData();
        Settle();
    }

    void ShowTab(int tab) {
        window->data.toggleGroup->Select(tab);
        Settle();
    }

    // Rows are found by node name, so quest 61001 is "QuestsWindow/item61001". Row must be the
    // component of the tab that lists the quest.
    template <class Row>
    static Handle<Row> RowOf(int questId) {
        const Handle<Node> node = Pilot::Expect(Format("QuestsWindow/item{0}", questId));
        return node->GetComponent<Row>();
    }

    // The daily list scrolled to the quest's row.
    Handle<QuestsDailyListItem> DailyRow(int questId) {
        // ScrollTo takes a position in the list, not an id, so the id is looked up first. The
        // tests select the daily tab before they call this.
        const Handle<QuestsDailyListView> list =
            window->data.views[1]->GetComponent<QuestsDailyView>()->grid;
        list->ScrollTo(list->lists.FindIndex(
            [&](const Ref<QuestsData>& quest) { return quest->id == questId; }));
        Settle();
        return RowOf<QuestsDailyListItem>(questId);
    }

    // A null handle counts as hidden, and so does a node that is active itself under an inactive
    // parent.
    static bool Shown(const Handle<Node>& node) { return node && node->ActiveInHierarchy(); }

    Handle<QuestsWindow> window;
};

TEST_F(QuestsWindows, TheRandomTabShowsOnlyPastTheSeventhChapter) {
    EXPECT_TRUE(Shown(window->data.randomBtnObj));
    // Chapter 7 itself is not past the seventh. The -1 below stands for all chapters done and has
    // to count as past, although it is the smaller number.
    Push(wire::SC_QuestChapterInfo{.chapterId = 7});
    window->ShowData();
    EXPECT_FALSE(Shown(window->data.randomBtnObj));
    Push(wire::SC_QuestChapterInfo{.chapterId = -1});
    window->ShowData();
    EXPECT_TRUE(Shown(window->data.randomBtnObj));
}

TEST_F(QuestsWindows, EveryOpeningShowsTheFirstTab) {
    ShowTab(2);
    EXPECT_TRUE(Shown(window->data.views[2]));
    window->FinishWindow();
    Settle();
    // The finished window's handle is replaced, so the checks below read the new opening.
    window = UIManager::Instance().OpenWindow<QuestsWindow>();
    window->ShowData();
    Settle();
    EXPECT_TRUE(Shown(window->data.views[0]));
    EXPECT_FALSE(Shown(window->data.views[2]));
}

// The button of each state, and the progress that never reads past the target.
TEST_F(QuestsWindows, ARowOffersWhatItsStateAllows) {
    // Progress 7 of 5 with the state still under way: the text is held at "5/5", and the row still
    // offers to go, because the button follows the state and not the count.
    Push(wire::SC_QuestsOne{.questsId = 61006, .state = 1, .currVal = 7, .maxVal = 5});
    const Handle<QuestsMainListItem> finished = RowOf<QuestsMainListItem>(61001);
    EXPECT_TRUE(Shown(finished->recieveBtn->node()));
    EXPECT_FALSE(Shown(finished->goBtn->node()));
    const Handle<QuestsMainListItem> running = RowOf<QuestsMainListItem>(61006);
    EXPECT_TRUE(Shown(running->goBtn->node()));
    EXPECT_EQ(running->progresLbl->Text(), "5/5");
}

TEST_F(QuestsWindows, ADailyQuestWithoutAJumpOffersNoGo) {
    // Pushed as under way, so that the missing button comes from the missing jump and not from a
    // quest already claimed.
    Push(wire::SC_QuestsOne{.questsId = 62005, .state = 1, .maxVal = 1});
    ShowTab(1);
    EXPECT_FALSE(Shown(DailyRow(62005)->goBtn->node()));
    EXPECT_TRUE(Shown(DailyRow(62003)->goBtn->node()));
    EXPECT_TRUE(Shown(DailyRow(62001)->recievedObj));
}

// The second tap comes before the server's answer.
TEST_F(QuestsWindows, AClaimTappedTwiceIsSentOnce) {
    const Handle<QuestsMainListItem> row = RowOf<QuestsMainListItem>(61001);
    // Neither task is awaited, so the second call starts while the first still waits for its
    // answer. The state checked below shows that the one request sent did go through.
    [[maybe_unused]] const Task<> first = row->RecieveBtn();
    [[maybe_unused]] const Task<> second = row->RecieveBtn();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_QuestsAward>().Count(), 1);
    EXPECT_EQ(Manager<QuestsManager>().GetQuestsById(61001)->state, QuestsState::Delivered);
}

// A main quest claimed is told as done, for the tutorial's conditions; a daily one is not.
TEST_F(QuestsWindows, AClaimedMainQuestIsToldAsDoneAndADailyOneIsNot) {
    // Makes sure that the id found at the end was put there by the claim.
    ASSERT_FALSE(Manager<QuestsManager>().finishQuests.Contains(61001));
    for (const int id : {61001, 62002}) {
        [[maybe_unused]] const Task<bool> claim = Manager<QuestsManager>().QuestsAward(id);
        Pilot::Wait(1);
        EXPECT_EQ(Manager<QuestsManager>().GetQuestsById(id)->state, QuestsState::Delivered) << id;
    }
    EXPECT_EQ(Manager<QuestsManager>().finishQuests, List<int>{61001});
}

TEST_F(QuestsWindows, AChestOrARefreshTappedTwiceIsSentOnce) {
    ShowTab(1);
    // The score picks the chest that Recieve claims. The points held already reach 40.
    window->score = 40;
    [[maybe_unused]] const Task<> first = window->Recieve({});
    [[maybe_unused]] const Task<> second = window->Recieve({});
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_QuestsDaily>().Count(), 1);

    // The second refresh is confirmed while the first is still unanswered.
    ShowTab(2);
    // With the answer held back, the first refresh stays open while the second is confirmed.
    Stage::Server().withheld.Add(wire::CS_QuestsSuijiRef::Id);
    const Handle<QuestsRandomView> random = window->data.views[2]->GetComponent<QuestsRandomView>();
    for (int tap = 0; tap < 2; ++tap) {
        [[maybe_unused]] const Task<> ask = random->RefreshBtn();
        Pilot::Step(2);
        // The message window is there on both taps, so the second request has to be stopped after
        // the confirmation, not at the tap.
        UIManager::Instance().FindWindow<MsgWindow>()->ConfirmBtnClick();
        Pilot::Step(2);
    }
    EXPECT_EQ(Sent<wire::CS_QuestsSuijiRef>().Count(), 1);
}

TEST_F(QuestsWindows, TheChestsStandAtTheirScoresAndTheLastHasNoMark) {
    ShowTab(1);
    const Handle<QuestsDailyItem> last =
        Pilot::Expect("chests/chest100")->GetComponent<QuestsDailyItem>();
    const Handle<QuestsDailyItem> second =
        Pilot::Expect("chests/chest40")->GetComponent<QuestsDailyItem>();
    EXPECT_EQ(second->score, 40);
    // The bar is 800 wide for a top score of 100, so the chest of 40 stands at 320.
    EXPECT_FLOAT_EQ(second->node()->LocalPosition().x, 800 * 40 / 100.0F);
    EXPECT_TRUE(Shown(second->line));
    EXPECT_FALSE(Shown(last->line));
    // gotBtn is the button of a chest that can be claimed now, unCompleteBtn that of one still out
    // of reach.
    EXPECT_TRUE(Shown(second->gotBtn->node()));
    EXPECT_TRUE(Shown(last->unCompleteBtn->node()));
}

// A chest is claimable from the very point of its score on; a point short it is not.
TEST_F(QuestsWindows, AChestExactlyAtThePointsHeldIsClaimable) {
    ShowTab(1);
    // Pushed while the tab is open: the chests must follow the points without the tab being
    // selected again. The same handles are read after the second push, which takes the chest of 60
    // back out of reach at 59.
    Push(wire::SC_QuestsDaily{.fenshu = 60});
    const Handle<QuestsDailyItem> reached =
        Pilot::Expect("chests/chest60")->GetComponent<QuestsDailyItem>();
    const Handle<QuestsDailyItem> ahead =
        Pilot::Expect("chests/chest80")->GetComponent<QuestsDailyItem>();
    EXPECT_TRUE(Shown(reached->gotBtn->node()));
    EXPECT_FALSE(Shown(reached->unCompleteBtn->node()));
    // completeObj may be unset on a chest, so it is checked only where there is one.
    if (reached->completeObj) {
        EXPECT_TRUE(Shown(reached->completeObj));
    }
    EXPECT_TRUE(Shown(ahead->unCompleteBtn->node()));
    Push(wire::SC_QuestsDaily{.fenshu = 59});
    EXPECT_TRUE(Shown(reached->unCompleteBtn->node()));
    EXPECT_FALSE(Shown(reached->gotBtn->node()));
}

// A daily quest's count is yellow under its target and green from the target on, never past it.
TEST_F(QuestsWindows, ADailyCountTurnsGreenAtItsTarget) {
    ShowTab(1);
    for (const auto& [current, text] : List<std::pair<int, std::string>>{
             {4, ColorUtils::withColor("4", ColorUtils::LightYellow) + "/5"},
             {5, ColorUtils::withColor("5", ColorUtils::GREEN) + "/5"},
             {7, ColorUtils::withColor("5", ColorUtils::GREEN) + "/5"}}) {
        Push(wire::SC_QuestsOne{.questsId = 62003, .state = 1, .currVal = current, .maxVal = 5});
        // Leaving the tab and coming back makes the daily list show itself anew with the pushed
        // count.
        ShowTab(0);
        ShowTab(1);
        EXPECT_EQ(DailyRow(62003)->progresLbl->Text(), text) << current;
    }
}

TEST_F(QuestsWindows, TheResetCountdownStopsAtZero) {
    ShowTab(1);
    Push(wire::SC_QuestsDaily{.fenshu = 45, .refTime = 1});
    // Waits a little beyond the refTime of 1, where a countdown that did not stop would fall below
    // zero.
    Pilot::Wait(1.1F);
    const Handle<QuestsDailyView> daily = window->data.views[1]->GetComponent<QuestsDailyView>();
    EXPECT_EQ(daily->data.freshTime->Text(), UIUtils::ToTimespanFormatStrInShort(0));
}

TEST_F(QuestsWindows, TheRefreshAsksForGoldOnlyOnceTheFreeOnesAreUsed) {
    ShowTab(2);
    const Handle<QuestsRandomView> random = window->data.views[2]->GetComponent<QuestsRandomView>();
    // The same label shows the free refreshes left, here 1, and then the price in gold, 20, once
    // they are used.
    EXPECT_EQ(random->data.refreshCount->Text(), "1");
    Pilot::Tap("randomView/refresh");
    const Handle<MsgWindow> free = UIManager::Instance().FindWindow<MsgWindow>();
    ASSERT_TRUE(free);
    // The warning is part of this text because a finished quest is still among the random ones and
    // would be replaced.
    EXPECT_EQ(free->MsgTxt->Text(),
              Localized(Texts::RandomRefreshForFree, Localized(Texts::RandomRefreshWarning), 1));
    free->ConfirmBtnClick();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_QuestsSuijiRef>().Count(), 1);
    EXPECT_EQ(random->data.refreshCount->Text(), "20");
    EXPECT_EQ(random->data.refreshLbl->Text(), Localized(Texts::RandomRefreshGold));
    Pilot::Tap("randomView/refresh");
    const Handle<MsgWindow> paid = UIManager::Instance().FindWindow<MsgWindow>();
    ASSERT_TRUE(paid);
    // None of the new quests is finished: no warning.
    EXPECT_EQ(paid->MsgTxt->Text(), Localized(Texts::RandomRefreshForGold, "", 20));
}

}  // namespace
}  // namespace r47
