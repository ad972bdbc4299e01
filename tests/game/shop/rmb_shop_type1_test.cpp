#include "config/tabtoy_loader.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/shop/rmb_shop_type1_item_controller.h"
#include "net/protobuf_local_doc.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using Offer = Ref<wire::RmbShopClientCacheItem>;

constexpr std::int64_t T = 1'700'000'000;
// Two of three packs for four hours; all three of the other label for eight.
constexpr int Heroes = 1;
constexpr int HeroesSeconds = 14400;
constexpr int Supplies = 2;

struct Type1Offers : GameTest {
    Type1Offers() { Enter<RmbShopManager>(); }

    static List<Offer> Offered(int label, std::int64_t now) {
        return RmbShopType1ItemController::Instance().GetItemsByLabel(
            label, now, RmbShopManager::GetConfigsByType(RmbShopManager::TypeTimeLimited));
    }

    static List<Offer> Stored() {
        return ProtobufLocalDoc::Load<wire::RmbShopClientCache>()->items;
    }
};

List<int> Ids(const List<Offer>& offers) {
    return offers.Select([](const Offer& offer) { return offer->shopItemId; });
}

TEST_F(Type1Offers, ALabelDrawsItsCountAndKeepsThemUntilTheyRunOut) {
    const List<Offer> heroes = Offered(Heroes, T);
    ASSERT_EQ(heroes.Count(), 2);
    EXPECT_NE(heroes[0]->shopItemId, heroes[1]->shopItemId);
    for (const Offer& offer : heroes) {
        EXPECT_TRUE(List<int>({501, 502, 503}).Contains(offer->shopItemId));
        EXPECT_EQ(offer->timeStampInSec, T);
    }
    EXPECT_EQ(Ids(Stored()), Ids(heroes));
    // Fewer candidates than its count: all of them.
    EXPECT_EQ(Offered(Supplies, T + 5).Count(), 3);
    EXPECT_EQ(Stored().Count(), 5);

    EXPECT_EQ(Ids(Offered(Heroes, T + HeroesSeconds)), Ids(heroes));
    // The clock went back further than the label's time: as good as run out.
    const List<Offer> late = Offered(Heroes, T + HeroesSeconds + 1);
    ASSERT_EQ(late.Count(), 2);
    for (const Offer& offer : late) {
        EXPECT_EQ(offer->timeStampInSec, T + HeroesSeconds + 1);
    }
    EXPECT_EQ(Offered(Heroes, T - 1).Count(), 2);
    EXPECT_EQ(Stored().Count(), 5) << "the other label's offers stay";
}

TEST_F(Type1Offers, ABoughtPackGoesAtTheLookAtItsOwnLabelAndStaysGone) {
    const List<Offer> heroes = Offered(Heroes, T);
    Offered(Supplies, T);
    RmbShopType1ItemController::MarkPurchased(heroes[0]->shopItemId);
    // Another label's look leaves the mark for the pack's own.
    EXPECT_EQ(Offered(Supplies, T + 1).Count(), 3);
    const List<Offer> after = Offered(Heroes, T + 2);
    ASSERT_EQ(after.Count(), 2);
    EXPECT_EQ(after[0]->shopItemId, heroes[1]->shopItemId);
    EXPECT_EQ(after[1]->timeStampInSec, T + 2) << "drawn anew";

    // A label that holds more than its count, as when the table lowered it: the bought pack is
    // removed, nothing is drawn, and the removal is written all the same.
    const auto document = Share(wire::RmbShopClientCache{});
    for (const int id : {501, 502, 503}) {
        document->items.Add(Share(wire::RmbShopClientCacheItem{
            .labelId = Heroes, .shopItemId = id, .timeStampInSec = T}));
    }
    ProtobufLocalDoc::Save(*document);
    RmbShopType1ItemController::MarkPurchased(502);
    EXPECT_EQ(Ids(Offered(Heroes, T + 3)), (List<int>{501, 503}));
    EXPECT_EQ(Ids(Stored()), (List<int>{501, 503}));
    EXPECT_EQ(Ids(Offered(Heroes, T + 4)), (List<int>{501, 503}));
}

TEST_F(Type1Offers, TheTimeLimitedPageListsTheOffersOfItsLabel) {
    const List<RmbShopDisplayRow> rows =
        Manager<RmbShopManager>().GetDisplayDataByType(RmbShopManager::TypeTimeLimited, Supplies);
    ASSERT_EQ(rows.Count(), 3);
    for (const RmbShopDisplayRow& row : rows) {
        EXPECT_EQ(row.templateName, "RmbShopTimeLimitedItem");
        EXPECT_EQ(row.row->id, row.offer->shopItemId);
        EXPECT_EQ(row.offer->labelId, Supplies);
    }
}

}  // namespace
}  // namespace r47
