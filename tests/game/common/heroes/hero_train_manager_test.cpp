/*
 * Feeds server messages to the hero roster and reads back what it made of them: order, levels,
 * attributes, skill slots, power and the level-up popup. Push hands a message to the client
 * directly, while the tests of buying and awakening send a request to the sandbox server and read
 * the roster after its answer. Other tests check the arithmetic of Hero on plain numbers. The last
 * group, under the name Traits, sums the traits and bonds of an army given as a list of hero ids.
 * Most tests change the roster that the fixture's managers hold, so the order of pushes within a
 * test matters.
 */
#include "game/common/heroes/hero_train_manager.h"

#include "base/pattern.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/heroes/hero2_skill_view.h"
#include "game/player/windows/power_window.h"
#include "net/wire/heroes.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {
namespace {

using wire::HeroState;
using wire::propKey;

HeroTrainManager& Heroes() { return Manager<HeroTrainManager>(); }

Ref<wire::Propertys> Prop(propKey key, float value) {
    return Share(wire::Propertys{.key = static_cast<int>(key), .value = value});
}

// Builds the smallest record a test needs; what it does not pass keeps the message's default, so a
// push made with it replaces skills and state as well.
Ref<wire::HeroInfoOne> Record(int heroId, int level, List<Ref<wire::Propertys>> props = {},
                              int star = 0) {
    return Share(wire::HeroInfoOne{.heroId = heroId, .level = level, .star = star, .props = props});
}

// The ids in roster order, so that one comparison checks both who is in the list and how it is
// sorted.
List<int> Order() {
    return Heroes().heroList.Select([](const Ref<Hero>& hero) { return hero->Id(); });
}

struct HeroPushes : GameTest {
    HeroPushes() { Enter<PlayerManager, HeroTrainManager>(); }
};

// Thirty of Zhao Yun's fragments make him, unless the roster holds him already.
struct HeroesAndBag : GameTest {
    HeroesAndBag() { Enter<PlayerManager, ItemManager, HeroTrainManager>(); }
};

TEST_F(HeroesAndBag, FragmentsComposeNoHeroThatTheRosterHolds) {
    constexpr int ZhaoYun = 1001;
    constexpr int ZhaoYunFragment = 5001;
    // The item's own id is 1 and its table id is 5001; the lookup below goes by the former.
    Push(wire::SC_ItemBagInfo{
        .bags = {Share(wire::SC_ItemAddUpdate{.id = 1, .modelId = ZhaoYunFragment, .count = 30})}});
    const Ref<ItemBase> fragment = Manager<ItemManager>().GetItemBaseByID(1);
    ASSERT_TRUE(fragment);
    EXPECT_TRUE(fragment->CanCompseHero());
    // The fragments stay in the bag, so the answer changes purely because the roster now holds the
    // hero.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(ZhaoYun, 1)});
    EXPECT_FALSE(fragment->CanCompseHero());
}

// 1011 stands before 1010, so the id decides last, after grade and power.
TEST_F(HeroPushes, TheListKeepsOneHeroEachInGradePowerAndIdOrder) {
    EXPECT_EQ(Order(), List<int>({1003, 1004, 1005, 1006, 1007, 1008, 1011, 1010, 1012}));
    const Ref<Hero> maChao = Heroes().GetHeroById(1006);
    int heard = 0;
    Heroes().oneHeroEvent.Add(Unowned([&](const Ref<Hero>&) { ++heard; }));

    // A bulk push updates in place, says nothing, and a power above Pang Tong's moves Ma Chao on.
    Push(wire::SC_HerosInfo{.props = {Record(1006, 20, {Prop(propKey::CombatPower, 1)}),
                                      Record(1007, 12, {Prop(propKey::CombatPower, 2)})}});
    EXPECT_EQ(heard, 0);
    // The roster keeps the same Hero object and gives it the new record, so a reference taken
    // before a push stays current.
    EXPECT_EQ(Heroes().GetHeroById(1006), maChao);
    // The higher power comes first: 1007 with 2 moves ahead of 1006 with 1, though its id is
    // larger.
    EXPECT_EQ(Order().GetRange(2, 3), List<int>({1005, 1007, 1006}));

    // A single push of an unknown hero adds him, from nine to ten, and raises the event once,
    // unlike the bulk push.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(1009, 1)});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Heroes().heroList.Count(), 10);
    EXPECT_FALSE(Heroes().GetHeroById(-1));
}

// A hero that no table knows, or a push without its hero, is refused whole: the heroes beside it
// are taken, the list stays sorted, and no hero changes or is announced.
TEST_F(HeroPushes, ABadHeroRecordIsRefusedAndChangesNoHero) {
    int heard = 0;
    Heroes().oneHeroEvent.Add(Unowned([&](const Ref<Hero>&) { ++heard; }));
    TestLog::ExpectError("no table knows");
    // The bad record stands between two good ones, so 1009 shows that the loop goes on after
    // refusing it.
    Push(wire::SC_HerosInfo{.props = {Record(1006, 20, {Prop(propKey::CombatPower, 1)}),
                                      Record(-3, 50), Record(1009, 1)}});
    EXPECT_FALSE(Heroes().GetHeroById(-3));
    EXPECT_TRUE(Heroes().GetHeroById(1009));
    EXPECT_EQ(Heroes().GetHeroById(1006)->dynamicData()->level, 20);
    // Power 1 drops 1006 behind 1007, which shows that the list was sorted even though one record
    // was refused.
    EXPECT_GT(Order().IndexOf(1006), Order().IndexOf(1007));

    const List<int> order = Order();
    // The single push is tried with an unknown id and then with no record at all; both must leave
    // the order and the event count as they were.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(-3, 50)});
    Push(wire::SC_HeroInfoOne{});
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(heard, 0);
}

TEST_F(HeroPushes, ASnapshotKeepsTheRecordThatAPushReplaces) {
    const Ref<Hero> owned = Heroes().GetHeroById(1003);
    // This second Hero shares the record that the roster's hero holds now. The push gives the
    // roster's hero a new record and leaves the old one alone, so the copy still reads level 32
    // while the owned hero reads 40. Writing into the old record in place would change both, and a
    // comparison of before and after would find no difference.
    const Hero before(owned->dynamicData());
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(1003, 40, {Prop(propKey::Loyalty, 10)})});
    EXPECT_EQ(owned->dynamicData()->level, 40);
    EXPECT_EQ(before.dynamicData()->level, 32);
    EXPECT_EQ(owned->GetCurrAttrVal(propKey::Loyalty), 10);
}

TEST_F(HeroPushes, AttributesIgnoreZerosAndRoundDown) {
    const Ref<Hero> hero = Heroes().GetHeroById(1010);
    // The same key comes three times, as 0, 80 and 0. Zeros are passed over, so the last one does
    // not wipe out the 80, and a key that is absent reads 0.
    hero->Set(
        Record(1010, 9,
               {Prop(propKey::Loyalty, 0), Prop(propKey::Loyalty, 80), Prop(propKey::Loyalty, 0)}));
    EXPECT_EQ(hero->GetCurrAttrVal(propKey::Loyalty), 80);
    EXPECT_EQ(hero->GetCurrAttrVal(propKey::Troops), 0);
    // Rounding goes down and not towards zero: 79.9 gives 79, and -0.5 gives -1 where a plain cast
    // would give 0.
    hero->Set(Record(1010, 9, {Prop(propKey::Strength, 79.9F), Prop(propKey::Intellect, -0.5F)}));
    EXPECT_EQ(hero->GetCurrAttrVal(propKey::Strength), 79);
    EXPECT_EQ(hero->GetCurrAttrVal(propKey::Intellect), -1);
    // The row's attributes are read once.
    EXPECT_EQ(hero->GetBaseAttrVal(propKey::Strength), 70);
}

TEST_F(HeroPushes, SlotsOpenWhereTheStarRowsFirstRaiseThem) {
    const Ref<Hero> hero = Heroes().GetHeroById(1003);
    // Star 3 opens the slots whose unlock star is 0, 1 and 3 and leaves those of 4 and 5 shut.
    // Open slots that the record names no skill for carry skill id 0. Slot 5 has unlock star 1 and
    // is shut all the same, since it counts god stars and not these.
    hero->Set(
        Share(wire::HeroInfoOne{.heroId = 1003,
                                .level = 30,
                                .star = 3,
                                .skills = {Share(wire::HeroSkill{.pos = 0, .skillId = 30031}),
                                           Share(wire::HeroSkill{.pos = 5, .skillId = 39011})}}));
    List<std::tuple<int, bool, int, int>> slots;
    for (const Hero::Skill& skill : hero->skillList) {
        slots.Add({skill.pos, skill.unlock, skill.skillId, skill.unlockStar});
    }
    // The awakening slot holds its skill but stays shut before the first god star.
    EXPECT_EQ(slots, (List<std::tuple<int, bool, int, int>>{{0, true, 30031, 0},
                                                            {1, true, 0, 1},
                                                            {2, true, 0, 3},
                                                            {3, false, 0, 4},
                                                            {4, false, 0, 5},
                                                            {5, false, 39011, 1}}));
}

TEST_F(HeroPushes, ExperienceReachesLevelsUpToTheLordsCap) {
    // Zhao Yun's levels hold 100 + 140 * level; the lord's level 22 caps heroes at 27.
    Hero& hero = *Heroes().GetHeroById(1003);
    EXPECT_EQ(Hero::ToCanLevelUpMaxLevel(), 27);
    EXPECT_EQ(hero.HeroUpLevelExp(18), 2620);
    // A target equal to the current level is taken as the next level, so 10 to 10 costs as much as
    // 10 to 11.
    EXPECT_EQ(hero.ToTargetLevelNeedExp(10, 10, 5), hero.ToTargetLevelNeedExp(10, 11, 5));
    // Starting at level 18 with 100 already earned, level 19 needs 2620 - 100 = 2520 more. Level
    // 19 holds 100 + 140 * 19 = 2760, so level 20 needs 2520 + 2760 = 5280. Each threshold is
    // tried one short and exact, and the million stops at the cap.
    for (const auto& [addExp, level] :
         List<IntPair>{{2519, 18}, {2520, 19}, {5279, 19}, {5280, 20}, {1'000'000, 27}}) {
        EXPECT_EQ(hero.HeroUpLevelToLevel(18, 100, static_cast<float>(addExp)), level) << addExp;
    }
    // A hero already above the cap of 27 keeps his level and is not pulled down to it.
    EXPECT_EQ(hero.HeroUpLevelToLevel(30, 0, 1'000'000), 30);
    // The 5280 experience up to level 20 takes 5.28 items of 1000, rounded up to 6.
    EXPECT_EQ(hero.HeroUpLevelToTargetLevelNeedItemNum(18, 20, 100, 1000), 6);
}

TEST_F(HeroPushes, LoyaltyItemsFillUpToTheCeiling) {
    EXPECT_EQ(Hero::MaxLoyal(), 100);
    // From 90 there are 10 points left to the ceiling of 100, and steps of 4 cover them in 2.5,
    // rounded up to 3. The second argument does not limit the result: 2 still gives 3, and 0 gives
    // 1.
    EXPECT_EQ(Hero::HeroAddLoyalGetMaxNum(90, 5, 4), 3);
    EXPECT_EQ(Hero::HeroAddLoyalGetMaxNum(90, 2, 4), 3);
    EXPECT_EQ(Hero::HeroAddLoyalGetMaxNum(90, 0, 4), 1);
}

// The sandbox sells the loyalty that fills the hero up, 10 a unit for 20 gold.
TEST_F(HeroPushes, LoyaltyBoughtWithGoldFillsTheHeroUp) {
    const int loyalty = Heroes().GetHeroById(1010)->GetCurrAttrVal(propKey::Loyalty);
    // Below 90 there is room for at least one whole unit of 10, so the purchase below is not an
    // empty one.
    ASSERT_LT(loyalty, 90);
    const int gold = sandbox::Held(Session(), sandbox::IdOf(wire::ItemResType::Gold));
    // Integer division drops the part that is no whole unit: from 75 it would be 2 units, ending
    // at 95 for 40 gold.
    const int units = (100 - loyalty) / 10;
    EXPECT_TRUE(Pilot::Await(UIUtils::NormalRequest(wire::CS_UseLoyalBuyQuick{.heroId = 1010})));
    // The new loyalty and the spent gold have to reach both sides before they are read.
    Settle();
    EXPECT_EQ(Heroes().GetHeroById(1010)->GetCurrAttrVal(propKey::Loyalty), loyalty + 10 * units);
    EXPECT_EQ(sandbox::Held(Session(), sandbox::IdOf(wire::ItemResType::Gold)), gold - 20 * units);
}

TEST_F(HeroPushes, OnlyFreeOrDispatchedHeroesGrowAndOnlyFreeOnesChangeEquipment) {
    for (const auto& [state, grows, dresses] :
         List<std::tuple<HeroState, bool, bool>>{{HeroState::Idle, true, true},
                                                 {HeroState::Dispatch, true, false},
                                                 {HeroState::Gangcitydef, true, false},
                                                 {HeroState::Captured, false, false},
                                                 {HeroState::JoinArmy, false, false}}) {
        // The hero is built from a record and is not in the roster, so the two checks answer from
        // his state alone.
        Hero hero(Share(wire::HeroInfoOne{.heroId = 1010, .level = 5, .state = state}));
        EXPECT_EQ(HeroTrainManager::CanHeroGrow(hero), grows) << static_cast<int>(state);
        EXPECT_EQ(HeroTrainManager::CanDress(hero), dresses) << static_cast<int>(state);
    }
}

TEST_F(HeroPushes, AStarRisesWhenTheBagHoldsItsStones) {
    Hero& hero = *Heroes().GetHeroById(1010);
    EXPECT_FALSE(hero.CanStar());
    // This fixture does not enter the ItemManager, so the test itself answers how many of an item
    // the bag holds: 10 of 4501, 10000 of 12 and none of anything else.
    facts::bagCount.Answer(Unowned([](int itemId) {
        return itemId == 4501 ? 10 : itemId == 12 ? 10000 : 0;
    }));
    EXPECT_TRUE(hero.CanStar());
    EXPECT_TRUE(hero.IsNew());
    EXPECT_TRUE(Heroes().HasHeroCanStar());
    // The bag's answer stays the same; the record with star 4 alone turns the result to no.
    hero.Set(Record(1010, 9, {}, 4));
    EXPECT_FALSE(hero.CanStar());
}

// Without an owned hero the power is a weighted sum of the row's attributes. With one, the row's
// sum is set aside for the CombatPower of his record, rounded down from 1234.9 to 1234.
TEST_F(HeroPushes, PowerIsTheServersForOwnedHeroesAndTheRowsOtherwise) {
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(1010);
    // 70*12 + 50*10 + 70*8 + 60*8 + 60*11
    EXPECT_EQ(HeroTrainManager::GetFight(row, nullptr), 3040);
    Ref<Hero> owned = Heroes().GetHeroById(1010);
    owned->Set(Record(1010, 9, {Prop(propKey::CombatPower, 1234.9F)}));
    EXPECT_EQ(HeroTrainManager::GetFight(row, owned.operator->()), 1234);
}

TEST_F(HeroPushes, TheLevelUpPopupComparesWithTheRecordFromBefore) {
    const auto record = [](int level, float strength, float power) {
        return Record(1008, level,
                      {Prop(propKey::Strength, strength), Prop(propKey::Intellect, 40),
                       Prop(propKey::CombatPower, power)});
    };
    // Known numbers have to be in the record before the level-up starts, because that record is
    // the one the popup compares with.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = record(20, 100, 5000)});
    // Keeps the hero's present record as the "before" side. It must come before the push that
    // raises the level, since that push replaces the record.
    Heroes().SetStartLvupHeroId(1008);
    Heroes().startLvupHeroLv = 20;
    // The hero is still at the starting level, so nothing is shown and the pending id stays for a
    // later try.
    EXPECT_FALSE(Heroes().TryShowHeroLvAttriPanale(1008));
    EXPECT_EQ(Heroes().startLvupHeroId(), 1008);

    Push(wire::SC_HeroInfoOne{.heroInfoOne = record(21, 97.5F, 5400)});
    const auto change = Heroes().TryShowHeroLvAttriPanale(1008);
    ASSERT_TRUE(change);
    // Strength falls from 100 to 97.5, a change of -2.5 that reads as -2. Rounding the two values
    // down first would give 97 - 100 = -3. A loss is written in its own colour.
    EXPECT_THAT(change->props[0].y,
                testing::AllOf(testing::HasSubstr("-2"), testing::HasSubstr("C3362F")));
    EXPECT_THAT(change->props[1].y, testing::HasSubstr("+0"));
    EXPECT_EQ(change->deltPower, 400);
    Pilot::Expect(R"(~"400")");
    // Showing the popup uses up the pending level-up: the id goes back to -1 and the kept record
    // is let go, so a second try has nothing to compare.
    EXPECT_EQ(Heroes().startLvupHeroId(), -1);
    EXPECT_FALSE(Heroes().startLvupHeroData);
}

// The popup closes itself sooner while the tutorial leads the lord on.
struct HeroesInTheTutorial : GameTest {
    HeroesInTheTutorial() { Enter<PlayerManager, HeroTrainManager, GuideManager>(); }
};

TEST_F(HeroesInTheTutorial, TheLevelUpPopupStaysLongerOnceItIsOver) {
    // The second milestone is one short of the end, the last value at which the tutorial still
    // counts as running.
    const struct {
        int milestone;
        float seconds;
    } cases[] = {{GuideMilestone::End, 3.5F}, {GuideMilestone::End - 1, 2.0F}};
    // The level carries over from one case to the next, 20 to 21 and then 21 to 22, so each round
    // starts from the level the roster already has.
    int level = 20;
    for (const auto& [milestone, seconds] : cases) {
        // Set before the popup opens, as the milestone decides how long it stays.
        Manager<GuideManager>().mustId = milestone;
        Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(1008, level)});
        Heroes().SetStartLvupHeroId(1008);
        Heroes().startLvupHeroLv = level;
        Push(wire::SC_HeroInfoOne{.heroInfoOne = Record(1008, ++level)});
        ASSERT_TRUE(Heroes().TryShowHeroLvAttriPanale(1008));
        // The window is looked for 0.3 seconds before its time and again 0.3 seconds after, so 3.5
        // must close between 3.2 and 3.8.
        Pilot::Wait(seconds - 0.3F);
        EXPECT_TRUE(UIManager::Instance().FindWindow<PowerWindow>()) << seconds;
        Pilot::Wait(0.6F);
        EXPECT_FALSE(UIManager::Instance().FindWindow<PowerWindow>()) << seconds;
    }
}

TEST_F(HeroPushes, AwakeningNeedsTheServersYes) {
    sandbox::Grant(Session(), {{4503, 20}});
    Settle();
    // The stones are in the bag by now, so the refusal is not for want of them.
    EXPECT_FALSE(Pilot::Await(Heroes().Send_CS_HeroGodStarUp(1008)));
    // Raises the level in the sandbox's own state without a push, so the yes that follows comes
    // from what the server knows and not from the client's record.
    Session().State<sandbox::Heroes>().Find(1003)->level = 45;
    EXPECT_TRUE(Pilot::Await(Heroes().Send_CS_HeroGodStarUp(1003)));
    // The yes alone is not enough; the roster's record must carry the new god star too.
    EXPECT_EQ(Heroes().GetHeroById(1003)->dynamicData()->godStar, 1);
}

TEST_F(HeroPushes, OnlySomeHeroTypesHaveNames) {
    EXPECT_TRUE(HeroTypeData::GetHeroType(2).HeroTypeName);
    // A type without a name still gives a usable entry with its own heroType, so the name has to
    // be checked before it is shown.
    EXPECT_FALSE(HeroTypeData::GetHeroType(3).HeroTypeName);
    EXPECT_EQ(HeroTypeData::GetHeroType(3).heroType, wire::HeroType::Warlock);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

using Traits = HeroPushes;

// Traits is a second name for HeroPushes, so these tests start with the same managers. Rows 101
// and 102 are two levels of the vanguard trait, and three vanguards satisfy both. Guan Yu alone
// does not reach a level of the iron wall, so no row of that trait appears.
TEST_F(Traits, AnArmyMakesEveryLevelActiveThatItHasHeroesFor) {
    // Guan Yu, Zhang Fei and Wei Yan are vanguards; Guan Yu is an iron wall as well.
    const List<HeroTraits::ActiveTrait> active = HeroTraits::GetTraitAndHeros({1003, 1004, 1008});
    List<int> rows =
        active.Select([](const HeroTraits::ActiveTrait& trait) { return trait.first->iD; });
    EXPECT_EQ(rows, List<int>({101, 102}));
    EXPECT_EQ(active[1].second, List<int>({1003, 1004, 1008}));

    const HeroTraits::Bonuses sum = HeroTraits::GetTraitPropsInArmy({1003, 1004, 1008});
    // Active levels add up and do not replace each other: 30 from row 101 and 60 from row 102 make
    // 90. The x part is a flat amount and the y part a rate in ten-thousandths, so 500 is written
    // as +5%.
    EXPECT_EQ(sum[6].x, 90);
    EXPECT_EQ(sum[6].y, 500);
    const List<Vec2<int, std::string>> texts = HeroTraits::GetTraitProps(active[1].first);
    ASSERT_EQ(texts.Count(), 2);
    EXPECT_THAT(texts[0].y, testing::HasSubstr("+60"));
    EXPECT_THAT(texts[1].y, testing::HasSubstr("+5%"));
    // Two vanguards reach the first level alone, hence a single line with +30.
    const List<std::string> lines = UIUtils::GetValidTeXinDescByArmyIDs({1003, 1004});
    ASSERT_EQ(lines.Count(), 1);
    // Read without its colours, the line keeps its parts apart.
    const std::string plain = Pattern(R"(<[^>]*>)").Replace(lines[0], "");
    EXPECT_EQ(plain, "Vanguard (2): Own Vanguard Attack+30 (Guan Yu, Zhang Fei)");
}

TEST_F(Traits, OnlyBondsWithoutAnOpponentCountForAnArmy) {
    // The sums come in the same form as those of the traits, flat amounts in x and rates in y,
    // each under its attribute's key.
    const HeroTraits::Bonuses bonds = HeroTraits::GetJibansInArmy({1003, 1004, 1008});
    EXPECT_EQ(bonds[6].x, 40);
    EXPECT_EQ(bonds[7].x, 20);
    EXPECT_EQ(bonds[19].y, 500);
    EXPECT_EQ(UIUtils::GetTeamBuffStr({1003, 1004}).first.Count(), 1);
}

// A team comes from the server, which may name a hero that no table knows: he holds no trait and
// no bond, and the others still count.
TEST_F(Traits, AHeroThatNoTableKnowsCountsForNothingInAnArmy) {
    // The unknown id stands second, so the heroes behind him show that the walk over the army goes
    // on past him.
    const List<int> army = {1003, 424242, 1004, 1008};
    EXPECT_EQ(HeroTraits::GetTraitAndHeros(army).Last().second, List<int>({1003, 1004, 1008}));
    EXPECT_EQ(HeroTraits::GetJibansInArmy(army)[6].x, 40);
    const auto [bonds, traits] = UIUtils::GetTeamBuffStr(army);
    EXPECT_EQ(bonds.Count(), 1);
    ASSERT_EQ(traits.Count(), 2);
    // Ending on Wei Yan's name shows that the unknown hero left no blank entry at the end of the
    // list.
    EXPECT_THAT(traits[1], testing::EndsWith("Wei Yan</color>)"));
    const Ref<HeroTeXinDefine> level = HeroTraits::GetTraitAndHeros(army).First().first;
    // With no known hero the brackets stay, but empty.
    EXPECT_THAT(HeroTraits::GetTraitDesWithHeroName(level, {424242}), testing::EndsWith("()"));
}

TEST_F(Traits, ARowThatDoesNotParseGivesNoBonuses) {
    TestLog::ExpectError("特性id=9的配置有问题");
    TestLog::ExpectError("Not a pair");
    // The buff "6" lacks the second half of a pair. Both the parser and the trait code report it,
    // and the caller gets an empty set instead of a half-read one.
    EXPECT_TRUE(
        HeroTraits::GetTraitPropsDic(Share(HeroTeXinDefine{.iD = 9, .buff = "6"})).IsEmpty());
}

TEST_F(Traits, SkillCostsComeInTheOrderWritten) {
    // A cost of nothing but white space counts as no cost and gives an empty list.
    EXPECT_TRUE(Hero::GetSkillUpCostList(Share(SkillConifgDefine{.lvCost = " \r"})).IsEmpty());
    // The same item listed twice stays as two entries, 5 and then 2; they are not merged into 7,
    // so a caller that wants the total has to add them.
    EXPECT_EQ(Hero::GetSkillUpCostList(Share(SkillConifgDefine{.lvCost = "4502:5,4502:2"})),
              List<IntPair>({{4502, 5}, {4502, 2}}));
    // Skill 30033 leads back to its base row, 30031.
    EXPECT_EQ(Hero2SigleSkill::GetBaseSkillBySkillId(30033)->id, 30031);
}

}  // namespace
}  // namespace r47
