// The war cities' kinds, loads and supplies, and the sample war map that the features read.
#include "game/common/vantor/war_cities.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// Checks what WarCities derives from a city's kind and from the columns of its row, which row a
// lookup gives when several match, and how a table position lands on the mini map. The row tests
// install their own tables, so that the expected row is known by its index. The last test reads
// the sample tables instead and follows the links from each home city to see that the whole map
// can be reached.
TEST(WarCityKinds, GiveTheNameMarkerGatheringAndSizeOfEachKind) {
    struct Case {
        int type;
        std::optional<int> name;
        int marker;
        bool gathers;
        bool large;
    };
    // The kinds stand on both sides of each border: 99 gathers and 100 does not, and 101 to 103
    // have marker 5 while 100 and 104 fall back to 1. Kind 7 shows that a kind without a name
    // still gathers and is large.
    for (const auto& [type, name, marker, gathers, large] :
         {Case{0, 4885, 1, true, false}, Case{1, 4884, 2, true, true}, Case{2, 4883, 3, true, true},
          Case{3, 4882, 4, true, true}, Case{101, std::nullopt, 5, false, true},
          Case{102, std::nullopt, 5, false, true}, Case{103, std::nullopt, 5, false, true},
          Case{7, std::nullopt, 1, true, true}, Case{99, std::nullopt, 1, true, true},
          Case{100, std::nullopt, 1, false, true}, Case{104, std::nullopt, 1, false, true}}) {
        EXPECT_EQ(WarCities::KindNameText(type), name) << type;
        EXPECT_EQ(WarCities::MiniMapMarker(type), marker) << type;
        EXPECT_EQ(WarCities::Gathers(type), gathers) << type;
        EXPECT_EQ(WarCities::IsLarge(type), large) << type;
    }
}

TEST(WarCityColumns, TheSuppliesAreTheCountOfItem45OrNone) {
    // The column holds pairs of item and count, divided by commas; item 45 need not come first.
    EXPECT_EQ(WarCities::Supplies({.resGive = "30:5,45:12"}), 12);
    // Of two entries for item 45 the first counts: 3, neither 9 nor the sum 12.
    EXPECT_EQ(WarCities::Supplies({.resGive = "45:3,45:9"}), 3);
    EXPECT_EQ(WarCities::Supplies({.resGive = "30:5"}), std::nullopt);
    // A pair that lacks its item or its count gives no supplies, rather than zero.
    EXPECT_EQ(WarCities::Supplies({.resGive = ":45,45:"}), std::nullopt);
    EXPECT_EQ(WarCities::Supplies({}), std::nullopt);
}

TEST(WarCityColumns, TheLoadIsOneItemAndCountOrNone) {
    const Ref<IntPair> load = WarCities::Load({.resGet = "30:400"});
    ASSERT_TRUE(load);
    EXPECT_EQ(*load, (IntPair{30, 400}));
    EXPECT_FALSE(WarCities::Load({.resGet = ""}));
    // An item without a count is no load.
    EXPECT_FALSE(WarCities::Load({.resGet = "30"}));
}

TEST(WarCityRows, TheEarlierRowOfAKindOrOfAnIdIsTheOneRead) {
    ConfigFacade& tables = TestTables::Install();
    // Kind 1 stands in the first and the last row, and the first is the one given. A kind or an id
    // that no row has gives nothing.
    tables.HeroesWarCity = {Share(HeroesWarCityDefine{.cityId = 5, .type = 1, .jfCamp = 20}),
                            Share(HeroesWarCityDefine{.cityId = 6, .type = 2, .jfCamp = 40}),
                            Share(HeroesWarCityDefine{.cityId = 7, .type = 1, .jfCamp = 90})};
    EXPECT_EQ(WarCities::FirstOfKind(1), tables.HeroesWarCity[0]);
    EXPECT_EQ(WarCities::FirstOfKind(2), tables.HeroesWarCity[1]);
    EXPECT_FALSE(WarCities::FirstOfKind(0));
    EXPECT_EQ(WarCities::FirstWithId(7), tables.HeroesWarCity[2]);
    EXPECT_FALSE(WarCities::FirstWithId(8));
}

TEST(WarCityRows, TwoLinksOfOneDirectionAreRefusedAndTheReverseIsAnother) {
    ConfigFacade& tables = TestTables::Install();
    // Both rows have iD 1, yet they do not clash, because a link is found by its two cities in
    // order.
    tables.HeroesWarCityRel = {
        Share(HeroesWarCityRelDefine{.iD = 1, .cityIdOne = 3, .cityIdTwo = 7}),
        Share(HeroesWarCityRelDefine{.iD = 1, .cityIdOne = 7, .cityIdTwo = 3})};
    EXPECT_EQ(ToHeroesWarCityRelDefine(7, 3), tables.HeroesWarCityRel[1]);
    // This repeats the direction 3 to 7 under another iD. The differing iD does not help, and Bake
    // throws.
    tables.HeroesWarCityRel.Add(
        Share(HeroesWarCityRelDefine{.iD = 2, .cityIdOne = 3, .cityIdTwo = 7}));
    EXPECT_ANY_THROW(TabtoyLoaderExtension::Bake());
}

TEST(WarCityMiniMap, MapsTheTablePositionOntoTheMiniMap) {
    // The map is 60 wide and 40 high, and its left bottom corner becomes 0, 0 on the mini map.
    const WarCities::MapRect map{.left = -30, .bottom = -20, .right = 30, .top = 20};
    const auto corner = WarCities::OnMiniMap({.posx = -30, .posy = -20}, map, 300, 200);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    // Across, (15 + 30) / 60 of 300 is 225; up, (10 + 20) / 40 of 200 is 150.
    const auto city = WarCities::OnMiniMap({.posx = 15, .posy = 10}, map, 300, 200);
    EXPECT_FLOAT_EQ(city.x, 225);
    EXPECT_FLOAT_EQ(city.y, 150);
    // A map without width or height gives 0, 0 instead of a division by zero.
    const auto flat = WarCities::OnMiniMap({.posx = 15, .posy = 10}, {}, 300, 200);
    EXPECT_FLOAT_EQ(flat.x, 0);
    EXPECT_FLOAT_EQ(flat.y, 0);
}

using SampleWarMap = StageTest;

// Three home cities, one of each camp's kind, and every city reached from each of them by links
// whose ends are cities of the table.
TEST_F(SampleWarMap, HasThreeCampsWhoseHomesReachEveryCity) {
    const ConfigFacade& tables = TabtoyLoader::Config();
    ASSERT_GE(tables.HeroesWarCity.Count(), 12);
    List<int> homes;
    for (const Ref<HeroesWarCityDefine>& city : tables.HeroesWarCity) {
        if (city->type >= 101 && city->type <= 103) {
            homes.Add(city->cityId);
        }
    }
    ASSERT_EQ(homes.Count(), 3);
    for (const Ref<HeroesWarCityRelDefine>& link : tables.HeroesWarCityRel) {
        EXPECT_TRUE(ToHeroesWarCityDefine.Find(link->cityIdOne)) << link->cityIdOne;
        EXPECT_TRUE(ToHeroesWarCityDefine.Find(link->cityIdTwo)) << link->cityIdTwo;
        // Each link needs a row for the way back as well, since a row serves one direction only.
        EXPECT_TRUE(ToHeroesWarCityRelDefine.Find(link->cityIdTwo, link->cityIdOne))
            << link->cityIdOne << " " << link->cityIdTwo;
        EXPECT_GT(link->dis, 0);
    }
    for (const int home : homes) {
        List<int> reached{home};
        // The list is also the queue: Count is read again on every turn, so cities added inside
        // the loop are visited later. A city is added once at most, so the loop ends even though
        // the links run in circles.
        for (int i = 0; i < reached.Count(); ++i) {
            for (const Ref<HeroesWarCityRelDefine>& link : tables.HeroesWarCityRel) {
                if (link->cityIdOne == reached[i] && !reached.Contains(link->cityIdTwo)) {
                    reached.Add(link->cityIdTwo);
                }
            }
        }
        // The reached ids are distinct and, by the checks above, belong to the table, so equal
        // counts mean that no city is left out.
        EXPECT_EQ(reached.Count(), tables.HeroesWarCity.Count()) << home;
    }
}

}  // namespace
}  // namespace r47
