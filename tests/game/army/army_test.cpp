/*
 * Tests the army side of the game: soldiers and teams as the server lists them, the formation
 * editor and its pool of free soldiers, the training camps, technologies, and the check that trims
 * an army to what the player has. Many tests push a message and read the managers' state right
 * after it; others send requests and wait for the answer. A second fixture adds the work queues
 * and follows research and training from start to end. Where a bonus or building level matters,
 * the test answers that question itself, so the numbers are fixed.
 */
#include "net/wire/army.h"

#include "devtools/drive/stage.h"
#include "game/army/army_check.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using wire::GroupInfo;

Ref<wire::SoldBean> Bean(int id, int count) {
    return Share(wire::SoldBean{.soldId = id, .soldNum = count});
}

// Without a soldier id and number, the group is a hero who leads nobody.
Ref<GroupInfo> Group(int pos, int heroId, int soldId = 0, int soldNum = 0) {
    return Share(GroupInfo{.pos = pos, .heroId = heroId, .soldId = soldId, .soldNum = soldNum});
}

Ref<wire::ArmyInfoOne> Team(int teamId, List<Ref<GroupInfo>> groups) {
    return Share(wire::ArmyInfoOne{.teamId = teamId, .armyInfo = groups});
}

// Keeps the order and does not merge, so a comparison checks the sequence of entries as well as
// their numbers.
List<IntPair> Counts(const List<Ref<Soldier>>& soldiers) {
    return soldiers.Select(
        [](const Ref<Soldier>& soldier) { return IntPair{soldier->soldierId, soldier->num}; });
}

struct Army : GameTest {
    Army() {
        Enter<PlayerManager, SoldierManager, HeroTrainManager, SoldierCampManager,
              ScienceManager>();
    }

    static SoldierManager& Soldiers() { return Manager<SoldierManager>(); }
    static ScienceManager& Research() { return Manager<ScienceManager>(); }
    // Dereferences the lookup without a check, so the id must belong to a hero the manager knows.
    static Hero& HeroOf(int id) { return *Manager<HeroTrainManager>().GetHeroById(id); }
};

TEST_F(Army, SoldiersAreListedAsSentAndMergedByKindOnRequest) {
    Push(wire::SC_SoldInfo{.soldInfo = {Bean(101, 5), Bean(101, 7), Bean(201, 3)},
                           .soldInjured = {Bean(101, 2)}});
    Push(wire::SC_ArmyInfo{.armyAll = {Team(1, {Group(1, 1003, 101, 10), Group(2, 1004)}),
                                       Team(2, {Group(1, 1005, 201, 4)})}});
    // Two entries of one kind stay apart here, just as they were sent.
    EXPECT_EQ(Counts(Soldiers().GetIdleSoldier()), List<IntPair>({{101, 5}, {101, 7}, {201, 3}}));
    // Hero 1004 leads no soldiers and so adds no entry.
    EXPECT_EQ(Counts(Soldiers().GetDeployedSoldier()), List<IntPair>({{101, 10}, {201, 4}}));
    // Deployed soldiers join the first idle entry of their kind: 5 + 10 = 15 and 3 + 4 = 7. The
    // second entry of 101 keeps its 7.
    EXPECT_EQ(Counts(Soldiers().GetAllFineSoldier()),
              List<IntPair>({{101, 15}, {101, 7}, {201, 7}}));
    // The two injured are added on top, again to the first entry: 15 + 2 = 17.
    EXPECT_EQ(Counts(Soldiers().GetAllSoldier()), List<IntPair>({{101, 17}, {101, 7}, {201, 7}}));

    // One team anew, and then a list that leaves the other out.
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Team(1, {Group(1, 1003, 101, 1)})});
    // The message for one team replaces that team's groups, 10 becoming 1, and leaves the other
    // team as it was.
    EXPECT_EQ(Counts(Soldiers().GetDeployedSoldier()), List<IntPair>({{101, 1}, {201, 4}}));
    Push(wire::SC_ArmyInfo{.armyAll = {Team(2, {Group(1, 1005, 201, 4)})}});
    EXPECT_EQ(Counts(Soldiers().GetDeployedSoldier()), List<IntPair>({{201, 4}}));
}

TEST_F(Army, SoldierKindsShowTheBadgeOfTheirArm) {
    // Types outside the known ones, here 0 and 5, fall back to the badge of type 1.
    EXPECT_EQ(Soldier::GetSoldierSpriteByType(0), Soldier::GetSoldierSpriteByType(1));
    EXPECT_EQ(Soldier::GetSoldierSpriteByType(5), Soldier::GetSoldierSpriteByType(1));
    EXPECT_NE(Soldier::GetSoldierSpriteByType(4), Soldier::GetSoldierSpriteByType(1));
    // The level needed is included: a camp of level 5 may train 102, one of level 4 may not.
    EXPECT_TRUE(Soldier::CanTraningCampLv(5, 102));
    EXPECT_FALSE(Soldier::CanTraningCampLv(4, 102));
    // An id without a table row still makes a usable object, with an empty cost list.
    EXPECT_TRUE(New<Soldier>(999, 1)->trainCost.IsEmpty());
}

// An id that a message carries and no table knows is said once, where the message comes in,
// however often what holds it is read afterwards.
TEST_F(Army, AnIdThatNoTableKnowsIsSaidOnceWhenItComes) {
    const struct {
        std::function<void()> push;
        std::string error;
    } cases[] = {
        {[] {
             Push(wire::SC_HeroInfoOne{
                 .heroInfoOne = Share(wire::HeroInfoOne{
                     .heroId = 1001, .skills = {Share(wire::HeroSkill{.skillId = 777})}})});
         },
         "a skill that no table knows: 777"},
        {[] { Push(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 999})}}); },
         "a soldier that no table knows: 999"},
        {[] {
             Push(wire::SC_LearnScienceResult{
                 .scienceData = Share(wire::ScienceData{.scienceId = 4242, .level = 2})});
         },
         "a technology that no table knows: 4242"},
    };
    for (const auto& [push, error] : cases) {
        TestLog::ExpectError(error);
        // Counted just before the push and compared by difference, so lines that were logged
        // earlier do not matter.
        const int errors = TestLog::Lines(LogLevel::Error).Count();
        const int warnings = TestLog::Lines(LogLevel::Warning).Count();
        push();
        // These calls read back what the message left behind. The unknown id is met again here,
        // and must not be logged a second time.
        Soldiers().GetIdleSoldier();
        Soldiers().GetAllFineSoldier();
        HeroOf(1001).CanUpgradeSkill();
        EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), errors + 1) << error;
        EXPECT_EQ(TestLog::Lines(LogLevel::Warning).Count(), warnings) << error;
    }
}

TEST_F(Army, EditsMoveSoldiersThroughThePoolAndAResetUndoesThem) {
    const Ref<SoldierPool> pool = New<SoldierPool>();
    pool->Add(New<Soldier>(101, 100));
    // The 20 soldiers of the team are not part of the pool's 100; the pool holds the free ones.
    ArmyFormation team(Team(1, {Group(1, 1003, 101, 20)}), pool);
    team.Add(HeroOf(1004), 2);
    team.OpenUnitEdit(HeroOf(1004));
    // The pool has no 102 to give, so it records the 30 taken as -30 instead of refusing the edit.
    team.Edit(HeroOf(1004), 102, 30);
    const Ref<GroupInfo> zhaoYun = team.OpenUnitEdit(HeroOf(1003));
    EXPECT_EQ(zhaoYun->soldNum, 20);
    // Opened and closed without an edit, which must leave the pool as it was.
    team.CloseUnitEdit(HeroOf(1003));
    EXPECT_EQ(Counts(*pool), List<IntPair>({{101, 100}, {102, -30}}));
    EXPECT_TRUE(team.CheckFormationChange());

    // Taking the hero off position 1 frees his 20 soldiers: 100 + 20 = 120.
    team.Remove(1);
    EXPECT_EQ(Counts(*pool), List<IntPair>({{101, 120}, {102, -30}}));
    team.Reset();
    // The edited copy gives back what it took; the base state's soldiers were never in the pool.
    EXPECT_EQ(Counts(*pool), List<IntPair>({{101, 100}}));
    EXPECT_FALSE(team.CheckFormationChange());
    // Hero 1004, added during the edit, is gone as well, so the team is back to its single group.
    EXPECT_EQ(team.GetTeamData()->armyInfo.Count(), 1);
}

TEST_F(Army, AFormationComparesGroupsInAnyOrderAndTruncatesEachGroupsPower) {
    ArmyFormation team(Team(1, {Group(1, 1003, 102, 3), Group(2, 1004, 102, 3)}));
    // The order in the list carries no meaning; a group's position does, as the switch below
    // shows.
    team.curData->armyInfo.Reverse();
    EXPECT_FALSE(team.CheckFormationChange());
    team.Switch(1, 1);
    EXPECT_FALSE(team.CheckFormationChange());
    // Both groups lead three of the same soldier, so what differs after the switch is which hero
    // stands where, and that counts as a change.
    team.Switch(1, 2);
    EXPECT_TRUE(team.CheckFormationChange());

    // Veteran blades have power 3.5: each group of three adds 10, not 10.5.
    const int heroes = HeroOf(1003).GetCurrAttrVal(wire::propKey::CombatPower) +
                       HeroOf(1004).GetCurrAttrVal(wire::propKey::CombatPower);
    EXPECT_EQ(team.ActualPower(), std::to_string(20 + heroes));
    EXPECT_EQ(team.SpaceSize(), 18);
    EXPECT_TRUE(team.CheckIsReady());

    // A team without groups is a valid object: it has a power of 0 and a name of its own, but
    // cannot be saved.
    ArmyFormation empty(Team(2, {}));
    EXPECT_EQ(empty.ActualPower(), "0");
    EXPECT_TRUE(empty.CheckIsNull());
    EXPECT_FALSE(empty.CheckIsSave());
    EXPECT_EQ(empty.GetTeamName(), "Empty army");
}

TEST_F(Army, ThePoolDropsAnEntryThatReachesZero) {
    SoldierPool pool;
    // Taking from an empty pool creates a negative entry, which a later return can cancel out.
    ArmyFormationExtend::ChangeSoldierCount(pool, 101, -100);
    // Soldier id 0 stands for no soldier and leaves the pool unchanged.
    ArmyFormationExtend::ChangeSoldierCount(pool, 0, 5);
    EXPECT_EQ(Counts(pool), List<IntPair>({{101, -100}}));
    // -100 + 100 = 0, and the entry is removed instead of staying with a count of zero.
    ArmyFormationExtend::ChangeSoldierCount(pool, 101, 100);
    EXPECT_TRUE(pool.IsEmpty());
}

TEST_F(Army, CampsComeFromTheServerAndFallIdleWhenTheirTimeRunsOut) {
    SoldierCampManager& camps = Manager<SoldierCampManager>();
    EXPECT_EQ(camps.SoldierCampDic.Count(), 4);
    // The end of a training is a moment in milliseconds on the game server's clock, so the test
    // has to build it from that same clock.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    Push(wire::SC_AllTrainCampInfo{
        .trainDatas = {Share(wire::TrainingCampData{
            .position = 103, .produce = 50, .soldId = 101, .needTime = now + 1999})}});
    // The message names one camp, and the other three stay.
    EXPECT_EQ(camps.SoldierCampDic.Count(), 4);
    const Ref<SoldierCamp> camp = camps.GetSoldierCamp(103);
    // The remaining time is cut to whole seconds: a little under 1999 ms gives 1, not 2.
    EXPECT_EQ(camp->TrainingTime(), 1);
    EXPECT_EQ(camp->currProductSoldier->soldierId, 101);
    // The camp at work is returned both for kind 0 and for its own kind, 1.
    EXPECT_EQ(camps.GetTrainingAndMaxLvCamp(0), camp);
    EXPECT_EQ(camps.GetTrainingAndMaxLvCamp(1), camp);
    // Two seconds cover the 1999 ms. No message arrives to end the batch; the camp turns idle as
    // the time passes.
    Pilot::Wait(2);
    EXPECT_FALSE(camp->isTraining());
    EXPECT_EQ(camps.maxLevelTypeSoldierDic[3], 303);
    EXPECT_FALSE(camps.SoldierIsPromoted(303));
}

TEST_F(Army, ATrainingResultIsToldAndWaitsForTheMainCity) {
    SoldierCampManager& camps = Manager<SoldierCampManager>();
    // Counts the announcements, one for each result, with or without a building in it.
    int heard = 0;
    camps.OnTrainingResult.Add(Unowned([&] { ++heard; }));
    Push(wire::SC_TrainingResult{.trainData = Share(wire::TrainingCampData{.position = 104}),
                                 .buildingData = Share(wire::BuildingData{.id = 104})});
    EXPECT_TRUE(camps.needShow);
    EXPECT_EQ(heard, 1);

    // One without its building still brings the camp's training.
    Push(wire::SC_TrainingResult{
        .trainData = Share(wire::TrainingCampData{.position = 104, .soldId = 102})});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(camps.GetSoldierCamp(104)->trainingCampData->soldId, 102);
}

TEST_F(Army, TrainingLimitsAddTheBonusesAndResourcesCapTheCount) {
    EXPECT_EQ(SoldierCamp::TrainLimit(1, 4), 150);
    // Answers one bonus type and gives nothing for the others, so no other bonus can enter the
    // sum.
    facts::buff.Answer(Unowned([](int type) -> std::optional<facts::Buff> {
        return type == 232 ? std::optional(facts::Buff{.valuePer = 1000}) : std::nullopt;
    }));
    // A value of 1000 is ten percent: 150 + 150 * 1000 / 10000 = 165.
    EXPECT_EQ(SoldierCamp::TrainLimit(1, 4), 165);

    // A recruit blade costs 20 food and 10 wood.
    const Ref<Soldier> recruit = New<Soldier>(101, 0);
    const int food = Manager<PlayerManager>().ResourceDataDic[wire::ItemResType::Food]->Num();
    // Spends down to exactly 140 food, which makes food the resource that limits the count.
    ASSERT_TRUE(sandbox::Spend(Session(), {{13, food - 140}}));
    // The spending happens on the server, and the player's resources here are up to date after the
    // Settle.
    Settle();
    // 140 / 20 = 7 recruits.
    EXPECT_EQ(SoldierCamp::UseResoureCurrMaxProductNum(recruit, 4), 7);
    // A zero second argument or a missing soldier gives 0 and not an error.
    EXPECT_EQ(SoldierCamp::UseResoureCurrMaxProductNum(recruit, 0), 0);
    EXPECT_EQ(SoldierCamp::UseResoureCurrMaxProductNum(nullptr, 4), 0);
}

// An eighth off the 20 food of a recruit blade: each count's price is rounded up as a whole.
TEST_F(Army, ACheaperTrainingRoundsTheWholePriceUp) {
    facts::buff.Answer(Unowned([](int type) -> std::optional<facts::Buff> {
        // 1250 of 10000 is the eighth taken off, which makes one recruit cost 17.5 food.
        return type == 218 ? std::optional(facts::Buff{.valuePer = 1250}) : std::nullopt;
    }));
    const Ref<Soldier> recruit = New<Soldier>(101, 0);
    const auto food = [] {
        return Manager<PlayerManager>().ResourceDataDic[wire::ItemResType::Food]->Num();
    };
    // Seven recruits cost 7 * 17.5 = 122.5, rounded up to 123, so 123 food is enough and 122 pays
    // for six. Rounding the price of one up to 18 would ask 126 for seven. The larger amount comes
    // first because spending can only lower the stock.
    for (const auto& [held, count] : List<IntPair>{{123, 7}, {122, 6}}) {
        ASSERT_TRUE(sandbox::Spend(Session(), {{13, static_cast<int>(food() - held)}}));
        Settle();
        EXPECT_EQ(SoldierCamp::UseResoureCurrMaxProductNum(recruit, 4), count) << held;
    }
}

// Among idle camps of one level, the one on the land of the kind asked for.
TEST_F(Army, AKindOfSoldierOpensTheIdleCampOnItsOwnLand) {
    SoldierCampManager& camps = Manager<SoldierCampManager>();
    List<Ref<wire::TrainingCampData>> idle;
    // The camps carry no soldier and no end time, so all four are idle and the land alone can
    // decide between them.
    for (const int land : {102, 103, 104, 105}) {
        idle.Add(Share(wire::TrainingCampData{.position = land}));
    }
    Push(wire::SC_AllTrainCampInfo{.trainDatas = idle});
    // Kind 4 belongs to the first camp in the list and the others follow one place later, so
    // simply taking the first idle camp would fail for three of the four kinds.
    for (const auto& [kind, land] : List<IntPair>{{1, 103}, {2, 104}, {3, 105}, {4, 102}}) {
        const Ref<SoldierCamp> camp = camps.GetTrainingAndMaxLvCamp(kind);
        ASSERT_TRUE(camp) << kind;
        EXPECT_EQ(camp->LandId(), land) << kind;
    }
}

TEST_F(Army, TechnologiesOpenByTheirPreconditions) {
    // 1004 needs 1002 or 1003 at level 1; 1005 needs 1004.
    ScienceManager& research = Research();
    EXPECT_TRUE(research.GetActivity(1004));
    EXPECT_FALSE(research.GetActivity(1005));
    // With both technologies at level 0 neither precondition is met, and 1004 closes again.
    Push(wire::SC_CollegeInfo{
        .scienceData = {Share(wire::ScienceData{.scienceId = 1002, .level = 0}),
                        Share(wire::ScienceData{.scienceId = 1003, .level = 0})}});
    EXPECT_FALSE(research.GetActivity(1004));
    // One of the two is enough: 1003 rises to level 1 while 1002 is left out of the message.
    Push(wire::SC_CollegeInfo{
        .scienceData = {Share(wire::ScienceData{.scienceId = 1003, .level = 1})}});
    EXPECT_TRUE(research.GetActivity(1004));
    Push(wire::SC_CollegeInfo{
        .scienceData = {Share(wire::ScienceData{.scienceId = 3001, .level = 3})}});
    EXPECT_FALSE(research.GetActivity(3001));
    // The messages above named one or two technologies each, and the full set is still there: a
    // message updates entries and does not replace the collection.
    EXPECT_EQ(research.datas.Count(), 15);
    EXPECT_EQ(research.maxWidth[1], 6);
}

TEST_F(Army, RequirementsListWhatIsMissingFirst) {
    ScienceManager& research = Research();
    // A level of 20 meets the building requirement, which leaves the precondition, 1004, as the
    // one thing missing. It leads the list, and the met rows follow it.
    facts::buildingLevel.Answer(Unowned([](int) -> std::optional<int> { return 20; }));
    const Ref<ScienceBlockData> node = research.GetDataById(1005);
    const List<ScienceScrollItemData> rows =
        research.GetItemDatas(node, ScienceManager::GetScienceLevelDefine(1005, 1));
    using Type = ScienceScrollItemData::Type;
    const List<std::pair<Type, bool>> kinds = rows.Select(
        [](const ScienceScrollItemData& row) { return std::pair(row.type, row.complete); });
    EXPECT_EQ(kinds, (List<std::pair<Type, bool>>{{Type::PreCondition, false},
                                                  {Type::Resource, true},
                                                  {Type::Resource, true},
                                                  {Type::Resource, true},
                                                  {Type::BuildLevel, true}}));
}

TEST_F(Army, ASpeedUpThatFinishesAResearchRaisesItsLevelOnce) {
    ScienceManager& research = Research();
    int told = 0;
    research.OnScienceSpeedUpChange.Add(Unowned([&] { ++told; }));
    ASSERT_TRUE(Pilot::Await(research.LearnScienceAsync(1004, ScienceManager::Research)));
    const Ref<ScienceBlockData> node = research.GetDataById(1004);
    EXPECT_TRUE(node->learning);
    EXPECT_EQ(research.learningData(), node);
    EXPECT_GT(node->needTime(), 0);

    // With zeros for the other arguments, the call completes the research at once.
    EXPECT_TRUE(Pilot::Await(research.ScienceSpeedUp(1004, 0, 0, 0)));
    EXPECT_EQ(node->level(), 1);
    EXPECT_EQ(told, 1);
    // The next level needs 1002 or 1003 at level 2.
    EXPECT_FALSE(research.GetActivity(node));
    EXPECT_FALSE(node->learning);
    // Nothing is being learned any more, so the same call is refused and cannot raise the level
    // twice.
    EXPECT_FALSE(Pilot::Await(research.ScienceSpeedUp(1004, 0, 0, 0)));
}

// A speed-up that the server pushes is taken only with the result 2 for a technology. One that no
// table knows is refused before anything changes, with one line in the log.
TEST_F(Army, APushedSpeedUpMovesTheEndOfAKnownResearchAndOneOfAnUnknownIsRefused) {
    ScienceManager& research = Research();
    ASSERT_TRUE(Pilot::Await(research.LearnScienceAsync(1004, ScienceManager::Research)));
    const Ref<ScienceBlockData> node = research.GetDataById(1004);
    int told = 0;
    research.OnScienceSpeedUpChange.Add(Unowned([&] { ++told; }));
    const std::int64_t started = node->levelUpTime;
    const std::int64_t sooner = UIUtils::ClientTimeMillisecond() + 10'000;
    // Besides the push, a step holds what must be true after it. The steps share one technology
    // and one counter, so the expected values add up from step to step.
    struct Step {
        wire::SC_ScienceSpeedup push;
        std::int64_t end;
        int level;
        int told;
    };
    // The first three change nothing: the wrong result, no technology named, and an unknown one.
    // The fourth moves the end forward and is announced. The fifth sets the end to 0, which
    // finishes the research and raises the level to 1.
    const Step steps[] = {
        {{.result = 0, .needTime = sooner, .scienceId = 1004}, started, 0, 0},
        {{.result = 2, .needTime = sooner}, started, 0, 0},
        {{.result = 2, .needTime = sooner, .scienceId = 167436}, started, 0, 0},
        {{.result = 2, .needTime = sooner, .scienceId = 1004}, sooner, 0, 1},
        {{.result = 2, .needTime = 0, .scienceId = 1004}, 0, 1, 2},
    };
    TestLog::ExpectError("The server sent a technology that no table knows: 167436");
    for (const Step& step : steps) {
        SCOPED_TRACE(AnyMessage(Share(step.push)).ToString());
        Push(step.push);
        EXPECT_EQ(node->levelUpTime, step.end);
        EXPECT_EQ(node->level(), step.level);
        EXPECT_EQ(told, step.told);
    }
    // The step that names no technology is passed over silently; the one line comes from the
    // unknown id.
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

TEST_F(Army, ARepeatedResearchResultIsNotShownTwice) {
    ScienceManager& research = Research();
    const wire::SC_LearnScienceResult result{
        .scienceData = Share(wire::ScienceData{.scienceId = 2001, .level = 2})};
    Push(result);
    EXPECT_TRUE(research.needShow);
    // The same level again is no news: the flag set by the first push is cleared, and the level
    // stays at 2.
    Push(result);
    EXPECT_FALSE(research.needShow);
    EXPECT_EQ(research.GetDataById(2001)->level(), 2);
}

// The server's work slots carry a research and a training batch from their start to their end,
// whichever way they end.
struct ArmyWork : GameTest {
    ArmyWork() {
        Enter<PlayerManager, SoldierManager, SoldierCampManager, ScienceManager,
              FuncQueueManager>();
    }

    // The work in the slot of that kind, or null while it is idle.
    static Ref<wire::Queue> Work(wire::QueueType kind) {
        const List<Ref<FunctionQueue>> slots =
            Manager<FuncQueueManager>().GetQueuesByType(static_cast<int>(kind));
        // Takes the first slot in use, so a test that reads it should have no more than one piece
        // of work of that kind under way.
        const Ref<FunctionQueue> busy = slots.Find(
            [](const Ref<FunctionQueue>& slot) { return FuncQueueManager::IsUseing(slot); });
        return busy ? busy->data : nullptr;
    }
};

TEST_F(ArmyWork, AResearchHoldsTheResearchSlotUntilItEndsIsSpedUpOrCalledOff) {
    ScienceManager& research = Manager<ScienceManager>();
    constexpr int HorseBreeding = 1004;
    constexpr int Farming = 1001;
    // The order matters. Cancelling leaves 1004 at its level, so the second round can research it
    // again; once that has ended, its next level needs more than is there, and the speed-up uses
    // another technology.
    for (const auto& [ending, id] : List<std::pair<std::string, int>>{
             {"cancel", HorseBreeding}, {"its time", HorseBreeding}, {"speed-up", Farming}}) {
        const Ref<ScienceBlockData> node = research.GetDataById(id);
        const int level = node->level();
        ASSERT_TRUE(Pilot::Await(research.LearnScienceAsync(id, ScienceManager::Research)))
            << ending;
        Settle();
        const Ref<wire::Queue> work = Work(wire::QueueType::QtScience);
        ASSERT_TRUE(work) << ending;
        EXPECT_EQ(work->state, wire::QueueState::QsLearn);
        EXPECT_EQ(work->typeId, id);
        EXPECT_GT(work->totalTime, 0);
        // What is left equals the whole time, give or take a second, so the bar starts empty.
        EXPECT_NEAR(work->totalTime, node->needTime(), 1) << "the progress starts at nothing";
        if (ending == "cancel") {
            ASSERT_TRUE(Pilot::Await(research.LearnScienceAsync(id, ScienceManager::Cancel)));
        } else if (ending == "speed-up") {
            ASSERT_TRUE(Pilot::Await(research.ScienceSpeedUp(id, 0, 0, 0)));
        } else {
            // Stops about two seconds before the end to see the slot still busy; the three seconds
            // after that carry it past the end.
            Pilot::Wait(static_cast<float>(work->totalTime) - 2);
            EXPECT_TRUE(Work(wire::QueueType::QtScience)) << "still under way";
            Pilot::Wait(3);
        }
        Settle();
        EXPECT_FALSE(Work(wire::QueueType::QtScience)) << ending;
        EXPECT_FALSE(node->learning) << ending;
        EXPECT_EQ(node->level(), ending == "cancel" ? level : level + 1) << ending;
    }
}

TEST_F(ArmyWork, ATrainingBatchHoldsTheTrainingSlotUntilItEndsIsSpedUpOrCalledOff) {
    constexpr int BladeCamp = 103;
    constexpr int Blades = 102;
    const auto idle = [] {
        int count = 0;
        // Sums over the entries, because the idle list may hold one kind more than once.
        for (const Ref<Soldier>& soldier : Manager<SoldierManager>().GetIdleSoldier()) {
            count += soldier->soldierId == Blades ? soldier->num : 0;
        }
        return count;
    };
    for (const std::string ending : {"cancel", "speed-up", "its time"}) {
        const int before = idle();
        // The last argument is 0 for a batch that takes time and 1, further down, for soldiers
        // bought at once.
        const Ref<wire::SC_Training> started =
            Pilot::Await(SoldierCampManager::Train(BladeCamp, Blades, 10, 0));
        ASSERT_TRUE(started && started->result > 0) << ending;
        Settle();
        const Ref<wire::Queue> work = Work(wire::QueueType::QtTrain);
        ASSERT_TRUE(work) << ending;
        EXPECT_EQ(work->state, wire::QueueState::QsTrain);
        EXPECT_EQ(work->typeId, BladeCamp);
        // The slot's time is the end of the batch in milliseconds, the same value the camp was
        // given, while totalTime is a length in seconds.
        EXPECT_EQ(work->time, started->trainData->needTime);
        EXPECT_NEAR(work->totalTime,
                    (started->trainData->needTime - UIUtils::ClientTimeMillisecond()) / 1000, 1);
        // Soldiers bought at once leave the batch under way.
        const Ref<wire::SC_Training> bought =
            Pilot::Await(SoldierCampManager::Train(BladeCamp, Blades, 5, 1));
        ASSERT_TRUE(bought && bought->result > 0);
        // The purchase returns the end time of the running batch unchanged.
        EXPECT_EQ(bought->trainData->needTime, started->trainData->needTime) << ending;
        Settle();
        EXPECT_TRUE(Work(wire::QueueType::QtTrain)) << ending;
        if (ending == "cancel") {
            ASSERT_TRUE(Pilot::Await(SoldierCampManager::CancelTraining(BladeCamp, Blades)));
        } else if (ending == "speed-up") {
            ASSERT_TRUE(Pilot::Await(SoldierCampManager::SpeedUpTraining(BladeCamp, 0, 0)));
        } else {
            Pilot::Wait(static_cast<float>(work->totalTime) - 2);
            EXPECT_TRUE(Work(wire::QueueType::QtTrain)) << "still under way";
            Pilot::Wait(3);
        }
        Settle();
        EXPECT_FALSE(Work(wire::QueueType::QtTrain)) << ending;
        // The 5 bought stay in any case. The batch adds its 10 unless it was cancelled, which
        // makes 15.
        EXPECT_EQ(idle(), before + (ending == "cancel" ? 5 : 15)) << ending;
    }
}

// A speed-up item takes its five minutes off a batch, which goes on in its slot until the items
// cover what is left; an item that hastens nothing is refused.
TEST_F(ArmyWork, HasteItemsTakeTheirTimeOffATrainingBatchUntilItEnds) {
    constexpr int BladeCamp = 103;
    constexpr int Blades = 102;
    constexpr int FiveMinutes = 2101;
    constexpr int Jade = 4202;
    const Ref<wire::SC_Training> started =
        Pilot::Await(SoldierCampManager::Train(BladeCamp, Blades, 50, 0));
    ASSERT_TRUE(started && started->result > 0);
    const std::int64_t end = started->trainData->needTime;
    // The batch must outlast one item of 300 seconds, so that it goes on after the first, and end
    // within three, since 300 + 600 = 900. Other training times would make the steps below mean
    // something else.
    ASSERT_GT(started->trainData->trainTime, 300) << "longer than one item's time";
    ASSERT_LT(started->trainData->trainTime, 900) << "shorter than three items' time";
    const Ref<wire::SC_TrainingSpeedUp> refused =
        Pilot::Await(SoldierCampManager::SpeedUpTraining(BladeCamp, Jade, 1));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->retCode, 0);

    const Ref<wire::SC_TrainingSpeedUp> once =
        Pilot::Await(SoldierCampManager::SpeedUpTraining(BladeCamp, FiveMinutes, 1));
    ASSERT_TRUE(once && once->retCode > 0);
    // Five minutes in milliseconds; the answer here and the work slot below must agree on the new
    // end.
    EXPECT_EQ(once->upgradeTime, end - 300'000);
    Settle();
    const Ref<wire::Queue> work = Work(wire::QueueType::QtTrain);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->time, end - 300'000);

    // Two items are used in one call, and together they cover the rest of the batch, which ends
    // it.
    const Ref<wire::SC_TrainingSpeedUp> twice =
        Pilot::Await(SoldierCampManager::SpeedUpTraining(BladeCamp, FiveMinutes, 2));
    ASSERT_TRUE(twice && twice->retCode > 0);
    Settle();
    EXPECT_FALSE(Work(wire::QueueType::QtTrain));
    EXPECT_FALSE(Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp)->isTraining());
}

TEST_F(Army, ACheckedArmyKeepsOwnedHeroesAndOnlyTheSoldiersStillFree) {
    const int troops = HeroOf(1003).GetCurrAttrVal(wire::propKey::Troops);
    // Hero 1004 must be able to lead more than the five that will be left, or his own limit and
    // not the supply would decide his number.
    ASSERT_GT(HeroOf(1004).GetCurrAttrVal(wire::propKey::Troops), 5);
    // Ten blades serve in another team and count as the player's own; the injured do not.
    Push(wire::SC_SoldInfo{.soldInfo = {Bean(101, troops - 5)}, .soldInjured = {Bean(101, 40)}});
    // The player's own blades are now (troops - 5) + 10 = troops + 5. The first hero takes troops
    // of them, which leaves 5.
    Push(wire::SC_ArmyInfo{.armyAll = {Team(2, {Group(1, 1006, 101, 10)})}});
    // One group for each case: too many soldiers for the hero, a hero the player does not have,
    // more than are left, an unknown soldier, and a kind with none free.
    const Ref<wire::ArmyInfoOne> army =
        Team(1, {Group(1, 1003, 101, troops + 100), Group(2, 9999, 101, 5),
                 Group(3, 1004, 101, 100), Group(4, 1005, 777, 30), Group(5, 1007, 201, 8)});

    TestLog::ExpectError("Unknown soldier in an army group, now 101");
    // The same object comes back: the army is corrected in place, so a caller that needs the
    // original numbers must copy them first.
    EXPECT_EQ(UIUtils::CheckArmy(army), army);
    const List<IntPair> groups = army->armyInfo.Select(
        [](const Ref<GroupInfo>& group) { return IntPair{group->heroId, group->soldNum}; });
    // The first takes what its hero can lead, the next the five left; the unknown soldier resets
    // to the first row with none, and no spearmen are free.
    EXPECT_EQ(groups, List<IntPair>({{1003, troops}, {1004, 5}, {1005, 0}, {1007, 0}}));
    EXPECT_EQ(army->armyInfo[2]->soldId, 101);
    // The group of hero 9999 is dropped, and the ones behind it move up in the list but keep their
    // positions: the second entry still stands at 3.
    EXPECT_EQ(army->armyInfo[1]->pos, 3);
}

using SoldierPromotions = GameTest;

TEST_F(SoldierPromotions, ASoldierIsPromotedAsTheTrainingCampsSayAndNeverWithoutThem) {
    Enter<BuildingManager, SoldierCampManager>();
    const SoldierCampManager& camps = Manager<SoldierCampManager>();
    for (const auto& [soldierId, promoted] :
         List<std::pair<int, bool>>{{101, true}, {102, false}, {103, false}}) {
        EXPECT_EQ(camps.SoldierIsPromoted(soldierId), promoted) << soldierId;
        // The soldier's own answer must match the manager's, since both are asked for the same
        // ids.
        EXPECT_EQ(New<Soldier>(soldierId, 10)->CanPromoted(), promoted) << soldierId;
    }
    // Entered again without the camps. With no manager to ask, 101, which could be promoted a
    // moment ago, answers false instead of failing.
    Enter<BuildingManager>();
    EXPECT_FALSE(New<Soldier>(101, 10)->CanPromoted());
}

}  // namespace
}  // namespace r47
