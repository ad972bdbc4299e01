#include "game/common/heroes/hero_handbook_manager.h"

#include "config/tables/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// The sample's ten heroes are all of Shu, and the sample lord owns all of them but Fa Zheng.
struct Handbook : GameTest {
    Handbook() { Enter<PlayerManager, ItemManager, HeroTrainManager, HeroHandbookManager>(); }

    static HeroHandbookManager& Book() { return Manager<HeroHandbookManager>(); }
};

TEST_F(Handbook, ACountryListsItsHeroesWithWhatThePlayerHas) {
    EXPECT_TRUE(Book().GetHerosByCity(CountryType::WEI).IsEmpty());
    List<Ref<HeroHandbookClientData>>& shu = Book().GetHerosByCity(CountryType::SHU);
    ASSERT_EQ(shu.Count(), 10);
    EXPECT_EQ(shu[0]->Config->id, 1003);
    EXPECT_TRUE(shu[0]->HeroData);
    EXPECT_EQ(shu[6]->Config->id, 1009);
    EXPECT_FALSE(shu[6]->HeroData);
    EXPECT_EQ(shu[6]->ActivNum, 30);
    EXPECT_EQ(shu[6]->OwnNum, 0);
    EXPECT_EQ(&Book().GetHerosByCity(CountryType::SHU), &shu);

    // Fa Zheng joins; the same list says so.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Share(wire::HeroInfoOne{.heroId = 1009, .level = 1})});
    Book().GetHerosByCity(CountryType::WEI);
    EXPECT_TRUE(Book().GetHerosByCity(CountryType::SHU)[6]->HeroData);
}

TEST_F(Handbook, BonusesAddUpOverTheCountrysRows) {
    // Shu's first two bonuses grant 100 and then 200 of each of two additives.
    const List<Ref<HeroHandbookAddData>>& shu = Book().GetAddListByCity(CountryType::SHU);
    ASSERT_EQ(shu.Count(), 4);
    EXPECT_TRUE(shu[0]->prveAllValues.IsEmpty());
    EXPECT_EQ(shu[1]->prveAllValues, List<int>({100, 100}));
    EXPECT_EQ(shu[1]->TotalValue(0), 300);
    EXPECT_FALSE(shu[0]->isActive);
    EXPECT_TRUE(Book().GetAddListByCity(CountryType::QUN).IsEmpty());

    // Nine heroes owned: all but the last, which wants ten.
    ASSERT_TRUE(Pilot::Await(Book().Send_CS_HeroShowPanel()));
    Book().GetAddListByCity(CountryType::SHU);
    EXPECT_TRUE(shu[2]->isActive);
    EXPECT_FALSE(shu[3]->isActive);
}

TEST_F(Handbook, ARewardIsClaimedOnce) {
    EXPECT_EQ(Book().GetAwardState(1), 0);
    ASSERT_TRUE(Pilot::Await(Book().Send_CS_HeroShowPanel()));
    EXPECT_EQ(Book().GetAwardState(1), 1);
    // Shu's last reward wants all ten of its heroes.
    EXPECT_EQ(Book().GetAwardState(4), 0);
    EXPECT_TRUE(Pilot::Await(Book().Send_CS_GetHeroShowReward(1)));
    EXPECT_EQ(Book().GetAwardState(1), 2);
    EXPECT_FALSE(Pilot::Await(Book().Send_CS_GetHeroShowReward(1)));
    EXPECT_FALSE(Pilot::Await(Book().Send_CS_GetHeroShowReward(4)));
}

TEST_F(Handbook, AMismatchedRowEndsTheSum) {
    const auto row = [](std::string additive) {
        return Share(
            HeroShowDefine{.id = 1, .data = "1:1", .additive = std::move(additive), .city = 1});
    };
    HeroHandbookAddData third;
    TestLog::ExpectError("HeroShow配置中Additive解析数据长度不对");
    third.InitData(row("92001,92002"), {row("92001,92002"), row("92001,92002,92003")});
    EXPECT_EQ(third.prveAllValues, List<int>({100, 100}));
}

}  // namespace
}  // namespace r47
