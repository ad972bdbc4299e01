/*
 * Holds the UIUtils helpers to literal results: numbers, levels, durations, reward order, tips,
 * buffs, activity locks, hero bonds and icons, and at the end the once-a-day routines. Where a
 * helper reads configuration, the test adds rows to the shared tables and bakes them; where it
 * reads the player's state, the test installs an Answer callback on the fact. Texts that depend on
 * the language are read after Speak has switched the source, so the order of Speak and the call
 * matters.
 */
#include <limits>

#include "app/language_manager.h"
#include "config/hero_relation.h"
#include "config/tables/activities.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "tests/support/ui/stage_test.h"
#include "ui/utils/activities.h"
#include "ui/utils/armies.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace UIUtils;

struct Formats : StageTest {
    // The callback carries its own copy of the language, so it stays valid after this call has
    // returned.
    static void Speak(LanguageType language) {
        LanguageManager::SetLanguageSource(Unowned([language] { return language; }));
    }
};

TEST_F(Formats, AmountsAreCutNeverRoundedInTheUnitsOfTheLanguage) {
    // One decimal is kept and the rest cut: 19999 is 1.9999 units of ten thousand and reads 1.9万,
    // and 999.95 reads 999.9 and does not climb to 1K. T is the largest unit, so 1e15 stays 1000T.
    // Japanese shares the K of English here, while Korean counts 3.2e8 in units of a hundred
    // million.
    const std::tuple<LanguageType, double, std::string> cases[] = {
        {LanguageType::Ch, 9999, "9999"},     {LanguageType::Ch, 10000, "1万"},
        {LanguageType::Ch, -25000, "-2.5万"}, {LanguageType::Ch, 19999, "1.9万"},
        {LanguageType::Ko, 3.2e8, "3.2억"},   {LanguageType::En, 1500, "1.5K"},
        {LanguageType::Jp, 1500, "1.5K"},     {LanguageType::En, 999, "999"},
        {LanguageType::En, 999.95, "999.9"},  {LanguageType::En, 2.5e12, "2.5T"},
        {LanguageType::En, 1e15, "1000T"},    {LanguageType::En, 1999999, "1.9M"},
    };
    for (const auto& [language, amount, expected] : cases) {
        Speak(language);
        EXPECT_EQ(ResourceFormat(amount), expected) << amount;
    }
    // The cut goes toward zero on both sides: -1.25 gives -1.2, where rounding down would give
    // -1.3.
    EXPECT_EQ(NumberDot(0.99), 0.9);
    EXPECT_EQ(NumberDot(-1.25), -1.2);
}

// The server's counts in all their digits, at the edges of the integers too; below zero is 0.
TEST_F(Formats, ACountIsAllItsDigitsAndNeverBelowZero) {
    // The smallest 64-bit value has no positive counterpart, so it cannot be handled by negating
    // it; like -1 it has to end as 0.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0"},
        {7, "7"},
        {2147483647, "2147483647"},
        {-1, "0"},
        {std::numeric_limits<std::int64_t>::min(), "0"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const auto& [count, expected] : cases) {
        EXPECT_EQ(CountText(count), expected) << count;
    }
}

// English puts the word before the number, held to it by a blank that does not break; Chinese
// keeps its suffix after it.
TEST_F(Formats, ALevelReadsLvBeforeTheNumberInEnglishAndTheSuffixAfterItInChinese) {
    const std::tuple<LanguageType, std::int64_t, std::string> cases[] = {
        {LanguageType::En, 30, "Lv.\u00A030"},
        {LanguageType::En, 0, "Lv.\u00A00"},
        {LanguageType::En, -4, "Lv.\u00A00"},
        {LanguageType::Ch, 30, "30级"},
    };
    for (const auto& [language, level, expected] : cases) {
        Speak(language);
        EXPECT_EQ(LevelText(level), expected) << level;
    }
}

TEST_F(Formats, ChineseNumeralsDropTheirZerosAndTheLeadingOne) {
    // The one before a ten is dropped where the ten leads its group of four digits: 15 is 十五,
    // 110000 is 十一万 and the low group of 10010 is 十. In 1010 the thousand comes first, so it keeps
    // 一十. A gap is bridged by a single 零, even the seven empty places of 100000001.
    const std::pair<int, std::string_view> cases[] = {
        {0, "零"},
        {15, "十五"},
        {100, "一百"},
        {1010, "一千零一十"},
        {-5, "负五"},
        {20000, "二万"},
        {10010, "一万零十"},
        {110000, "十一万"},
        {100000001, "一亿零一"},
        {1001, "一千零一"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NumToChinese(value), expected) << value;
    }
    // The range is 0 to 9999; ten thousand itself and anything negative give an empty text.
    EXPECT_EQ(ToChineseWithinTenThousand(10000), "");
    EXPECT_EQ(ToChineseWithinTenThousand(-1), "");
}

TEST_F(Formats, DurationsShowTheirPartsByThePresetsRules) {
    // The second argument, false, drops the seconds as soon as there is a minute to show: 61 reads
    // 1m, but 59 keeps its 59s so as not to be empty. 90061 is 86400 + 3600 + 60 + 1, one of each
    // part.
    EXPECT_EQ(ToTimespanFormatStr(0), "0s");
    EXPECT_EQ(ToTimespanFormatStr(59, false), "59s");
    EXPECT_EQ(ToTimespanFormatStr(61, false), "1m");
    EXPECT_EQ(ToTimespanFormatStr(90061), "1d 1h 1m 1s");
    // The minutes go only once there is a day: 5400 s keep their 30m, while 25 hours and 61 s read
    // 1d 1h.
    EXPECT_EQ(ToTimespanFormatStrWithNoMinute(5400), "1h 30m");
    EXPECT_EQ(ToTimespanFormatStrWithNoMinute(25 * 3600 + 61), "1d 1h");
    // 3725 is 1 h, 2 min and 5 s. One day still shows its seconds, but at two days they are left
    // out, so 5 s past them read 00:00 unless the last argument asks for the seconds.
    EXPECT_EQ(ToTimespanFormatStrInShort(3725), "01:02:05");
    EXPECT_EQ(ToTimespanFormatStrInShort(86400), "1d 00:00:00");
    EXPECT_EQ(ToTimespanFormatStrInShort(2 * 86400 + 5), "2d 00:00");
    EXPECT_EQ(ToTimespanFormatStrInShort(2 * 86400 + 5, true), "2d 00:00:05");

    // These sit on the edges of the steps. 86399 is one second short of a day and is cut to 23 h;
    // a month counts 30 days, 2592000 s, and a year twelve such months, 31104000 s.
    const std::pair<int, std::string> coarse[] = {{59, "Just now"},
                                                  {60, "1 min ago"},
                                                  {86399, "23 h ago"},
                                                  {2592000, "1 mo ago"},
                                                  {31104000, "1 yr ago"}};
    for (const auto& [seconds, expected] : coarse) {
        EXPECT_EQ(ConvertTimeToShowTime(seconds), expected) << seconds;
    }
}

TEST_F(Formats, ACountDownThatHasEndedCompletesAndShowsZero) {
    int completed = 0;
    // The end lies 5 s in the past, and the callback runs inside the call itself: completed is
    // checked with no frame stepped in between.
    EXPECT_EQ(CurrentTimeStr(ClientTimeMillisecond() - 5000, Unowned([&] { ++completed; })),
              "00:00");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CurrentTimeStr(ClientTimeMillisecond() + 65000), "01:05");
    EXPECT_EQ(CurrentTimeStr(ClientTimeMillisecond() + 25 * 3600 * 1000), "01:00:00");
}

TEST_F(Formats, ATimePastTheLongestTheFormatsWriteShowsAsThatLongestAndNeverWraps) {
    constexpr std::int64_t Longest = std::numeric_limits<int>::max();  // 24855d 03:14:07
    // Milliseconds are cut to whole seconds, so 999 gives 0 and 61999 gives 61, and the result is
    // held between 0 and the largest int. Longest is kept in 64 bits because Longest * 1000 would
    // overflow an int.
    const std::pair<std::int64_t, int> seconds[] = {
        {-5000, 0},
        {999, 0},
        {61'999, 61},
        {(Longest - 1) * 1000, std::numeric_limits<int>::max() - 1},
        {Longest * 1000 + 999, std::numeric_limits<int>::max()},
        {(Longest + 1) * 1000, std::numeric_limits<int>::max()},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<int>::max()}};
    for (const auto& [milliseconds, expected] : seconds) {
        EXPECT_EQ(SecondsToShow(milliseconds), expected) << milliseconds;
    }
    EXPECT_EQ(ToTimespanFormatStrInShort(SecondsToShow((Longest - 60) * 1000)), "24855d 03:13");
    EXPECT_EQ(ToTimespanFormatStrInShort(SecondsToShow(Longest * 1000)), "24855d 03:14");

    // A count-down for the longest time the server can send reads as the longest, not wrapped.
    const Handle<Label> text = Build("<Label/>")->GetComponent<Label>();
    // Added to a clock above zero, this duration would overflow 64 bits and turn into a time in
    // the past, so the label has to be held at the longest instead.
    SetCountDownTimeWithDuration(text, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(text->Text(), "24855d 03:14");
    SetCountDownTimeWithEnd(text, ClientTimeMillisecond() + (Longest - 60) * 1000);
    EXPECT_EQ(text->Text(), "24855d 03:13");
    // At the low end EndSeconds stops at the smallest int, not at 0 as SecondsToShow does.
    EXPECT_EQ(EndSeconds(std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<int>::min());
}

TEST_F(Formats, RewardsLeadWithRowlessItemsThenWeightGradeAndId) {
    ConfigFacade& tables = TabtoyLoader::Config();
    for (const ItemDefine& item : {ItemDefine{.id = 9001, .grade = 3, .rewardWeight = 1},
                                   ItemDefine{.id = 9002, .grade = 5, .rewardWeight = 1},
                                   ItemDefine{.id = 9003, .grade = 1, .rewardWeight = 9},
                                   ItemDefine{.id = 9004, .grade = 5, .rewardWeight = 1}}) {
        tables.Item.Add(Share(item));
    }
    TabtoyLoaderExtension::Bake();
    // The list starts out of order on each key. 7777 and 8888 have no row and lead, by id; 9003
    // follows with weight 9. The other three share weight 1, so grade 5 puts 9002 and 9004 before
    // 9001 with grade 3, and the lower id settles the tie between the two.
    List<IntPair> rewards = {{9001, 1}, {8888, 1}, {9004, 1}, {9003, 1}, {7777, 1}, {9002, 1}};
    SortReward(rewards);
    EXPECT_EQ(rewards.Select([](IntPair pair) { return pair.x; }),
              (List<int>{7777, 8888, 9003, 9002, 9004, 9001}));
    // The zero, the piece that is no number and the second 3 are left out; the rest keep their
    // order.
    EXPECT_EQ(GetUseIds("3|0|3|x|5"), (List<int>{3, 5}));
}

TEST_F(Formats, TipSentencesComeFromTheFirstRowOfTheirId) {
    // The error is announced before the second row with id 801 goes in below.
    TestLog::ExpectError("配置错误 配置表TipMsg中有重复的ID(801)");
    ConfigFacade& tables = TabtoyLoader::Config();
    tables.TipMsg.Add(Share(TipMsgDefine{.id = 801, .contentId = 10606}));
    tables.TipMsg.Add(Share(TipMsgDefine{.id = 802, .contentId = 10607}));
    tables.TipMsg.Add(Share(TipMsgDefine{.id = 801, .contentId = 10607}));
    // Both lookups take the row with content 10606, added before the other 801. No arguments are
    // given, so {0} stays in the text.
    EXPECT_EQ(GetTipsById(801), "Requires lord level {0}.");
    EXPECT_EQ(GetTipMsgDefineById(801)->contentId, 10606);
    // An id without a row gives an empty text and a null row, and the caller has to expect both.
    EXPECT_EQ(GetTipsById(803), "");
    EXPECT_FALSE(GetTipMsgById(803));

    // The last row is the repeated 801; with it gone, the ids are unique again for the bake.
    tables.TipMsg.RemoveAt(tables.TipMsg.Count() - 1);
    TabtoyLoaderExtension::Bake();
    // An argument fills {0}, one too many is ignored by a sentence without a placeholder, and an
    // unknown id gives an empty text.
    EXPECT_EQ(ToTipsContent(801, {"12"}), "Requires lord level 12.");
    EXPECT_EQ(ToTipsContent(802, {"12"}), "Requires a guild.");
    EXPECT_EQ(ToTipsContent(801), "Requires lord level {0}.");
    EXPECT_EQ(ToTipsContent(803, {"12"}), "");
    tables.TipMsg.Add(Share(TipMsgDefine{.id = 804, .contentId = 10617}));
    TabtoyLoaderExtension::Bake();
    // The sentence has two placeholders and gets one argument, so it comes back with neither
    // filled and a warning is logged.
    EXPECT_EQ(ToTipsContent(804, {"wood"}), "The guild receives {0} {1}");
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "Tips Format Error"));

    // Bold, italic and size tags are stripped whatever their case, and their content stays; colour
    // tags are left in place.
    EXPECT_EQ(AnalysisRichText("<B>Wei</b> <size=30>army</SIZE> <i><color=red>3</color></i>"),
              "Wei army <color=red>3</color>");
}

TEST_F(Formats, BuffsRoundTheirShareUpAndEffectsNameTheirKind) {
    facts::buff.Answer([](int type) {
        return type == 7 ? std::optional(facts::Buff{.valuePer = 1234}) : std::nullopt;
    });
    // valuePer counts in ten-thousandths: 1234 of 1000 is 123.4. Taken off, that leaves 876.6, and
    // added it makes 1123.4; it is the result that is rounded up, to 877 and 1124. Type 8 has no
    // buff and leaves the amount as it was.
    EXPECT_EQ(ToBuffValue(1000, 7, false), 877);
    EXPECT_EQ(ToBuffValue(1000, 7, true), 1124);
    EXPECT_EQ(ToBuffValue(1000, 8, true), 1000);
    // The text before the colon picks the name and the number after it is the percentage; 12 has
    // no name here and gives the sentence for no bonus.
    EXPECT_EQ(GetStringByEffect("3:15", "00FF00"), "Troop health <color=#00FF00>15%</color>");
    EXPECT_EQ(GetStringByEffect("12:15", "00FF00"), "No bonus");
    EXPECT_EQ(GetSoldierCountDecs(std::numeric_limits<int>::max()), "A vast host");
}

TEST_F(Formats, AnActivityOpensByAllItsConditionsOrByItsAlternative) {
    int level = 8;
    // The callback reads level by reference, so setting it to 10 further down takes effect without
    // a new Answer.
    facts::playerLevel.Answer(Unowned([&] { return std::optional(level); }));
    const auto row = [](List<std::string> orUnlock) {
        return Share(ActivityDefine{.unlock = {"1:10", "2:0", "oops"}, .orUnlock = orUnlock});
    };
    std::string locks;
    // At level 8 and without a guild both readable conditions fail and each adds its sentence;
    // "oops" is no condition and adds none.
    EXPECT_FALSE(AnalysisAllUnlockLevel(row({""}), locks));
    EXPECT_EQ(locks, "Requires lord level 10. Requires a guild.");
    // The alternative opens the row when each of its entries holds. An empty list has none to
    // fail, "1:5" holds at level 8, and a blank entry fails, even beside one that holds.
    EXPECT_TRUE(AnalysisAllUnlockLevel(row({})));
    EXPECT_TRUE(AnalysisAllUnlockLevel(row({"1:5"})));
    EXPECT_FALSE(AnalysisAllUnlockLevel(row({"1:5", ""})));
    level = 10;
    facts::guildId.Answer([] { return std::optional(3); });
    // Now unlock holds by itself, in spite of "oops", and the sentences left in locks by the
    // earlier call are cleared.
    EXPECT_TRUE(AnalysisAllUnlockLevel(row({""}), locks));
    EXPECT_EQ(locks, "");
    EXPECT_TRUE(CheckActivityIsOpen(10086));
}

TEST_F(Formats, TheHeroesOfATraitAreNamedInTheirOrderWithTheLanguagesSeparator) {
    ConfigFacade& tables = TabtoyLoader::Config();
    tables.Hero.Add(Share(HeroDefine{.id = 99011, .nameId = 90710, .texin = {7}}));
    tables.Hero.Add(Share(HeroDefine{.id = 99012, .nameId = 90714, .texin = {8, 7}}));
    tables.Hero.Add(Share(HeroDefine{.id = 99013, .nameId = 90710, .texin = {8}}));
    TabtoyLoaderExtension::Bake();
    // The names follow the order of the ids passed in, not that of the table: 99012 comes first,
    // and 99013 is left out because it has only trait 8.
    EXPECT_EQ(GetTeXinHeroNames({99012, 99013, 99011}, 7), "Course of the Realm, Alliance");
    Speak(LanguageType::Ch);
    EXPECT_EQ(GetTeXinHeroNames({99011, 99012}, 7), "Alliance、Course of the Realm");
}

TEST_F(Formats, BondsNeedTheirHeroesAndWriteTheirBonusesInColourApartThePercentagesAfterTheFlat) {
    ConfigFacade& tables = TabtoyLoader::Config();
    // Each hero entry is a side and an id. 9901 wants both heroes on side 1, while 9902 wants
    // 99001 on side 1 and 99003 on side 2. The Hero rows below name their bonds in jiban, which is
    // where the lookup by team starts.
    tables.HeroJiBan.Add(Share(HeroJiBanDefine{.iD = 9901,
                                               .nameId = 90710,
                                               .hero = "1:99001,1:99002",
                                               .buff = "1:-5,2:10",
                                               .buffper = "3:1550,1:-199"}));
    tables.HeroJiBan.Add(
        Share(HeroJiBanDefine{.iD = 9902, .nameId = 90714, .hero = "1:99001,2:99003"}));
    tables.Hero.Add(Share(HeroDefine{.id = 99001, .jiban = {9901, 9902}}));
    tables.Hero.Add(Share(HeroDefine{.id = 99002, .jiban = {9901}}));
    TabtoyLoaderExtension::Bake();

    const auto ids = [](const List<Ref<HeroRelation>>& relations) {
        return relations.Select([](const auto& relation) { return relation->define->iD; });
    };
    // Side 1 is sought in the first list and side 2 in the second. Both heroes name 9901, yet it
    // is returned once. 99001 alone completes neither bond, and 99003 reaches 9902 as its side 2
    // without having a Hero row.
    EXPECT_EQ(ids(GetSelfHeroRelationByArmyHeroIds({99002, 99001}, {})), List<int>{9901});
    EXPECT_EQ(ids(GetSelfHeroRelationByArmyHeroIds({99001}, {99003})), List<int>{9902});
    EXPECT_TRUE(GetSelfHeroRelationByArmyHeroIds({99001}, {}).IsEmpty());
    EXPECT_EQ(ids(GetBadHeroRelationByHeroID(99003)), List<int>{9902});
    // The percentages are in hundredths and cut toward zero: 1550 reads +15% and -199 reads -1%.
    // Gains carry a plus sign and one colour, losses the other.
    EXPECT_EQ(GetTeamRelationDesc({99001, 99002}),
              List<std::string>{"Alliance: Strength<color=#f74150>-5</color> "
                                "Intellect<color=#67d940>+10</color> "
                                "Physique<color=#67d940>+15%</color> "
                                "Strength<color=#f74150>-1%</color>"});
    // A hero that no table knows, as a team of the server's may name him, has no bonds and
    // leaves the others theirs, without a word: the team's error was said where it came in.
    EXPECT_EQ(GetTeamRelationDesc({-1, 99001, 99002}).Count(), 1);
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
    // sh takes the 3 and zl the 7: 3 * 1.5 is 4.5 and shows as 5, and 7 + 0.5 is 7.5 and shows as
    // 8.
    EXPECT_EQ(RenderSkillLisp("Deals {(* sh 1.5)} damage, {(+ zl 0.5)} more", 3, 7, 0),
              "Deals 5 damage, 8 more");
}

TEST_F(Formats, MissingIconsFallBackOnTheirStandIns) {
    TestLog::ExpectError("物品ID找不到:424242");
    TestLog::ExpectError("找不到品质为424242");
    // What a missing icon gives depends on its kind: an item or a grade gets the not-found icon
    // along with an error, a face gets RandomHead, and a skill or hero gets no sprite at all, so
    // callers of those two must check for null.
    EXPECT_EQ(GetItemIconByConfigID(424242)->name, NotFoundIconName);
    EXPECT_EQ(GetIconByString("")->name, "RandomHead");
    EXPECT_EQ(GetIconByString("no_such_face")->name, "RandomHead");
    EXPECT_FALSE(GetSkillIcon(0));
    EXPECT_FALSE(GetHeroHeadIcon(424242));
    EXPECT_EQ(GetItemIconBgByQuatity(424242)->name, NotFoundIconName);
}

using Routines = StageTest;

TEST_F(Routines, ADayIsNewUntilItsKeyIsSavedAndTheFirstRechargeWaitsForTheTutorial) {
    // Each key keeps its own day: saving one leaves the other new.
    EXPECT_TRUE(IsCurrentDay("lastShown"));
    SaveCurrentDay("lastShown");
    EXPECT_FALSE(IsCurrentDay("lastShown"));
    EXPECT_TRUE(IsCurrentDay("otherKey"));

    int resumed = 0;
    // The callback is set before the call because, with the tutorial running, the routine finishes
    // inside the call: it resumes whoever waits and returns a completed task. It does not save the
    // day, so the window is still due.
    FirstChargeState().onFirstChargeOpenComplet = Unowned([&] { ++resumed; });
    IsGuideRunning() = [] { return true; };
    const Task<> shown = ShowFirstChargeWindow();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(IsCurrentDay(firstChargeSaveKey()));
}

}  // namespace
}  // namespace r47
