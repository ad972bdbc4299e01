/*
 * Checks how a preset army's rows become heroes, properties and power. Each test first calls
 * PresetTables, which fills in a small set of linked rows, then reads army 50 through
 * TabtoyLoaderExtension or UIUtils. A slot leads to an ability row for base properties and to a
 * type row for rates, and the properties are then weighed by combatRatio, so changing one row
 * shifts the expected numbers of several tests.
 */
#include "config/army_struct.h"

#include "config/tables/common.h"
#include "config/tables/scenario.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"
#include "ui/utils/armies.h"

namespace r47 {
namespace {

ConfigFacade& PresetTables() {
    ConfigFacade& tables = TestTables::Install();
    tables.Property.Add(Share(PropertyDefine{.id = 6, .combatRatio = 3}));
    tables.Property.Add(Share(PropertyDefine{.id = 7, .combatRatio = 2}));
    tables.Property.Add(Share(PropertyDefine{.id = 8, .combatRatio = 1}));
    tables.ArmyHeroAble.Add(
        Share(ArmyHeroAbleDefine{.ableId = 1, .level = 30, .sold = 1000, .props = "6:100,7:40"}));
    // Type 7 has two rows on purpose, and their order matters: the first raises property 6 to 150,
    // the second lowers it to 50. Rates count in ten-thousandths, so 15000 means one and a half
    // times.
    tables.ArmyHeroType.Add(
        Share(ArmyHeroTypeDefine{.type = 7, .heroId = 1003, .propsRate = "6:15000,8:20000"}));
    tables.ArmyHeroType.Add(
        Share(ArmyHeroTypeDefine{.type = 7, .heroId = 1004, .propsRate = "6:5000"}));
    tables.ArmyHeroType.Add(
        Share(ArmyHeroTypeDefine{.type = 8, .heroId = 1005, .propsRate = "7:5000"}));
    // Slot 3 has an ability and a position but type 0, which shows that the type alone marks a
    // slot as empty.
    tables.Army.Add(Share(ArmyDefine{.id = 50,
                                     .heroType1 = 7,
                                     .heroAble1 = 1,
                                     .pos1 = 2,
                                     .heroType2 = 8,
                                     .heroAble2 = 1,
                                     .pos2 = 2004,
                                     .heroType3 = 0,
                                     .heroAble3 = 1,
                                     .pos3 = 6,
                                     .heroType4 = 7,
                                     .heroAble4 = 1,
                                     .pos4 = 4008}));
    return tables;
}

TEST(PresetArmy, EmptySlotsAreLeftOutAndTheOthersKeepTheirOrder) {
    PresetTables();
    const Ref<ArmyStruct> army = TabtoyLoaderExtension::GetArmyStructById(50);
    ASSERT_TRUE(army);
    ASSERT_EQ(army->Heros.Count(), 3);
    EXPECT_EQ(army->Heros[1].HeroType, 8);
    EXPECT_EQ(army->Heros[2].pos, 4008) << "the third hero is the fourth slot's";
    EXPECT_EQ(TabtoyLoaderExtension::GetArmyStructById(50), army) << "one structure shared";
}

TEST(PresetArmy, PropertiesScaleByTheFirstTypeRowsRatesAndWeighByCombatRatio) {
    PresetTables();
    const Ref<ArmyStruct> army = TabtoyLoaderExtension::GetArmyStructById(50);
    const Dict<int, float> first = army->Heros[0].GetProps();
    EXPECT_FLOAT_EQ(first[6], 150) << "rate 15000 of the first row of type 7";
    EXPECT_FLOAT_EQ(first[7], 40) << "no rate: unchanged";
    EXPECT_FALSE(first.ContainsKey(8)) << "a rate without a property adds none";
    EXPECT_FLOAT_EQ(army->Heros[1].GetProps()[7], 20);
    EXPECT_FLOAT_EQ(army->Heros[0].GetPower(), 150 * 3 + 40 * 2);
    // Type 7 stands in two slots at 530 each and type 8 in one at 340, so the army comes to 1400.
    EXPECT_FLOAT_EQ(army->GetPower(), 2 * (150 * 3 + 40 * 2) + (100 * 3 + 20 * 2));
}

TEST(PresetArmy, ATeamsPowerEstimateWalksItsHeroesWithTheWeakestRowOfEachType) {
    PresetTables();
    // Type 7's weaker row halves property 6: 100 * 0.5 * 3 + 40 * 2; type 8 halves 7.
    EXPECT_EQ(UIUtils::GetTeamPower(50, 0, false), 230 + (100 * 3 + 20 * 2) + 230);
    // With the flag set, type 7 counts 530 instead of 230. Type 8 has a single row, so its 340
    // stays the same either way.
    EXPECT_EQ(UIUtils::GetTeamPower(50, 0, true), 530 + (100 * 3 + 20 * 2) + 530);
    EXPECT_EQ(UIUtils::GetTeamPower(99, 0, false), 0) << "an army that no row holds";
}

TEST(PresetArmy, APropertyNamedTwiceFailsTheComputation) {
    ConfigFacade& tables = PresetTables();
    // Property 6 appears twice in one text. The test expects an Error, not a sum of 140 or the
    // last value.
    tables.ArmyHeroAble.Add(Share(ArmyHeroAbleDefine{.ableId = 2, .props = "6:100,6:40"}));
    const ArmyHeroStruct twice{.HeroType = 7, .HeroAble = 2};
    EXPECT_THROW(twice.GetProps(), Error);
}

}  // namespace
}  // namespace r47
