/*
 * Builds single shop cells from their templates and checks what they draw for a row of the shop
 * table. Purchase counts and card end times are not part of that row but come from RmbShopManager,
 * so a test that needs them pushes the shop state before it builds its cells. A time-limited offer
 * brings its own drawing time, and its test therefore fills the cell itself instead of calling
 * Show.
 */
#include "game/shop/windows/rmb_shop_items.h"

#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

struct RmbShopCells : GameTest {
    RmbShopCells() { Enter<RmbShopManager>(); }

    // Builds the template, finds the cell inside it and hands it the table row of that id. No
    // offer is set, so this suits the cells that are not limited in time.
    template <class Cell>
    static Handle<Cell> Show(const std::string& templateName, int id) {
        const Handle<Cell> cell = Build("<" + templateName + "/>")->GetComponentInChildren<Cell>();
        cell->SetData({.templateName = templateName, .row = ToRmbShopDefine(id)});
        return cell;
    }
};

TEST_F(RmbShopCells, AGoldPackShowsItsBonusUntilItHasBeenBought) {
    // Pack 101 counts as bought once and loses its bonus line. Packs 102 and 103 are absent from
    // the state, which means never bought, so they keep theirs.
    Push(wire::SC_GetRmbShopInfo{
        .goodsInfo = {Share(wire::GoodsLimitStruct{.id = 101, .buyNum = 1})}});
    for (const auto& [id, bonus] :
         List<std::pair<int, std::string>>{{101, ""},
                                           {102, "First purchase: 300 more gold"},
                                           {103, "First purchase: 980 more gold"}}) {
        const Handle<GoldRmbShopItem> cell = Show<GoldRmbShopItem>("RmbShopGoldItem", id);
        EXPECT_EQ(cell->BonusText->node()->ActiveSelf(), !bonus.empty()) << id;
        if (!bonus.empty()) {
            EXPECT_EQ(cell->BonusText->Text(), bonus) << id;
        }
    }
    // The text lists pairs of item id and count, and gold is item 10. The first such pair gives
    // 40; the later 10:7 is neither added nor put in its place, and a text without item 10 gives
    // 0.
    EXPECT_EQ(GoldRmbShopItem::FindGoldNum("11:5,10:40,10:7"), 40);
    EXPECT_EQ(GoldRmbShopItem::FindGoldNum("11:5"), 0);
}

// A cell's buy button asks the player with the store's price before the store takes any payment.
TEST_F(RmbShopCells, ACellsBuyButtonAsksBeforeTheStoreIsPaid) {
    const Handle<GoldRmbShopItem> cell = Show<GoldRmbShopItem>("RmbShopGoldItem", 102);
    cell->OnClickBuy();
    // The test's store names no price.
    Pilot::Expect("MsgWindow/\"Pay  for 300 gold?\"");
}

TEST_F(RmbShopCells, ACountLimitedPackShowsItsGoldApartFromItsOtherGoods) {
    const Handle<CountLimitedRmbShopItem> cell =
        Show<CountLimitedRmbShopItem>("RmbShopLimitItem", 201);
    EXPECT_EQ(cell->GoldText->Text(), "300");
    // The gold has a text of its own here, so the item list is left with one cell.
    EXPECT_EQ(cell->ItemParent->ItemUsed.Count(), 1);
    EXPECT_EQ(cell->CountLimitText->Text(), "Limit: 1 per lord");
    EXPECT_EQ(cell->ItemValueText->Text(), "400%");
    EXPECT_EQ(cell->VipText->Text(), "VIP experience +30");

    const Handle<NormalRmbShopItem> normal = Show<NormalRmbShopItem>("RmbShopNormalItem", 301);
    EXPECT_EQ(normal->ItemParent->ItemUsed.Count(), 2) << "the ordinary pack lists its gold too";
    EXPECT_EQ(normal->GoodsValueText->Text(), "800");
}

TEST_F(RmbShopCells, AMonthCardShowsItsTimeLeftOnlyWhileItRuns) {
    // End times travel in milliseconds, so this one lies an hour ahead. The cast comes before the
    // product, which is too large for 32 bits. The single entry belongs to the low card and leaves
    // the high card without an end time.
    Push(wire::SC_GetRmbShopInfo{
        .monthCardsOverTime = {(static_cast<std::int64_t>(UIUtils::ClientTime()) + 3600) * 1000}});
    const Handle<MonthCardRmbShopItem> low =
        Show<MonthCardRmbShopItem>("RmbShopMonthCardItem", 401);
    const Handle<MonthCardRmbShopItem> high =
        Show<MonthCardRmbShopItem>("RmbShopMonthCardItem", 402);
    Pilot::Wait(1);
    EXPECT_TRUE(low->EnjoyingTimeParent->ActiveSelf());
    EXPECT_FALSE(high->EnjoyingTimeParent->ActiveSelf());
    EXPECT_EQ(low->TotalGold->Text(), ToString(LowMonthCardDailyGold() * 30));
}

// An offer drawn four hours ago, and one drawn an hour ago, of the label whose offers last four.
TEST_F(RmbShopCells, ATimeLimitedOfferCountsDownAndTellsOnceThatItIsOver) {
    const std::int64_t now = static_cast<std::int64_t>(UIUtils::ClientTime());
    int expired = 0;
    // The event belongs to the class and not to a cell, so this one listener hears both cells, and
    // a count of 1 means that the running offer stayed silent.
    TimeLimitedRmbShopItem::OnOneItemExpired().Add(Unowned([&] { ++expired; }));
    List<Handle<TimeLimitedRmbShopItem>> cells;
    // Four hours are 14,400 seconds: the first offer ended five seconds ago, and the second has
    // three hours left.
    for (const std::int64_t drawn : {now - 14'400 - 5, now - 3'600}) {
        const Handle<TimeLimitedRmbShopItem> cell =
            Build("<RmbShopTimeLimitedItem/>")->GetComponentInChildren<TimeLimitedRmbShopItem>();
        cell->SetData({.templateName = "RmbShopTimeLimitedItem",
                       .row = ToRmbShopDefine(501),
                       .offer = Share(wire::RmbShopClientCacheItem{
                           .labelId = 1, .shopItemId = 501, .timeStampInSec = drawn})});
        cells.Add(cell);
    }
    Pilot::Wait(2);
    EXPECT_EQ(cells[0]->TimeText->Text(), "");
    // A little of the three hours has passed by now, and the text drops the seconds, hence 2h 59m.
    EXPECT_EQ(cells[1]->TimeText->Text(), "2h 59m");
    EXPECT_EQ(expired, 1) << "once, though its timer had several turns";
}

}  // namespace
}  // namespace r47
