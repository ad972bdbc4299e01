// The lookups of the heroes' exclusive treasures.
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using Lookups = Hero2treasureView;

// Two managers are enough here, as the lookups are static functions that are called without
// opening the view.
struct ExclusiveTreasures : GameTest {
    ExclusiveTreasures() { Enter<PlayerManager, ItemManager>(); }
};

TEST_F(ExclusiveTreasures, TreasuresFindTheirHeroesRowsAndItems) {
    // One treasure can serve several heroes, and the lookup the other way leads 1004 back to
    // treasure 1. An unknown treasure gives an empty list and no error.
    EXPECT_EQ(Lookups::GetHeroListOfTreasure(1), (List<int>{1003, 1004}));
    EXPECT_TRUE(Lookups::GetHeroListOfTreasure(9).IsEmpty());
    EXPECT_EQ(Lookups::GetDelfaultTreasureOfHero(1004), 1);
    // A hero that no treasure names, as a server's tables may leave one out.
    TestLog::ExpectError("id=1099的武将找不到专属道具");
    // A hero without a treasure gives -1 and a logged error, so callers must check the result
    // before using it as an id.
    EXPECT_EQ(Lookups::GetDelfaultTreasureOfHero(1099), -1);
    EXPECT_EQ(Lookups::GetDelfaultTreasureOfHero(1010), 4);
    const Ref<EquipOnlyCatchData> first = Lookups::GetData(1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MinProps().GetOr(6), 100);
    EXPECT_EQ(first->MaxProps().GetOr(17), 600);
    EXPECT_EQ(first->ItemDefine()->id, 4301);
    EXPECT_EQ(first->GetAddProps(), List<int>{1});
    // Asked of the star 1 row, this finds the highest star of the same treasure, 3. That fits the
    // checks below: star 3 has nothing left to consume, and star 4 gives null with an error.
    EXPECT_EQ(first->GetMaxStarData()->def->star, 3);
    EXPECT_EQ(first->CosumeItems().Count(), 2);
    EXPECT_TRUE(Lookups::GetData(1, 3)->CosumeItems().IsEmpty());
    TestLog::ExpectError("找不到id=1 star = 4 的equipOnly");
    EXPECT_FALSE(Lookups::GetData(1, 4));
    // The item stands for the star whose quality is its grade.
    EXPECT_EQ(Lookups::GetData(TabtoyLoaderExtension::ToItemDefine(4301))->def->star, 1);
    TestLog::ExpectError("the data of the item which id=7 is wrong(data == 1)");
    // The item is made by hand because its data is malformed on purpose: a lone "1" cannot be read
    // as a treasure, so the lookup logs the item's id and gives null.
    EXPECT_FALSE(Lookups::GetTreasureDataOfItem(Share(ItemDefine{.id = 7, .data = "1"})));
    // The order is part of the check: 8 comes before 7, so the list is not sorted by number.
    EXPECT_EQ(Lookups::GetBaseProps(), (List<int>{6, 8, 7, 9, 17}));
}

}  // namespace
}  // namespace r47
