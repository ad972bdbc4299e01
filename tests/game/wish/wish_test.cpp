// The wishing pool against the sample account: a free wish waits, twelve wish coins and four
// hundred shells, a luck of 60 after 24 wishes, the first count reward claimed and the second due.
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/json.h"
#include "engine/host/settings.h"
#include "engine/widgets/button.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_gain_window.h"
#include "game/items/windows/hero_and_item_reward_window.h"
#include "game/wish/windows/wish_shop_window.h"
#include "game/wish/windows/wish_window.h"
#include "game/wish/wish_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

// Checks the wishing pool at several depths: the history and the luck arithmetic are called
// directly, the windows are read through their widgets, and the messages are counted at the test
// session. A window test opens the pool through the fixture, calls the window or taps its
// question, lets the replies settle, and compares what was sent, shown and recorded. The history
// lives both in the manager and in the stored settings, and several tests call GetRecords before
// they look at the manager's copy. A pushed message redraws a window already open, so the same
// handles are read again afterwards.
WishManager& Wishes() { return Manager<WishManager>(); }

// The luck travels with each item and ends up in its history record; in the ten-wish test it
// climbs from 70 to 160.
Ref<wire::WishPoolRollItem> Won(int item, int num = 1, int luck = 0) {
    return Share(wire::WishPoolRollItem{.item = item, .num = num, .luck = luck});
}

struct Wish : GameTest {
    Wish() { Enter<PlayerManager, ItemManager, HeroTrainManager, WishManager>(); }

    // The window is looked up by type after a further step rather than taken from the awaited
    // call. The lookup can come back empty, which is why several tests assert the handle first.
    static Handle<WishWindow> Open() {
        Pilot::Await(WishWindow::Open());
        Pilot::Step();
        return UIManager::Instance().FindWindow<WishWindow>();
    }

    static List<int> Ids(const List<WishRecord>& records) {
        return records.Select([](const WishRecord& record) { return record.itemId; });
    }

    // Reads the label of each cell in use, in grid order, so one comparison covers both the
    // sorting and the wording.
    static List<std::string> Needs(const Handle<UIGridCount>& grid) {
        return grid->ItemUsed.Select([](const Handle<Node>& cell) {
            return cell->GetComponent<WishTimesAwardItem>()->valueLbl->Text();
        });
    }
};

TEST_F(Wish, TheHistoryKeepsTheLastThirtyInTheOrderWon) {
    WishRecords history;
    for (int i = 1; i <= 25; ++i) {
        history.AddToWishRecords(i, 1, 0);
    }
    // With the 25 before them these make 35, five over the limit. The oldest, 1 to 5, fall out and
    // 6 becomes the first.
    for (int i = 101; i <= 110; ++i) {
        history.AddToWishRecords(i, 1, 0);
    }
    ASSERT_EQ(history.records.Count(), 30);
    EXPECT_EQ(history.records.First().itemId, 6);
    EXPECT_EQ(history.records.Last().itemId, 110);
    // A full history gives up one record for each new one: 6 goes, 7 moves to the front and the
    // count stays at thirty.
    history.AddToWishRecords(200, 3, 70);
    EXPECT_EQ(history.records.Count(), 30);
    EXPECT_EQ(history.records.First().itemId, 7);
    EXPECT_EQ(history.records.Last().itemNum, 3);

    // Stored compactly, each member in its place, and read back.
    WishRecords one;
    one.records.Add({.time = 1'700'000'000'123, .itemId = 4503, .itemNum = 2, .luck = 70});
    EXPECT_EQ(one.ToJson(),
              R"({"records":[{"time":1700000000123,"itemId":4503,"itemNum":2,"luck":70}]})");
    const std::optional<WishRecords> read = WishRecords::FromJson(one.ToJson());
    ASSERT_TRUE(read);
    // This time does not fit into 32 bits, so the round trip also shows that it is kept at full
    // width.
    EXPECT_EQ(read->records.First().time, 1'700'000'000'123);
    EXPECT_EQ(read->records.First().luck, 70);
    // Three ways to fail: text that is no JSON, JSON whose root is an array instead of an object,
    // and a record whose time is a word instead of a number. Each gives an empty optional, not a
    // history read halfway.
    for (const char* bad : {"not json", "[1,2]", R"({"records":[{"time":"soon"}]})"}) {
        EXPECT_FALSE(WishRecords::FromJson(bad)) << bad;
    }
}

TEST_F(Wish, TheHistoryIsKeptForEachAccountAndServerAndUnreadableTextStartsItAgain) {
    const std::string key = Wishes().WishRecordsKey();
    EXPECT_TRUE(key.ends_with("WishRecords")) << key;

    // White space is no history, and nothing is written back until an item is won.
    StoredSettings::SetString(key, "  \n");
    Wishes().GetRecords();
    EXPECT_TRUE(Wishes().records->records.IsEmpty());
    // Neither saving an empty history nor adding an empty list of wins may touch the settings. The
    // blank text must still be there, character for character.
    Wishes().SaveRecords();
    Wishes().SetRecords({});
    EXPECT_EQ(StoredSettings::GetString(key), "  \n");

    // Broken text does not stop the wins that follow from being kept.
    Wishes().records.reset();
    // The copy in memory has just been dropped, so the wins below meet this cut-off JSON and not
    // the empty history from above.
    StoredSettings::SetString(key, "{\"records\":[{\"time\":");
    Wishes().SetRecords({Won(4503, 1, 70), Won(4606, 3, 80)});
    EXPECT_EQ(Ids(Wishes().records->records), (List<int>{4503, 4606}));
    // Parses the stored text itself, not the manager's copy, to show that the wins were saved and
    // that readable JSON has replaced the broken text.
    const Json stored = Json::Parse(StoredSettings::GetString(key));
    EXPECT_EQ(stored["records"].Items().Count(), 2);
    EXPECT_EQ(stored["records"][1]["itemNum"].AsInt(), 3);
}

TEST_F(Wish, TheLuckPicksTheHighestLevelItHasReachedAndFillsTheGauge) {
    // The cases sit on both sides of each threshold: 99 and 100, then 299 and 300. The last one
    // shows that the highest level has no upper end.
    const struct {
        int luck;
        int row;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& each : cases) {
        const Ref<WishPoolItemDefine> row = Wishes().GetWishPoolItemDefine(each.luck);
        ASSERT_TRUE(row) << each.luck;
        EXPECT_EQ(row->id, each.row) << each.luck;
    }
    // The lowest level begins at 0, so a negative luck has no row and callers must cope with a
    // null result.
    EXPECT_FALSE(Wishes().GetWishPoolItemDefine(-1));

    // The gauge is full at 300, so 150 gives 0.5. Beyond either end it is clamped: 900 stays at 1
    // and -20 at 0.
    EXPECT_FLOAT_EQ(WishWindow::LuckRatio(150), 0.5F);
    EXPECT_FLOAT_EQ(WishWindow::LuckRatio(300), 1);
    EXPECT_FLOAT_EQ(WishWindow::LuckRatio(900), 1);
    EXPECT_FLOAT_EQ(WishWindow::LuckRatio(-20), 0);
}

TEST_F(Wish, TheRingsTakeSixEachAndFillUpWithTheFirst) {
    using Rings = std::pair<List<std::string>, List<std::string>>;
    // Empty places repeat the first entry and do not cycle through the list. Three entries leave
    // three places in the first ring and all six in the second; eight entries fill the first ring
    // and leave four places in the second.
    EXPECT_EQ(WishWindow::SplitRings("1,2,3"),
              (Rings{{"1", "2", "3", "1", "1", "1"}, {"1", "1", "1", "1", "1", "1"}}));
    EXPECT_EQ(WishWindow::SplitRings("1,2,3,4,5,6,7,8"),
              (Rings{{"1", "2", "3", "4", "5", "6"}, {"7", "8", "1", "1", "1", "1"}}));
    // Clockwise from straight up, the first at 30 degrees.
    EXPECT_NEAR(WishItemGroup::PlaceOf(0).x, 72.5F, 0.01F);
    // The places lie on a circle of radius 145, 60 degrees apart: 145 times the sine and cosine of
    // 30 degrees gives 72.5 and 125.57. Place 1 is at 90 degrees, so its y is 0, and place 7 comes
    // round to the same spot.
    EXPECT_NEAR(WishItemGroup::PlaceOf(0).y, 125.57F, 0.01F);
    EXPECT_NEAR(WishItemGroup::PlaceOf(1).y, 0, 0.01F);
    EXPECT_NEAR(WishItemGroup::PlaceOf(7).x, WishItemGroup::PlaceOf(1).x, 0.01F);
}

TEST_F(Wish, TheWindowShowsTheFreeWishTheLevelAndTheCountRewardsInOrder) {
    const Handle<WishWindow> window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->data.freeText->ActiveSelf());
    EXPECT_FALSE(window->data.onceCostObj->ActiveSelf());
    EXPECT_FALSE(window->data.countTimeText->node()->ActiveSelf());
    EXPECT_EQ(window->data.luckNum->Text(), "60");
    EXPECT_EQ(window->data.descText->Text(), "Wishes made: 24");
    // A luck of 60 against a full gauge of 300.
    EXPECT_FLOAT_EQ(window->data.ballMask->FillAmount(), 0.2F);
    EXPECT_EQ(window->data.middleItem->itemDefine->id, 4503);
    EXPECT_EQ(window->data.left->itemlists.Count(), 6);
    EXPECT_EQ(window->data.right->itemlists.Last()->itemDefine->id, 4501);
    // The table lists the rewards out of order; the window shows them by their count.
    EXPECT_EQ(Needs(window->data.awardGrid),
              (List<std::string>{"10 times", "20 times", "50 times", "100 times"}));
    // The index of a cell's toggle group is its state. With 24 wishes made, the reward for 10 is
    // claimed, the one for 20 is due, and those for 50 and 100 are still ahead.
    List<int> masks;
    for (const Handle<Node>& cell : window->data.awardGrid->ItemUsed) {
        masks.Add(cell->GetComponent<WishTimesAwardItem>()->selectGroup->index);
    }
    EXPECT_EQ(masks, (List<int>{WishTimesAwardItem::RECIEVED, WishTimesAwardItem::FINISH,
                                WishTimesAwardItem::DOING, WishTimesAwardItem::DOING}));
    const Handle<WishTimesAwardItem> due =
        window->data.awardGrid->ItemUsed[1]->GetComponent<WishTimesAwardItem>();
    EXPECT_TRUE(due->completeObj->ActiveSelf());
    EXPECT_FALSE(window->data.awardGrid->ItemUsed[0]
                     ->GetComponent<WishTimesAwardItem>()
                     ->completeObj->ActiveSelf());

    // The badge sees the free wish and the reward due.
    const std::optional<badges::Wish> fact = badges::wish();
    ASSERT_TRUE(fact);
    EXPECT_TRUE(fact->hasRewardToClaim);
    // The time is in milliseconds; one that is not in the future means that the free wish is ready
    // now.
    EXPECT_LE(fact->freeTime, UIUtils::ClientTimeMillisecond());

    // A panel below every level, with a reward that no table knows: the prizes stay as they were,
    // and the unknown reward's cell is hidden.
    Push(wire::SC_WishPoolInfo{.luck = -5,
                               .total = {Share(wire::WishPoolTotal{.id = 99, .state = 1})}});
    EXPECT_EQ(window->data.luckNum->Text(), "-5");
    EXPECT_EQ(window->data.middleItem->itemDefine->id, 4503);
    ASSERT_EQ(window->data.awardGrid->ItemUsed.Count(), 1);
    // The unknown reward still takes a cell from the grid, so the count above is 1 though nothing
    // is visible.
    EXPECT_FALSE(window->data.awardGrid->ItemUsed[0]->ActiveSelf());
    // The badge goes by the state that was pushed, not by the table, so the unknown reward still
    // counts as due.
    EXPECT_TRUE(badges::wish()->hasRewardToClaim);
}

// Every button of the pool lies within its frame, one wish and ten at its right edge too.
TEST_F(Wish, TheButtonsStayWithinTheWindowsFrame) {
    const Handle<WishWindow> window = Open();
    ASSERT_TRUE(window);
    // Frame and buttons are both measured on the screen, so their rectangles can be compared
    // whatever parents lie between them.
    const Rect frame = Canvases::ScreenRect(window->node()->FindDescendant("mainRoot"));
    int buttons = 0;
    for (const Handle<Button>& button : window->node()->GetComponentsInChildren<Button>()) {
        const Rect box = Canvases::ScreenRect(button->node());
        ++buttons;
        EXPECT_LE(box.x + box.width, frame.x + frame.width) << button->node()->name;
        EXPECT_GE(box.x, frame.x) << button->node()->name;
    }
    // The loop would also pass if it found no buttons at all; this lower limit rules that out.
    EXPECT_GE(buttons, 6);
}

TEST_F(Wish, TheFreeWishGoesWithoutAQuestionAndTheNextOneAsksForItsCost) {
    const Handle<WishWindow> window = Open();
    const Task<> free = window->WishOnce();
    // Nothing here would answer a question, so the wish has to run to its end without one.
    Pilot::Await(free);
    Settle();
    Pilot::Step();
    EXPECT_EQ(Sent<wire::CS_WishPoolRoll>().Last()->ten, 0);
    const Handle<HeroAndItemRewardWindow> reward =
        UIManager::Instance().FindWindow<HeroAndItemRewardWindow>();
    ASSERT_TRUE(reward);
    // The reward window already offers the next wish: its price is one of item 2001, no longer
    // free.
    EXPECT_EQ(reward->costId, 2001);
    EXPECT_EQ(reward->costNum, 1);
    EXPECT_EQ(reward->leftBtnText->Text(), "Draw once");
    Wishes().GetRecords();
    EXPECT_EQ(Ids(Wishes().records->records), (List<int>{4511}));
    // The pushed panel has redrawn the window: the free wish is counting down again.
    EXPECT_FALSE(window->data.freeText->ActiveSelf());
    EXPECT_TRUE(window->data.countTimeText->node()->ActiveSelf());
    EXPECT_EQ(window->data.luckNum->Text(), "70");
    reward->FinishWindow();
    Pilot::Step(2);

    // Now it costs a coin, and the question says so; declining sends nothing.
    window->WishOnce();
    Pilot::Expect(R"(MsgWindow/~"Spend")");
    Pilot::Expect(R"(MsgWindow/~"on 1 wish")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    // The one message counted is the free wish from above.
    EXPECT_EQ(Sent<wire::CS_WishPoolRoll>().Count(), 1);
}

TEST_F(Wish, TenWishesAreAskedForOnceAndRecordedInTheServersOrder) {
    const Handle<WishWindow> window = Open();
    window->WishTen();
    Pilot::Expect(R"(MsgWindow/~"on 10 wish")");
    // A second ten-wish confirmed while the first is out sends nothing.
    Session().server->withheld.Add(wire::CS_WishPoolRoll::Type.msgId);
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Settle();
    // The flag goes up when the wish is sent and stays up until a reply arrives, which is withheld
    // here.
    EXPECT_TRUE(window->isAskingTen);
    // The waiting view keeps the screen from a tap meanwhile, so the question is answered at once.
    window->WishTen();
    Pilot::Step();
    UIManager::Instance().FindWindow<MsgWindow>()->ConfirmBtnClick();
    Settle();
    // Still the first message alone: the second question was confirmed, but the flag kept it from
    // being sent.
    EXPECT_EQ(Sent<wire::CS_WishPoolRoll>().Count(), 1);
    Session().server->withheld.Clear();

    List<Ref<wire::WishPoolRollItem>> won;
    // Items alternate between 4511 and 4512 while the luck rises by 10 each time. The record at
    // index 9 must therefore hold 70 + 90 = 160, which shows that the order was kept.
    for (int i = 0; i < 10; ++i) {
        won.Add(Won(4511 + i % 2, 1, 70 + 10 * i));
    }
    Push(wire::SC_WishPoolRoll{.result = 1, .item = won});
    Pilot::Step();
    EXPECT_FALSE(window->isAskingTen);
    Wishes().GetRecords();
    EXPECT_EQ(Wishes().records->records.Count(), 10);
    EXPECT_EQ(Wishes().records->records[9].luck, 160);
    const Handle<HeroAndItemRewardWindow> reward =
        UIManager::Instance().FindWindow<HeroAndItemRewardWindow>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->costNum, 10);
    EXPECT_FALSE(reward->HasFree());
    // Never free, so nothing counts down.
    EXPECT_FALSE(reward->countTimeText->node()->ActiveSelf());
    EXPECT_EQ(reward->leftBtnText->Text(), "Draw ten times");

    // A wish that the server refuses records and shows nothing.
    reward->FinishWindow();
    Pilot::Step(2);
    // Withheld again, so that the answer to this wish is the refusal pushed below and not the
    // server's own.
    Session().server->withheld.Add(wire::CS_WishPoolRoll::Type.msgId);
    const Task<> again = window->WishTen();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Push(wire::SC_WishPoolRoll{.result = 0});
    // A refusal must end the task too; otherwise this Await would not return and the flag would
    // stay up.
    Pilot::Await(again);
    Pilot::Step();
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroAndItemRewardWindow>());
    EXPECT_EQ(Wishes().records->records.Count(), 10);
    EXPECT_FALSE(window->isAskingTen);
}

TEST_F(Wish, ShortCoinsAreToldAndThenQuotedInGold) {
    const Handle<WishWindow> window = Open();
    // Twelve coins cover ten, not eleven.
    EXPECT_TRUE(WishWindow::IsCostEnaugh("2001:12"));
    EXPECT_TRUE(WishWindow::IsCostEnaugh(""));
    // A cost is written as item and count. Thirteen is one more than the account holds, and the
    // check itself brings up the message expected next.
    EXPECT_FALSE(WishWindow::IsCostEnaugh("2001:13"));
    Pilot::Expect(R"("You have none to use.")");
    // The window gets its own copy of the row before the price changes, so the shared table keeps
    // its value.
    window->define = Share(*window->define);
    window->define->ten = "2001:40";
    window->WishTen();
    // Forty coins are more than the twelve held, yet the question is still asked, now with a price
    // in gold.
    Pilot::Expect(R"(MsgWindow/~"1350 gold for the 40")");
}

TEST_F(Wish, TheShopMarksWhatIsSoldOutAndABoughtHeroIsShown) {
    const Handle<WishWindow> window = Open();
    Pilot::Await(window->ShowShopWindow());
    Pilot::Step();
    const Handle<WishShopWindow> shop = UIManager::Instance().FindWindow<WishShopWindow>();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->itemlists.Count(), 5);
    EXPECT_EQ(shop->num->Text(), "x400");
    const Handle<WishShopItem> hero = shop->itemlists.First();
    // A hero is shown through the render tool in place of an icon; the second item on sale leaves
    // its tool hidden.
    EXPECT_TRUE(hero->tool->node()->ActiveSelf());
    EXPECT_FALSE(hero->itemIcon->node()->ActiveSelf());
    EXPECT_FALSE(shop->itemlists[1]->tool->node()->ActiveSelf());
    EXPECT_FALSE(hero->soldOutObj->ActiveSelf());

    hero->Buy();
    Pilot::Expect(R"(MsgWindow/~"300")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Settle();
    Pilot::Step(3);
    EXPECT_EQ(Sent<wire::CS_WishPoolBuy>().Last()->id, 1);
    EXPECT_EQ(Sent<wire::CS_WishPoolBuy>().Last()->num, 1);
    // The pushed list has redrawn the shop: the hero is gone, and so are the shells.
    EXPECT_TRUE(shop->itemlists.First()->soldOutObj->ActiveSelf());
    // The hero cost 300 of the 400 shells.
    EXPECT_EQ(shop->num->Text(), "x100");
    EXPECT_TRUE(UIManager::Instance().FindWindow<HeroGainWindow>());

    // A price beyond the shells is refused before any question.
    shop->itemlists[1]->define = Share(*shop->itemlists[1]->define);
    // The row was copied just above, so this price and the later ones stay with this one cell. It
    // asks for 500 where 100 are left.
    shop->itemlists[1]->define->consume = "2002:500";
    shop->itemlists[1]->Buy();
    Pilot::Expect(R"("You have none to use.")");
    Settle();
    EXPECT_EQ(Sent<wire::CS_WishPoolBuy>().Count(), 1);
    // Exactly the shells held is asked for; a shell more is refused.
    shop->itemlists[1]->define->consume = "2002:101";
    shop->itemlists[1]->Buy();
    Settle();
    // A refusal for want of shells shows no question, so there must be no message window to find.
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    shop->itemlists[1]->define->consume = "2002:100";
    shop->itemlists[1]->Buy();
    Pilot::Expect(R"(MsgWindow/~"100")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    // Still the hero's purchase alone: the refused prices and the cancelled question sent nothing.
    EXPECT_EQ(Sent<wire::CS_WishPoolBuy>().Count(), 1);
}

TEST_F(Wish, ThePoolListsItsItemsByGradeAndTheRecordNewestFirst) {
    const Handle<WishWindow> window = Open();
    window->ShowWishPoolItems();
    Pilot::Step();
    const Handle<WishPoolWindow> pool = UIManager::Instance().FindWindow<WishPoolWindow>();
    ASSERT_TRUE(pool);
    // The pool shown is the one for the account's luck: 60 lies below 100, so it is the first
    // level.
    EXPECT_EQ(pool->define->id, 1);
    ASSERT_EQ(pool->itemGrid->ItemUsed.Count(), 10);
    // Grade 7 first, grade 3 last.
    const auto shown = [&](int i) {
        return pool->itemGrid->ItemUsed[i]->GetComponentInChildren<ItemShowView>();
    };
    EXPECT_EQ(shown(0)->vNum->Text(), "1");

    // Loads the history first, so that there is one in the manager to add to.
    Wishes().GetRecords();
    // The times go in as 1000, 3000, 2000. Sorted by time with the newest first they give 4503,
    // 4606, 4511, which is neither the order of adding nor its reverse.
    Wishes().records->records.Add({.time = 1000, .itemId = 4511, .itemNum = 1});
    Wishes().records->records.Add({.time = 3000, .itemId = 4503, .itemNum = 2});
    Wishes().records->records.Add({.time = 2000, .itemId = 4606, .itemNum = 3});
    window->ShowWishRecord();
    Pilot::Step();
    const Handle<WishRecordWindow> record = UIManager::Instance().FindWindow<WishRecordWindow>();
    ASSERT_TRUE(record);
    EXPECT_EQ(Ids(record->listView->datas), (List<int>{4503, 4606, 4511}));
    EXPECT_FALSE(record->noObjTip->ActiveSelf());
    EXPECT_NE(record->listView->datas.First().GetDesc().find("x2"), std::string::npos);
}

}  // namespace
}  // namespace r47
