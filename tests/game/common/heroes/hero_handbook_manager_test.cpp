#include "game/common/heroes/hero_handbook_manager.h"

#include "config/tables/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// The sample lord owns all three heroes of Wei and both of Shu, Wei Yan but not Fa Zheng of Wu, and
// Liao Hua and Zhou Cang but not Jian Yong of Qun.
struct Handbook : GameTest {
    Handbook() { Enter<PlayerManager, ItemManager, HeroTrainManager, HeroHandbookManager>(); }

    static HeroHandbookManager& Book() { return Manager<HeroHandbookManager>(); }
};

TEST_F(Handbook, ACountryListsItsHeroesWithWhatThePlayerHas) {
    List<Ref<HeroHandbookClientData>>& wu = Book().GetHerosByCity(CountryType::WU);
    ASSERT_EQ(wu.Count(), 2);
    EXPECT_TRUE(wu[0]->HeroData);
    EXPECT_FALSE(wu[1]->HeroData);
    EXPECT_EQ(wu[1]->ActivNum, 30);
    EXPECT_EQ(wu[1]->OwnNum, 0);
    EXPECT_EQ(&Book().GetHerosByCity(CountryType::WU), &wu);

    // Fa Zheng joins; the same list says so.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Share(wire::HeroInfoOne{.heroId = 1009, .level = 1})});
    Book().GetHerosByCity(CountryType::WEI);
    EXPECT_TRUE(Book().GetHerosByCity(CountryType::WU)[1]->HeroData);
}

TEST_F(Handbook, BonusesAddUpOverTheCountrysRows) {
    // Qun's two bonuses grant 100 and then 200 of each of two additives.
    const List<Ref<HeroHandbookAddData>>& qun = Book().GetAddListByCity(CountryType::QUN);
    ASSERT_EQ(qun.Count(), 2);
    EXPECT_TRUE(qun[0]->prveAllValues.IsEmpty());
    EXPECT_EQ(qun[1]->prveAllValues, List<int>({100, 100}));
    EXPECT_EQ(qun[1]->TotalValue(0), 300);
    EXPECT_FALSE(qun[0]->isActive);

    ASSERT_TRUE(Pilot::Await(Book().Send_CS_HeroShowPanel()));
    Book().GetAddListByCity(CountryType::QUN);
    EXPECT_TRUE(qun[0]->isActive);
    EXPECT_FALSE(qun[1]->isActive);
}

TEST_F(Handbook, ARewardIsClaimedOnce) {
    EXPECT_EQ(Book().GetAwardState(1), 0);
    ASSERT_TRUE(Pilot::Await(Book().Send_CS_HeroShowPanel()));
    EXPECT_EQ(Book().GetAwardState(1), 1);
    // Wu's reward wants two of its heroes.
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
