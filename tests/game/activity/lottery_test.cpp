/*
 * Checks the lottery from its manager up to its windows. The manager keeps the server's panel and
 * history, and derives from them the state of each award for bought tickets; a claim alters the
 * panel at once. Free functions work out the track's fill, the columns of the configuration and
 * the texts, and are tested without a window. The windows are opened on panels made here, whose
 * draw time decides whether a purchase is allowed and when the main window closes itself. The
 * daily opening is tested over the city's window, with the completion it owes its caller.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/activity/lottery_manager.h"
#include "game/activity/windows/lottery_main_window.h"
#include "game/activity/windows/lottery_side_windows.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr int Gold = 10;

LotteryManager& Lottery() { return Manager<LotteryManager>(); }

// These wrappers start a request without awaiting it and drop its result; a Settle afterwards lets
// it finish.
Task<> Claim(int idx) { co_await Lottery().Send_CS_LotteryGetAwardLJ(idx); }

// Type 0 buys a single ticket; the button for ten sends type 1.
Task<> Buy() { co_await Lottery().Send_CS_LotteryBuy(0); }

Task<> AskHistory() { co_await Lottery().Send_CS_LotteryHistory(); }

struct LotteryTest : GameTest {
    LotteryTest() {
        Enter<PlayerManager, ItemManager, ActivityManager, GuideManager, LotteryManager>();
    }

    // The draw is an hour ahead, so that it does not come during a test unless the test moves it.
    // `claimed` lists awards by the number of tickets they ask for.
    static Ref<wire::SC_LotteryMainPanel> Panel(int myCount, List<int> claimed = {}) {
        return Share(
            wire::SC_LotteryMainPanel{.idx = 13,
                                      .oneGold = 20,
                                      .tenGold = 180,
                                      .myCount = myCount,
                                      .openTime = UIUtils::ClientTimeMillisecond() + 3'600'000,
                                      .ljAward = claimed});
    }

    static Handle<LotteryMainWindow> Open(const Ref<wire::SC_LotteryMainPanel>& panel) {
        // The push fills the manager with a copy, while the window is given the panel itself.
        Push(*panel);
        const auto window = UIManager::Instance().OpenWindow<LotteryMainWindow>(PopUp);
        window->ShowUI(panel);
        Pilot::Wait(0.5F);
        return window;
    }
};

TEST_F(LotteryTest, AnAwardIsLockedUntilItsTicketsAreBoughtThenClaimableOnceAndClaimedAtOnce) {
    // An award is 0 when locked, 1 when it can be claimed and 2 when claimed.
    EXPECT_EQ(Lottery().getBoxState(10), 0) << "no panel";
    EXPECT_EQ(Lottery().openTime(), 0);
    Claim(20);
    Settle();
    EXPECT_FALSE(Lottery().mainData) << "a claim without a panel changes nothing";
    Push(*Panel(20, {10}));
    EXPECT_EQ(Lottery().getBoxState(10), 2);
    EXPECT_EQ(Lottery().getBoxState(20), 1) << "exactly the count";
    EXPECT_EQ(Lottery().getBoxState(50), 0);
    // The pushed count of 20 is the test's own; the server counts from 15. Five single tickets
    // bring its answer to 20, so the manager takes over the server's count and does not add to the
    // one it had.
    for (int i = 0; i < 5; ++i) {
        Buy();
        Settle();
    }
    EXPECT_EQ(Lottery().mainData->myCount, 20) << "the sample lord held fifteen";
    Claim(20);
    Settle();
    EXPECT_EQ(Lottery().getBoxState(20), 2) << "before any new panel";
    // The award is claimed already, so this must not put a second 20 into the list.
    Claim(20);
    Settle();
    EXPECT_EQ(Lottery().mainData->ljAward, (List<int>{10, 20})) << "once";
}

TEST_F(LotteryTest, TheHistoryIsAskedForOnceALogin) {
    AskHistory();
    Settle();
    // The first answer is kept, and this call is met from it without a message.
    AskHistory();
    Settle();
    EXPECT_EQ(Sent<wire::CS_LotteryHistory>().Count(), 1);
    ASSERT_TRUE(Lottery().historyData);
}

TEST_F(LotteryTest, TheTrackFillsToTheMarkerReachedAndHalfWayBetweenTwo) {
    List<LotteryAwardInfo> awards;
    for (int num : {10, 20, 50, 100}) {
        awards.Add({.num = num});
    }
    // Four markers stand at 0.25, 0.5, 0.75 and 1. Below the first the fill stays at 0.25. Between
    // two it is half way, however close the count is to either: 60 of the way from 50 to 100 gives
    // 0.875, where a proportional fill would give 0.8. Past the last it stays full.
    for (const auto& [count, fill] : List<std::pair<int, float>>{{0, 0.25F},
                                                                 {5, 0.25F},
                                                                 {10, 0.25F},
                                                                 {15, 0.375F},
                                                                 {20, 0.5F},
                                                                 {60, 0.875F},
                                                                 {100, 1},
                                                                 {120, 1}}) {
        EXPECT_FLOAT_EQ(LotteryTrackFill(awards, count), fill) << count;
    }
}

TEST_F(LotteryTest, APeriodsColumnsAreReadEntryByEntry) {
    const LotteryConfigData config = LotteryConfigData::Of(13);
    ASSERT_TRUE(config.define);
    ASSERT_EQ(config.boxawards.Count(), 4);
    EXPECT_EQ(config.boxawards[1].num, 20);
    EXPECT_EQ(config.boxawards[1].awards, (List<IntPair>{{12, 1000}}));
    ASSERT_EQ(config.awards.Count(), 3);
    EXPECT_EQ(config.awards[2].awards, (List<IntPair>{{10, 100}}));
    // The entry is cut at the underscores into the ticket count and the awards, and anything after
    // those is ignored. The awards are cut at the commas, and the empty one between two commas is
    // skipped.
    const LotteryAwardInfo odd = LotteryAwardInfo::Parse("7_10:5,,12:3_ignored");
    EXPECT_EQ(odd.num, 7);
    EXPECT_EQ(odd.awards, (List<IntPair>{{10, 5}, {12, 3}}));
    // An unknown period logs an error and gives a configuration without a definition, which
    // callers have to check for.
    TestLog::ExpectError("Lottery配置表里没有找到当前期数:99");
    EXPECT_FALSE(LotteryConfigData::Of(99).define);
}

TEST_F(LotteryTest, ResultsAreListedNewestPeriodFirstAndTheirStatesNamed) {
    List<Ref<wire::LotteryHistory>> lines;
    for (int idx : {12, 13}) {
        for (int lv : {2, 1, 3}) {
            lines.Add(Share(wire::LotteryHistory{.idx = idx, .lv = lv}));
        }
    }
    // A player's name may hold mark-up. It has to appear as plain characters, so the label must
    // have rich text off.
    lines[0]->name = "<color=#ff0000>Lu</color>";
    const auto window = UIManager::Instance().OpenWindow<LotteryBeforeWindow>();
    window->ShowUI(lines);
    Pilot::Wait(0.5F);
    int found = 0;
    for (const Handle<LotteryBeforeItem>& item :
         window->node()->GetComponentsInChildren<LotteryBeforeItem>()) {
        // Compared by identity: the window shares the lines of the reply instead of copying them.
        if (item->info == lines[0]) {
            ++found;
            EXPECT_EQ(item->text_name->Text(), lines[0]->name);
            EXPECT_FALSE(item->text_name->RichText()) << "a name keeps its mark-up to itself";
        }
    }
    // Without this the checks in the loop would pass if the line had no cell at all.
    EXPECT_EQ(found, 1);
    List<std::pair<int, int>> order;
    for (const Ref<wire::LotteryHistory>& line : window->currentList) {
        order.Add({line->idx, line->lv});
    }
    EXPECT_EQ(order,
              (List<std::pair<int, int>>{{13, 3}, {13, 2}, {13, 1}, {12, 3}, {12, 2}, {12, 1}}));
    // The window sorts a list of its own; sorting the reply in place would have put period 13
    // first here.
    EXPECT_EQ(lines[0]->idx, 12) << "the reply keeps its order";
    EXPECT_EQ(LotteryStateText(-1), "No tickets");
    EXPECT_EQ(LotteryStateText(2), "2-class prize");
    EXPECT_EQ(LotteryStateText(7), "7-class prize");
}

TEST_F(LotteryTest, TheLordsTicketsFillLinesOfFourAndTheLastLineHidesWhatItLacks) {
    List<std::string> tickets;
    // Nine tickets need three lines of four cells, and the last line must hide three.
    for (int i = 0; i < 9; ++i) {
        tickets.Add(ToString(100 + i));
    }
    const auto bag = UIManager::Instance().OpenWindow<LotteryBag>();
    bag->ShowUI(tickets);
    Pilot::Wait(0.5F);
    // The ninth ticket, alone on the last line.
    Pilot::Expect("LotteryBag/\"108\"");
    int shown = 0;
    for (const Handle<LotteryItem>& cell : bag->node()->GetComponentsInChildren<LotteryItem>()) {
        shown += cell->node()->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 9);
}

TEST_F(LotteryTest, BuyingAsksFirstAndNeedsTheGoldAndTheTimeBeforeTheDraw) {
    const Handle<LotteryMainWindow> window = Open(Panel(3));
    EXPECT_EQ(window->ui.text_buyaward->Text(), "3");
    EXPECT_EQ(window->ui.text_qishu->Text(), "Period 13");
    // Leaves 179 gold, one short of the price of ten tickets. The refusal has to come before the
    // question, so no message box may open.
    ASSERT_TRUE(
        sandbox::Spend(Session(), {{Gold, PlayerResourceNum(wire::ItemResType::Gold) - 179}}));
    Settle();
    window->GetLottery_Ten();
    Pilot::Expect("\"You lack the gold.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    // Makes exactly 180, which is enough.
    sandbox::Grant(Session(), {{Gold, 1}});
    Settle();
    window->GetLottery_Ten();
    Pilot::Expect("MsgWindow/\"Spend 180 gold?\"");
    // Nothing is sent until the question is confirmed; the request checked below is the first.
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Expect("LotteryGet/t10");
    EXPECT_EQ(Sent<wire::CS_LotteryBuy>().Last()->type, 1);
    // Moves the draw to this moment in the window's own data, after which a purchase must send
    // nothing.
    window->data->openTime = UIUtils::ClientTimeMillisecond();
    window->GetLottery_One();
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_LotteryBuy>().Count(), 1) << "the draw has come";
}

TEST_F(LotteryTest, TheWindowClosesItselfAtTheDraw) {
    const Ref<wire::SC_LotteryMainPanel> panel = Panel(0);
    // Opening takes half a second of this, which leaves about two seconds of countdown. The wait
    // of 3 s then goes well past the draw.
    panel->openTime = UIUtils::ClientTimeMillisecond() + 2'500;
    const Handle<LotteryMainWindow> window = Open(panel);
    EXPECT_THAT(window->ui.text_awardtime->Text(), testing::StartsWith("Draw in"));
    Pilot::Wait(3);
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy());
    // After the half second of opening some 0.4 s are left: too little for the countdown's text,
    // but the window is still up.
    panel->openTime = UIUtils::ClientTimeMillisecond() + 900;
    const Handle<LotteryMainWindow> again = Open(panel);
    EXPECT_EQ(again->ui.text_awardtime->Text(), "The draw is being made") << "under a second";
}

// The city's window, over which the daily opening comes.
void OpenCity() {
    // A failed assertion leaves only this function, so the calling test would run on without the
    // city.
    ASSERT_TRUE(UIManager::Instance().OpenWindowReturnWin("MainCityWindow", Unmasked));
    GameTest::Settle();
}

TEST_F(LotteryTest, TheDailyOpeningOpensOnceADayBeforeTheDrawAndHandsOnItsCompletion) {
    // The guide is put at its end so that it plays no part in the opening.
    Manager<GuideManager>().mustId = GuideMilestone::End;
    OpenCity();
    int completed = 0;
    // A window that the lord opened meanwhile is closed first, and the day counts once it shows.
    const Handle<LotteryBag> other = UIManager::Instance().OpenWindow<LotteryBag>();
    LotteryMainWindow::FirstOpen(Unowned([&completed] { ++completed; }));
    Pilot::Wait(0.5F);
    EXPECT_FALSE(UIManager::Instance().FindWindow<LotteryMainWindow>());
    // Despite its name, this is true while the day's opening is still to be used and false once
    // the window has shown.
    EXPECT_TRUE(UIUtils::IsCurrentDay(LotteryMainWindow::firstOpenKey()));
    // With the other window gone, the opening that was waiting goes ahead by itself.
    other->FinishWindow();
    Pilot::Wait(0.5F);
    const Handle<LotteryMainWindow> window = UIManager::Instance().FindWindow<LotteryMainWindow>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(UIUtils::IsCurrentDay(LotteryMainWindow::firstOpenKey()));
    EXPECT_EQ(completed, 1) << "away from the city the queue goes on at once";
    window->OnClose();
    EXPECT_EQ(completed, 2) << "and again when the window closes";
    // The day has been used, so no window opens and no panel is asked for, but the completion
    // still runs; the caller's queue would otherwise stop here.
    LotteryMainWindow::FirstOpen(Unowned([&completed] { ++completed; }));
    Pilot::Wait(0.5F);
    EXPECT_EQ(completed, 3) << "already offered today";
    EXPECT_FALSE(UIManager::Instance().FindWindow<LotteryMainWindow>());
    EXPECT_EQ(Sent<wire::CS_LotteryMainPanel>().Count(), 1);
}

TEST_F(LotteryTest, TheDailyOpeningHandsOnItsCompletionHoweverTheWindowCloses) {
    Manager<GuideManager>().mustId = GuideMilestone::End;
    OpenCity();
    int completed = 0;
    LotteryMainWindow::FirstOpen(Unowned([&completed] { ++completed; }));
    Pilot::Wait(0.5F);
    const Handle<LotteryMainWindow> window = UIManager::Instance().FindWindow<LotteryMainWindow>();
    ASSERT_TRUE(window);
    // The completion may already have run when the window opened, so the closing is measured from
    // here.
    const int before = completed;
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Step();
    EXPECT_FALSE(window->node()->ActiveInHierarchy());
    EXPECT_EQ(completed, before + 1) << "the back key";
    // Finishing a window that the back key has closed must not hand on the completion again.
    window->FinishWindow();
    EXPECT_EQ(completed, before + 1) << "once";
}

// The stand-in's lottery is each lord's own: the sample lord's fifteen tickets and claimed award,
// and a new lord's none.
TEST_F(LotteryTest, TheServerGivesANewLordNoneOfTheSampleLordsTicketsOrAwards) {
    // A missing panel gives -1 and not 0, because 0 tickets is just what a new lord should have.
    const auto held = [] {
        const Ref<wire::SC_LotteryMainPanel> panel =
            Pilot::Await(Lottery().Send_CS_LotteryMainPanel());
        EXPECT_TRUE(panel);
        return std::tuple(panel ? panel->myCount : -1, panel ? panel->ljAward : List<int>());
    };
    EXPECT_EQ(held(), std::tuple(15, List<int>{10}));
    Enter<PlayerManager, ItemManager, ActivityManager, GuideManager, LotteryManager>("new lord");
    EXPECT_EQ(held(), std::tuple(0, List<int>{}));
}

}  // namespace
}  // namespace r47
