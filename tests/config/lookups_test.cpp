/*
 * Tests the lookups over the config tables: by key, by group and by rule, and the texts and
 * rewards built from rows. The fixture installs test tables and a stub for language texts. A test
 * fills its tables first, because the first lookup bakes the index and later edits need another
 * Bake(). Misses and bad data show up both in the returned value and in the log, so expected
 * errors are announced before the call that logs them.
 */
#include "config/city_btn_unlock_data.h"
#include "config/hero_relation.h"
#include "config/rank_fight_obj.h"
#include "config/tables/activities.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/invasion.h"
#include "config/tables/items.h"
#include "config/tables/player.h"
#include "config/tables/rally.h"
#include "config/tables/tripartite.h"
#include "core/color_utils.h"
#include "core/language_lookup.h"
#include "tests/support/bundles/test_content.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"
#include "texts/config.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using testing::ElementsAre;

// Replaces the whole table, wrapping each row in a Ref. Row is deduced from the table alone, which
// is what lets callers pass braced rows with named fields.
template <class Row>
void Fill(List<Ref<Row>>& table, const List<Row>& rows) {
    table = rows.Select(Share<Row>);
}

class LookupsTest : public testing::Test {
protected:
    LookupsTest() {
        // Each text shows its own id, so an expected "#70" proves that text 70 was asked for.
        LanguageLookup::Set([](int id) { return Format("#{0}", id); });
    }

    // Members are initialised in this order, so the test tables are in place before the constants
    // are read from the loader.
    ConfigFacade& tables = TestTables::Install();
    Ref<GlobalConfigDefine> constants = TabtoyLoader::GlobalConfig();
};

TEST_F(LookupsTest, TheFirstLookupBakesAndAMissNamesTheRowAndTheKey) {
    Fill(tables.Item, {{.id = 10}, {.id = -3}});
    Fill(tables.PlayerShow, {{.avatarName = "Lord"}});
    Fill(tables.HeroesWarCityRel, {{.cityIdOne = 3, .cityIdTwo = 7}});
    EXPECT_EQ(ToItemDefine(-3), tables.Item[1]);
    EXPECT_EQ(ToPlayerShow("Lord"), tables.PlayerShow[0]);
    EXPECT_EQ(ToHeroesWarCityRelDefine(3, 7), tables.HeroesWarCityRel[0]);

    EXPECT_FALSE(ToItemDefine(4));
    EXPECT_FALSE(ToPlayerShow("lord"));
    EXPECT_FALSE(ToHeroesWarCityRelDefine(7, 3));
    EXPECT_TRUE(ToDropGroupDefine(1).IsEmpty());
    EXPECT_FALSE(ToJiBanData(2));
    EXPECT_FALSE(ToPlotFightTimeDefine(5));
    // A missing key gives zero and a warning, while the same call with true as its last argument
    // gives zero silently.
    EXPECT_EQ(GetValue(Dict<int, float>(), 6), 0);
    EXPECT_EQ(GetValue(Dict<int, int>(), 7, true), 0);
    // The list is exact and in call order. ToPlotFightTimeDefine(5) also misses without leaving a
    // line.
    EXPECT_THAT(
        TestLog::Lines(LogLevel::Warning),
        ElementsAre("在ItemDefine字典里找不到Key:4", "在PlayerShowDefine字典里找不到Key:lord",
                    "在HeroesWarCityRelDefine字典里找不到Key:(7, 3)", "在List`1字典里找不到Key:1",
                    "在HeroRelation字典里找不到Key:2", "在Single字典里找不到Key:6"));
}

TEST_F(LookupsTest, ABadTableFailsTheBakeAndKeepsTheEarlierIndex) {
    Fill(tables.Item, {{.id = 10}});
    Bake();
    // Held here because the next Fill drops this row from the table, while the old index must
    // still find it.
    const Ref<ItemDefine> gold = tables.Item[0];
    Fill(tables.Item, {{.id = 11}, {.id = 11}});
    EXPECT_THAT(Bake, Fails<KeyError>("Item has two rows with the key 11"));
    EXPECT_EQ(ToItemDefine(10), gold);

    // Leaves a single row with key 11, so the failures below can only come from the positions.
    tables.Item.RemoveLast();
    for (const char* positions : {"", "12,,15", "12;15"}) {
        constants->dispatchResBuildPos = positions;
        EXPECT_THROW(Bake(), FormatError) << positions;
    }
    // A space after the comma and a repeated position are both accepted.
    constants->dispatchResBuildPos = "12, 15,12";
    Bake();
    EXPECT_TRUE(ToItemDefine(11));
    EXPECT_TRUE(IsDispatchResBuildPos(15));
    EXPECT_FALSE(IsDispatchResBuildPos(13));
}

TEST_F(LookupsTest, GroupsKeepTableOrderAndTheFirstOfARepeatedKeyWins) {
    Fill(tables.DropGroup, {{.teamId = 5}, {.teamId = 3}, {.teamId = 5}});
    Fill(tables.WokouJX,
         {{.id = 1, .funcType = 2, .kind = 3}, {.id = 1, .funcType = 2, .kind = 3}});
    Fill(tables.HeroJiBan, {{.iD = 8}, {.iD = 4}, {.iD = 8}});
    EXPECT_EQ(ToDropGroupDefine(5), List({tables.DropGroup[0], tables.DropGroup[2]}));
    // Keys stand in the order of their first row: 5, then 3.
    EXPECT_EQ(GetDropGroupDic().Keys(), List({5, 3}));
    EXPECT_EQ(ToWokouJXDefine(1, 2, 3), tables.WokouJX[0]);
    EXPECT_EQ(ToJiBanData(8)->define, tables.HeroJiBan[0]);
    EXPECT_EQ(JiBanDatasLists(), List({ToJiBanData(8), ToJiBanData(4)}));
}

TEST_F(LookupsTest, ABadCardIsLoggedAndTheOthersAreRead) {
    TestLog::ExpectError("the card gives no");
    TestLog::ExpectError("解析初级周卡信息报错:10:300,12:50000");
    // The halves go to the even number: 2.5 gives 2 gold and 3.5 gives 4 coins. The second entry
    // for 10 does not replace the first.
    constants->everyMonthCradLower = "12:3.5,10:2.5,10:9";
    // A weekly card takes its coins from entry 13, as the next line has it, so entry 12 leaves
    // them at 0 while the 300 gold are still read.
    constants->everyWeekCradLower = "10:300,12:50000";
    constants->everyWeekCradHigh = "10:600,13:80000";
    EXPECT_EQ(
        List({LowMonthCardDailyGold(), LowMonthCardDailyCoin(), LowWeekCardDailyGold(),
              LowWeekCardDailyCoin(), AdvanceWeekCardDailyGold(), AdvanceWeekCardDailyCoin()}),
        List({2, 4, 300, 0, 600, 80000}));
}

TEST_F(LookupsTest, FindsRowsByRule) {
    Fill(tables.EquipQH, {{.pos = 1, .lvevl = 20, .qual = 2},
                          {.pos = 1, .lvevl = 10, .qual = 1},
                          {.pos = 2, .lvevl = 30, .qual = 1}});
    Fill(tables.Fomation, {{.id = 1, .buildlv = 2, .needsold = {1, 2}}});
    Fill(tables.ActivityRanking,
         {{.actId = 9, .rank = 1}, {.actId = 9, .rank = 4}, {.actId = 9, .rank = 11}});

    EXPECT_EQ(ToEquipQhDefineByLevel(10, 1), tables.EquipQH[1]);
    EXPECT_FALSE(ToEquipQhDefineByLevel(10, 2));
    // The quality is an upper bound and the second argument is the position. At position 1,
    // quality 1 admits only level 10, quality 5 also admits level 20, and position 3 has no rows,
    // which gives 0.
    EXPECT_EQ(FindEquipQHMaxLevelByQuality(1, 1), 10);
    EXPECT_EQ(FindEquipQHMaxLevelByQuality(5, 1), 20);
    EXPECT_EQ(FindEquipQHMaxLevelByQuality(5, 3), 0);

    // The soldiers may come in any order, but an extra one or a repeated one is no match.
    EXPECT_TRUE(ToFormationDefine(2, {2, 1}));
    EXPECT_FALSE(ToFormationDefine(1, {2, 1}));
    EXPECT_FALSE(ToFormationDefine(2, {1, 2, 3}));
    EXPECT_FALSE(ToFormationDefine(2, {1, 1}));

    // A row covers the ranks from its own up to the next row's, so rank 10 falls to the row of
    // rank 4. Rank 0 lies before the first row and finds nothing.
    EXPECT_EQ(ToActivityRankDefine(9, 10), tables.ActivityRanking[1]);
    EXPECT_EQ(ToActivityRankDefine(9, 11), tables.ActivityRanking[2]);
    EXPECT_FALSE(ToActivityRankDefine(9, 0));
    EXPECT_FALSE(ToActivityRankDefine(8, 1));
}

TEST_F(LookupsTest, ASkillLevelGivenTwiceKeepsItsFirstRow) {
    // The error names the id of the second row, the one that is passed over.
    TestLog::ExpectError("存在相同等级的技能:id:2");
    Fill(tables.SkillConifg,
         {{.id = 1, .groupid = 7, .skilllevel = 1}, {.id = 2, .groupid = 7, .skilllevel = 1}});
    EXPECT_EQ(GetSkillDefineByGroupIdAndLv(7, 1), tables.SkillConifg[0]);
    EXPECT_FALSE(GetSkillDefineByGroupIdAndLv(7, 2));
    EXPECT_FALSE(GetSkillDefineByGroupIdAndLv(8, 1));
}

TEST_F(LookupsTest, NamesTakeTheColourOfTheirQuality) {
    Fill(tables.ItemQuatity, {{.level = 1, .code = "a0a0a0"}});
    const auto item = Share(ItemDefine{.id = 6, .nameId = 70, .grade = 1});
    EXPECT_EQ(ItemNameWithColor(item), "<color=#a0a0a0>#70</color>");
    EXPECT_EQ(ColorUtils::withColor("x", 1), "<color=#a0a0a0>x</color>");

    TestLog::AllowErrors();
    // No quality row exists for grade 2. An item then loses its whole name, whereas a hero keeps
    // his without the colour.
    item->grade = 2;
    EXPECT_EQ(ItemNameWithColor(item), "");
    EXPECT_THAT(
        TestLog::Lines(LogLevel::Error),
        ElementsAre("找不到品质为2图标的背景图片", testing::EndsWith("itemId:6"), testing::_));
    EXPECT_EQ(HeroNameWithColor(Share(HeroDefine{.nameId = 71, .grade = 2})), "#71");
}

TEST_F(LookupsTest, ShowsKindsAndBonuses) {
    // Kinds 0 and 5 share one text.
    EXPECT_EQ(List({0, 2, 3, 5}).Select(ToSoldierTypeStr),
              (List<std::string>{"#10412", "#10417", "#10416", "#10412"}));

    Fill(tables.Additive, {{.id = 1, .value = 250, .valueFormat = "+{0}%", .format = 100},
                           {.id = 2, .value = 7, .valueFormat = "{0}"}});
    // The value is divided by the row's format and rounded down: 250 / 100 gives 2, and -5 / 100
    // gives -1. Passing false skips the division, so 150 stays as it is.
    EXPECT_EQ(ToAdditiveValueString(1), "+2%");
    EXPECT_EQ(ToAdditiveValueString(1, 150, false), "+150%");
    EXPECT_EQ(ToAdditiveValueString(1, -5), "+-1%");
    EXPECT_EQ(ToAdditiveValueString(2), "7");
    // For an absent row, a given value yields empty text, while a call without one logs an error
    // and yields "0".
    EXPECT_EQ(ToAdditiveValueString(3, 1), "");
    TestLog::ExpectError("ID:3 没有 Additive Define！");
    EXPECT_EQ(ToAdditiveValueString(3), "0");
}

TEST_F(LookupsTest, CsvTextsSurviveBadLines) {
    TestContent content;
    content.Add("UI", "ui_uicommon", "Assets/CsvConfig.csv", "id,text\na,first,more\na,second\n");
    content.Install();
    TestLog::ExpectError("duplicate ID in line 3 : a");
    TestLog::ExpectError("csv config error in line 4");
    EXPECT_EQ(GetCsvById("a"), "first");
    // An absent id answers the missing text's wording of the session's language, filled.
    LanguageLookup::Set(Unowned([](int id) {
        return id == Texts::CsvTextMissing ? std::string("id = {0}的消息找不到!") : std::string();
    }));
    // The header's own word is not found, so the header line is not stored as a row.
    EXPECT_EQ(GetCsvById("id"), "id = id的消息找不到!");
}

TEST_F(LookupsTest, ARankFightPaysByTier) {
    // An index is the last rank its tier pays, and the rows are deliberately out of order. Rank 3
    // gets the tier of 3, rank 4 that of 10, and ranks 0 and 11 get nothing. The 50 belongs to
    // another type and must not raise the maximum.
    Fill(tables.RankFight, {{.ranktype = 1, .rewards = "10#5", .index = 10},
                            {.ranktype = 2, .rewards = "10#1", .index = 50},
                            {.ranktype = 1, .rewards = "10#90;12#7", .index = 3}});
    const Ref<RankFightObj> ranking = ToRankFightObjDefine(1);
    EXPECT_EQ(ranking->GetReward(3), (List<IntPair>{{10, 90}, {12, 7}}));
    EXPECT_EQ(ranking->GetReward(4), (List<IntPair>{{10, 5}}));
    EXPECT_TRUE(ranking->GetReward(0).IsEmpty());
    EXPECT_TRUE(ranking->GetReward(11).IsEmpty());
    EXPECT_EQ(ranking->GetMaxIndex(), 10);
}

TEST(HeroRelation, NeedsEveryHeroOnHisOwnSide) {
    const auto bond = [](const char* heroes) {
        return HeroRelation(Share(HeroJiBanDefine{.hero = heroes}));
    };
    // Each piece is side:hero, with side 1 sought in the first list and side 2 in the second. The
    // piece for side 3 does not stop the bond, nor does the extra hero 9.
    EXPECT_TRUE(bond("1:5,1:6,2:7,3:8").RelationExisit({6, 5, 9}, {7}));
    // Hero 5 given twice does not stand in for the missing 6.
    EXPECT_FALSE(bond("1:5,1:6,2:7").RelationExisit({5, 5}, {7}));
    EXPECT_FALSE(bond("1:5,2:7").RelationExisit({5, 7}, {}));
    // With nothing but a side 3 piece the bond does not hold, even though hero 8 is in both lists.
    EXPECT_FALSE(bond("3:8").RelationExisit({8}, {8}));
}

TEST_F(LookupsTest, UnlockConditionsKeepTheirEmptyPieces) {
    Fill(tables.CityBtnUnlock, {{.id = 1, .chapterCon = "30:2", .con = "2:5|", .go = "6:12"}});
    const Ref<CityBtnUnlockData> unlock = ToCityBtnUnlockData(1);
    // The trailing bar yields a second condition made of one empty string.
    EXPECT_EQ(unlock->AndCon.Conditions, (List<List<std::string>>{{"2", "5"}, {""}}));
    // An unset text also splits into one piece, so a count of 1 does not mean that a condition was
    // given.
    EXPECT_EQ(unlock->OrCon.Conditions.Count(), 1);
    EXPECT_EQ(*unlock->ChapterCon, (IntPair{30, 2}));
    EXPECT_FALSE(unlock->ShowWeight);
    EXPECT_TRUE(unlock->HasGuideStep());
}

}  // namespace
}  // namespace r47
