#include "game/common/heroes/hero_handbook_manager.h"

#include "config/tables/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// The sample's heroes: ten of Shu, of whom the sample lord owns all but Fa Zheng, and five each of
// Wei, Wu and Qun, whom he does not own.
struct Handbook : GameTest {
    Handbook() { Enter<PlayerManager, ItemManager, HeroTrainManager, HeroHandbookManager>(); }

    static HeroHandbookManager& Book() { return Manager<HeroHandbookManager>(); }
};

TEST_F(Handbook, ACountryListsItsHeroesWithWhatThePlayerHas) {
    // The handbook opens on Wei: its five heroes in table order, Cao Cao first, none of them owned.
    const List<Ref<HeroHandbookClientData>>& wei = Book().GetHerosByCity(CountryType::WEI);
    ASSERT_EQ(wei.Count(), 5);
    EXPECT_EQ(wei[0]->Config->id, 1013);
    EXPECT_EQ(wei[0]->ItemConfig->id, 4613);
    for (const CountryType country : {CountryType::WEI, CountryType::WU, CountryType::QUN}) {
        for (const Ref<HeroHandbookClientData>& entry : Book().GetHerosByCity(country)) {
            EXPECT_EQ(entry->Config->camp, static_cast<int>(country)) << entry->Config->id;
            EXPECT_FALSE(entry->HeroData) << entry->Config->id;
            EXPECT_EQ(entry->ActivNum, 30);
        }
    }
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
    const List<Ref<HeroHandbookAddData>>& qun = Book().GetAddListByCity(CountryType::QUN);
    ASSERT_EQ(qun.Count(), 3);
    EXPECT_TRUE(qun[0]->prveAllValues.IsEmpty());

    // Nine heroes owned: all but the last, which wants ten.
    ASSERT_TRUE(Pilot::Await(Book().Send_CS_HeroShowPanel()));
    Book().GetAddListByCity(CountryType::SHU);
    EXPECT_TRUE(shu[2]->isActive);
    EXPECT_FALSE(shu[3]->isActive);
    // Not one hero of Qun, so none of its bonuses.
    Book().GetAddListByCity(CountryType::QUN);
    EXPECT_FALSE(qun[0]->isActive);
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
