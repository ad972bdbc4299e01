/*
 * Tests the client's mirror of the markets: when it asks the server, how it files the answers and
 * whom it tells. Market data comes from the sandbox server or is handed straight to the manager,
 * which files it, raises its events and runs the count-down from it. Several tests take the number
 * of market requests sent so far and compare against it later, so a request made while setting up
 * does not disturb them.
 */
#include "game/shop/item_market_manager.h"

#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using wire::MarketType::MktpGrocery;
using State = ItemMarketManager::MarketState;
using Change = ItemMarketManager::OneGoodsChangeType;

ItemMarketManager& Markets() { return Manager<ItemMarketManager>(); }

struct ItemMarket : GameTest {
    ItemMarket() { Enter<ItemMarketManager>(); }

    // Asks for the market, lets the answer arrive and gives the filed copy. The tests that buy or
    // lock need this first, as they take the slot's index and position from it.
    static Ref<wire::MarketData> Shown() {
        Markets().GetMarketDataOrRefresh(MktpGrocery);
        Settle();
        return Markets().GetMarketDataByType(MktpGrocery);
    }
};

TEST_F(ItemMarket, AMarketIsAskedForOnceWhileItsAnswerIsOnItsWay) {
    int heard = 0;
    Markets().OnOneMarketDataGet.Add(Unowned([&](const Ref<wire::SC_NewMarketInfo>&) {
        ++heard;
        // The window shows the market again as the answer comes; that asks nothing more.
        Markets().GetMarketDataOrRefresh(MktpGrocery);
    }));
    // The first call finds nothing mirrored, so it gives false and sends the request. The second
    // falls while that is on its way, and the third comes from the listener as the answer is
    // filed; three calls make one request.
    EXPECT_FALSE(Markets().GetMarketDataOrRefresh(MktpGrocery));
    Markets().GetMarketDataOrRefresh(MktpGrocery);
    Settle();
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), 1);
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(Markets().GetMarketDataByType(MktpGrocery));
    EXPECT_EQ(Markets().GetMarketDataByType(MktpGrocery)->goodsData.Count(), 6);
    // Reading the state uses it up: the first read gives Ok and the next one Empty, so a caller
    // that needs it twice has to keep it.
    EXPECT_EQ(Markets().GetMarketStateByType(MktpGrocery), State::Ok);
    EXPECT_EQ(Markets().GetMarketStateByType(MktpGrocery), State::Empty) << "told once";
}

TEST_F(ItemMarket, TheCountDownRunsToTheAutomaticRefreshAndAsksTwoSecondsAfter) {
    const int asked = Sent<wire::CS_NewMarketInfo>().Count();
    Markets().OnScNewMarketInfo(Share(wire::SC_NewMarketInfo{
        .result = 2,
        .marketData = Share(wire::MarketData{.marketType = MktpGrocery, .refreshTime = 10})}));
    // With a refresh due in 10 seconds, the count reads 0 at 10.5 seconds and -1 at 11.5, still
    // without a request. At 12.5 the market has timed out and exactly one request has gone out.
    EXPECT_EQ(Markets().GetCountDownInt(MktpGrocery), 10);
    Pilot::Wait(10.5);
    EXPECT_EQ(Markets().GetCountDownInt(MktpGrocery), 0);
    Pilot::Wait(1);
    EXPECT_EQ(Markets().GetCountDownInt(MktpGrocery), -1);
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), asked);
    Pilot::Wait(1);
    EXPECT_TRUE(Markets().IsTimeOut(MktpGrocery));
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), asked + 1);

    // Zero or less means that no refresh is to come, so the count-down reads -1 at once and does
    // not stop at 0.
    for (const int refreshTime : {0, -1}) {
        Markets().AddOrSetMarketData(
            Share(wire::MarketData{.marketType = MktpGrocery, .refreshTime = refreshTime}));
        EXPECT_EQ(Markets().GetCountDownInt(MktpGrocery), -1) << refreshTime;
    }
}

TEST_F(ItemMarket, ABoughtSlotIsMergedIntoTheMirror) {
    const Ref<wire::MarketData> market = Shown();
    ASSERT_TRUE(market);
    const Ref<wire::GoodsData> first = market->goodsData[0];
    List<Change> changes;
    Markets().OnOneGoodsDataChange.Add(Unowned([&](const Ref<wire::GoodsData>&, wire::MarketType,
                                                   Change change) { changes.Add(change); }));
    EXPECT_TRUE(Pilot::Await(Markets().BuyGoods(MktpGrocery, first->index, first->position, 1)));
    EXPECT_EQ(changes, (List<Change>{Change::ChageState}));
    // The slot held in first still has the old number, so the purchase put a new object into the
    // mirror and did not write into the one taken before.
    EXPECT_EQ(Markets().GetMarketDataByType(MktpGrocery)->goodsData[0]->goodsNum,
              first->goodsNum - 1);

    // A slot that is not mirrored is added beside the others.
    changes.Clear();
    // No mirrored slot has this position and index. Adding it tells the listeners twice, first Add
    // and then ChageState, and six goods become seven.
    Markets().AddOrSetAGoods(MktpGrocery, Share(wire::GoodsData{.position = 9, .index = 108}));
    EXPECT_EQ(changes, (List<Change>{Change::Add, Change::ChageState}));
    EXPECT_EQ(Markets().GetMarketDataByType(MktpGrocery)->goodsData.Count(), 7);
}

TEST_F(ItemMarket, AStaleSlotAsksForTheMarketAgainARefusedOneDoesNot) {
    const Ref<wire::MarketData> market = Shown();
    ASSERT_TRUE(market);
    const int asked = Sent<wire::CS_NewMarketInfo>().Count();
    const Ref<wire::GoodsData> first = market->goodsData[0];
    // The index and the position are right and only the amount of 0 is refused, so the mirror is
    // not out of date and no request follows.
    EXPECT_FALSE(Pilot::Await(Markets().BuyGoods(MktpGrocery, first->index, first->position, 0)));
    Pilot::Expect("\"This cannot be bought now.\"");
    Settle();
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), asked);

    // Index 4242 is not what the slot at position 0 holds, so the mirror counts as stale and the
    // market is asked for again.
    EXPECT_FALSE(Pilot::Await(Markets().BuyGoods(MktpGrocery, 4242, 0, 1)));
    Pilot::Expect("\"The goods have changed. The market is being refreshed.\"");
    Settle();
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), asked + 1);
    // LockGoods takes the position before the index, while BuyGoods takes the index first; both
    // are plain numbers, so the compiler would not notice a swap. A stale lock asks again just as
    // a stale purchase does.
    EXPECT_FALSE(
        Pilot::Await(Markets().LockGoods(MktpGrocery, 0, wire::GoodsUnlockType::GultLock, 4242)));
    Settle();
    EXPECT_EQ(Sent<wire::CS_NewMarketInfo>().Count(), asked + 2);
}

TEST_F(ItemMarket, APaidRefreshFilesTheNewGoodsAndKeepsALockedSlot) {
    const Ref<wire::GoodsData> first = Shown()->goodsData[0];
    EXPECT_TRUE(Pilot::Await(Markets().LockGoods(MktpGrocery, first->position,
                                                 wire::GoodsUnlockType::GultLock, first->index)));
    EXPECT_EQ(Markets().GetMarketDataByType(MktpGrocery)->goodsData[0]->lock, 1);
    // The second slot stays unlocked. Its index is kept as a number, to show that the refresh
    // replaced these goods while the locked first slot kept its own.
    const int second = Markets().GetMarketDataByType(MktpGrocery)->goodsData[1]->index;
    int heard = 0;
    Markets().OnOneMarketDataGet.Add(Unowned([&](const Ref<wire::SC_NewMarketInfo>&) { ++heard; }));
    // The result is 1 for a refresh that was made, and the new goods reach the listeners by the
    // same event as an ordinary answer.
    EXPECT_EQ(Pilot::Await(Markets().GoldRequestData(MktpGrocery)), 1);
    EXPECT_EQ(heard, 1);
    const Ref<wire::MarketData> after = Markets().GetMarketDataByType(MktpGrocery);
    EXPECT_EQ(after->goodsData[0]->index, first->index);
    EXPECT_NE(after->goodsData[1]->index, second);
    // handTime counts the refreshes left in the period, not those used.
    EXPECT_EQ(after->handTime, 4);
}

}  // namespace
}  // namespace r47
