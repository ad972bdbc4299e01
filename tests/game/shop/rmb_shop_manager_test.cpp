/*
 * Checks how RmbShopManager turns the server's messages into purchase counts, card end times, page
 * lists and the first-payment tier, and how a credited purchase reaches the player. A pushed shop
 * state replaces the one before it, so the expected numbers follow from the latest push alone. The
 * last test goes the whole way: the result message opens the gain window and makes the manager ask
 * for the shop state again.
 */
#include "game/common/faces/shop/rmb_shop_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "net/wire/shop.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

RmbShopManager& Shop() { return Manager<RmbShopManager>(); }

struct RmbShopState : GameTest {
    RmbShopState() { Enter<RmbShopManager>(); }
};

// Keeps the order of the rows, so comparing the ids checks the sorting as well as the choice of
// rows.
List<int> Ids(const List<RmbShopDisplayRow>& rows) {
    return rows.Select([](const RmbShopDisplayRow& row) { return row.row->id; });
}

TEST_F(RmbShopState, CountsAndCardEndsComeFromTheLastStateAlone) {
    int heard = 0;
    Shop().OnSC_GetRmbShopInfo.Add(Unowned([&] { ++heard; }));
    Push(wire::SC_GetRmbShopInfo{.goodsInfo = {Share(wire::GoodsLimitStruct{.id = 7, .buyNum = 2}),
                                               Share(wire::GoodsLimitStruct{.id = 8, .buyNum = 1}),
                                               Share(wire::GoodsLimitStruct{.id = 8, .buyNum = 4})},
                                 .monthCardsOverTime = {1'700'000'123'456},
                                 .boughtGoods = {7, 9},
                                 .weekCardsOverTime = {1'000'999, 2'000'001}});
    EXPECT_EQ(heard, 1);
    // The count in goodsInfo and the mentions in boughtGoods add up: pack 7 has 2 and one mention,
    // which makes 3. Pack 9 has a mention alone and gets 1.
    EXPECT_EQ(Shop().GetItemBuyNum(7), 3);
    EXPECT_EQ(Shop().GetItemBuyNum(9), 1);
    // A repeated id no longer stops the state halfway: its last count stands.
    EXPECT_EQ(Shop().GetItemBuyNum(8), 4);
    EXPECT_EQ(Shop().GetItemBuyNum(10), 0);
    // Milliseconds are cut down to whole seconds, so 1,000,999 becomes 1000. The first entry of a
    // list is the low card and the second the advanced one; an absent entry reads 0.
    EXPECT_EQ(Shop().LowMonthCardEndTimeInSec, 1'700'000'123);
    EXPECT_EQ(Shop().AdvanceMonthCardEndTimeInSec, 0);
    EXPECT_EQ(Shop().LowWeekCardEndTimeInSec, 1000);
    EXPECT_EQ(Shop().AdvanceWeekCardEndTimeInSec, 2000);

    // Pack 9 is mentioned again and still reads 1, not 2, and pack 7 falls back to 0, because
    // nothing is carried over from the earlier state.
    Push(wire::SC_GetRmbShopInfo{.boughtGoods = {9}});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(Shop().GetItemBuyNum(7), 0);
    EXPECT_EQ(Shop().GetItemBuyNum(9), 1);
    EXPECT_EQ(Shop().LowMonthCardEndTimeInSec, 0);
}

TEST_F(RmbShopState, PagesListTheBuildsRowsByPriorityAndHideSpentLimits) {
    // Rows of another region or channel are never offered.
    EXPECT_EQ(Ids(Shop().GetDisplayDataByType(RmbShopManager::TypeGold, 1)),
              (List<int>{101, 102, 103}));
    EXPECT_EQ(Shop().GetDisplayDataByType(RmbShopManager::TypeGold, 1)[0].templateName,
              "RmbShopGoldItem");
    EXPECT_EQ(Ids(Shop().GetDisplayDataByType(RmbShopManager::TypeCountLimited, 1)),
              (List<int>{201, 202}));
    EXPECT_TRUE(Shop().HasTypeTypeCountLimitedItem());

    // Three purchases use up the limit of pack 202, so it leaves the page, while 201 has not been
    // bought and remains.
    Push(wire::SC_GetRmbShopInfo{
        .goodsInfo = {Share(wire::GoodsLimitStruct{.id = 202, .buyNum = 3}),
                      Share(wire::GoodsLimitStruct{.id = 301, .buyNum = 50})}});
    EXPECT_EQ(Ids(Shop().GetDisplayDataByType(RmbShopManager::TypeCountLimited, 1)),
              (List<int>{201}));
    // A pack without a limit is listed however often it was bought.
    EXPECT_EQ(Ids(Shop().GetDisplayDataByType(RmbShopManager::TypeNormal, 1)), (List<int>{301}));
    EXPECT_TRUE(Shop().ValidateLimitBuyNum(301));
    EXPECT_TRUE(Shop().HasTypeTypeCountLimitedItem());

    // Mentions alone can use up a limit: three of them for 202 and one for 201. With both packs
    // spent the page is empty and the shop reports no count-limited item.
    Push(wire::SC_GetRmbShopInfo{.boughtGoods = {202, 202, 202, 201}});
    EXPECT_TRUE(Shop().GetDisplayDataByType(RmbShopManager::TypeCountLimited, 1).IsEmpty());
    EXPECT_FALSE(Shop().HasTypeTypeCountLimitedItem());
    // Limits bind the count-limited page alone.
    EXPECT_EQ(Ids(Shop().MakeDisplayData(
                  RmbShopManager::TypeNormal, 1,
                  RmbShopManager::GetConfigsByType(RmbShopManager::TypeCountLimited))),
              (List<int>{201, 202}));
}

TEST_F(RmbShopState, TheTierReadsOneUntilTheServerNamesAnother) {
    int heard = 0;
    Shop().OnRewardIdChange.Add(Unowned([&] { ++heard; }));
    EXPECT_EQ(Shop().currentIndex(), 4) << "the sample lord has claimed every tier";
    Push(wire::SC_FirstPayRewardIndex{.rewardIndex = 3});
    EXPECT_EQ(Shop().currentIndex(), 3);
    // An index of 0 is read as tier 1. It is announced like any other, so the two pushes are heard
    // twice.
    Push(wire::SC_FirstPayRewardIndex{.rewardIndex = 0});
    EXPECT_EQ(Shop().currentIndex(), 1);
    EXPECT_EQ(heard, 2);
}

TEST_F(RmbShopState, CreditedGoodsFollowTheFirstPurchaseFlagAndSkipWhatCannotBeRead) {
    const auto purchase = [](int goods, int state) {
        return Share(wire::BuyGoodsStruct{.goods = goods, .state = state});
    };
    // The result is a flat list of item id and count in the order of the purchases. Pack 201 has
    // two kinds of goods and so adds two pairs.
    EXPECT_EQ(CreditedGoods({purchase(101, 1), purchase(201, 0)}),
              (List<IntPair>{{10, 120}, {10, 300}, {11, 5000}}));
    // Pack 102 holds 300 gold and a bonus of 300, and this state credits both. Below, pack 103
    // comes with state 0 and gets its 980 without the bonus.
    EXPECT_EQ(CreditedGoods({purchase(102, 2)}), (List<IntPair>{{10, 600}}));
    // One unknown pack leaves the goods of the others.
    TestLog::ExpectError("OnBuyGoodResult: id 4242 not found");
    EXPECT_EQ(CreditedGoods({purchase(4242, 0), purchase(103, 0)}), (List<IntPair>{{10, 980}}));
}

TEST_F(RmbShopState, ACreditedPurchaseIsShownAndTheShopAskedAgainEvenWithAnUnknownPack) {
    // The requests sent so far are counted first, so that the check below measures just the one
    // that the purchase causes.
    const int asked = Sent<wire::CS_GetRmbShopInfo>().Count();
    TestLog::ExpectError("OnBuyGoodResult: id 4242 not found");
    // The unknown pack stands first, so the known one is credited only if the handling goes on
    // past it.
    Push(wire::SC_BuyGoodsResult{.goods = {Share(wire::BuyGoodsStruct{.goods = 4242}),
                                           Share(wire::BuyGoodsStruct{.goods = 102, .state = 1})}});
    Pilot::Step(2);
    EXPECT_EQ(Sent<wire::CS_GetRmbShopInfo>().Count(), asked + 1);
    // The sandbox's state followed.
    EXPECT_EQ(Shop().GetItemBuyNum(202), 1);

    // The goods stand in the gain window, and a tap on them closes it.
    const Handle<Node> cell = Pilot::Expect("ItemsGainWindow/ItemShowView");
    Pilot::Wait(1);
    // The tap is aimed by position, at the centre of the goods given as a share of the screen
    // size, and so lands on whatever lies on top there.
    const Vector2 point = Canvases::ScreenRect(cell).Center() / Vector2(Screen::Size());
    Pilot::Tap(Format("@{0},{1}", point.x, point.y));
    Pilot::ExpectGone("ItemsGainWindow");
    // The tap that closes the gain window must not also open the details of the item under it.
    EXPECT_FALSE(UIManager::Instance().FindWindow("ItemDetailWindow"));
}

}  // namespace
}  // namespace r47
