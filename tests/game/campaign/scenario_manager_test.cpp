// The scenarios' manager and its mirror: which reloads are taken, what a whole state keeps and
// replaces, what the map and the HUD are told of single changes, the queries on the lord's armies,
// and the requests with the stand-in's answers.
#include "config/parse_excel_string_tool.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/time.h"
#include "game/battle/view/battle_pushes.h"
#include "game/campaign/scenario_battle_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/battle.h"
#include "net/wire/common.h"
#include "sandbox/features/campaign/campaign.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

ScenarioBattleManager& Scenario() { return Manager<ScenarioBattleManager>(); }
PlotFightClientData& Mirror() { return Scenario().fightData(); }

Ref<wire::PlotFightArmyInfo> Army(int npcId, int index, int cityId, int state = 0,
                                  bool copy = false) {
    return Share(wire::PlotFightArmyInfo{
        .state = state, .npcId = npcId, .cityId = cityId, .armyIndex = index, .copy = copy});
}

Ref<wire::PlotFightCityInfo> City(int cityId, int group) {
    return Share(wire::PlotFightCityInfo{.cityId = cityId, .group = group});
}

struct ScenarioManager : GameTest {
    ScenarioManager() { Enter<ScenarioBattleManager>(); }

    // A scenario of the lord's side 1 with his armies 1 and 2 in city 11, and side 7's army 1.
    static void Start() {
        Push(wire::SC_PlotFightStart{
            .citys = {City(11, 1), City(12, 2)},
            .events = {Share(wire::PlotFightEventInfo{.eventId = 20402, .cityId = 12})},
            .army = {Army(1, 1, 11), Army(1, 2, 11), Army(7, 1, 12)},
            .id = 1,
            .level = 2,
            .playerNpcId = 1,
            .playerGroup = 1});
    }
};

// Handed to the handlers at once, not over the connection, whose delivery takes a frame: an end
// at the very millisecond of the check would be past already by then.
TEST_F(ScenarioManager, AReloadIsTakenToStartAfreshOrToContinueOnlyBeforeItsEnd) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    for (const auto& [state, endTime, taken] :
         List<std::tuple<int, std::int64_t, bool>>{{0, now - 60'000, true},
                                                   {1, now + 60'000, true},
                                                   {1, now + 1, true},
                                                   {1, now, false},
                                                   {1, now - 1, false},
                                                   {2, now + 60'000, false}}) {
        Mirror().ReSet();
        if (!taken) {
            TestLog::ExpectError("OnSC_PlotFightReload 数据无效，时间不对");
        }
        ServerConnector::MsgDispatcher().onSC_PlotFightReload.Invoke(
            Share(wire::SC_PlotFightReload{.army = {Army(1, 1, 11)},
                                           .endTime = endTime,
                                           .id = 2,
                                           .level = 1,
                                           .playerNpcId = 1,
                                           .state = state}));
        ASSERT_EQ(UIUtils::ClientTimeMillisecond(), now);
        EXPECT_EQ(Scenario().ReLoad, taken) << state << " " << endTime - now;
        EXPECT_EQ(Mirror().ArmyListSelf().Count(), taken ? 1 : 0) << state;
        if (taken) {
            EXPECT_EQ(Scenario().reloadState, state);
            EXPECT_EQ(Mirror().EndTime, endTime);
            EXPECT_EQ(Mirror().define->id, 201);
        }
    }
}

TEST_F(ScenarioManager, AWholeStateReplacesTheArmiesAndKeepsTheCitiesAndEventsItDoesNotName) {
    Start();
    EXPECT_EQ(Mirror().define->id, 102);
    EXPECT_EQ(Mirror().EndTime, 0);
    Push(wire::SC_PlotFightStart{
        .citys = {City(13, 3)}, .army = {Army(1, 5, 13)}, .id = 2, .level = 3, .playerNpcId = 1});
    EXPECT_EQ(Mirror().CityInfos.Keys(), (List<int>{11, 12, 13}));
    EXPECT_TRUE(Mirror().EventInfos.ContainsKey(20402));
    EXPECT_EQ(Mirror().AllArmies().Count(), 1);
    EXPECT_EQ(Mirror().define->id, 203);
    // A scenario at a difficulty that no row has is held without one.
    TestLog::ExpectError("配置数据为空");
    Push(wire::SC_PlotFightStart{.id = 2, .level = 6, .playerNpcId = 1});
    EXPECT_FALSE(Mirror().define);
    EXPECT_EQ(Mirror().DifficultIcon(), "juben_jiandan");
}

TEST_F(ScenarioManager, TheMapHearsOfACityChangingCampBeforeItIsStoredAndOfEveryCityAfter) {
    Start();
    List<std::string> told;
    Scenario().onCityOccupy.Add(Unowned([&](const Ref<wire::PlotFightCityInfo>& info) {
        told.Add(Format("occupy {0} held by {1}", info->cityId,
                        Mirror().CityInfos.GetOr(info->cityId)->group));
    }));
    Scenario().onCityChanged.Add(Unowned([&](const Ref<wire::PlotFightCityInfo>& info) {
        told.Add(Format("changed {0} held by {1}", info->cityId,
                        Mirror().CityInfos.GetOr(info->cityId)->group));
    }));
    Push(wire::SC_PlotFightCityInfoOne{.info = City(14, 2)});
    Push(wire::SC_PlotFightCityInfoOne{.info = City(12, 2)});
    Push(wire::SC_PlotFightCityInfoOne{.info = City(12, 1)});
    EXPECT_EQ(told, (List<std::string>{"changed 14 held by 2", "changed 12 held by 2",
                                       "occupy 12 held by 2", "changed 12 held by 1"}));
}

TEST_F(ScenarioManager, AnEventThatEndsLeavesTheMirrorAndTheMapIsToldEvenOfOneNotHeld) {
    Start();
    List<int> added;
    List<int> removed;
    Scenario().onEventAdded.Add(
        Unowned([&](const Ref<wire::PlotFightEventInfo>& info) { added.Add(info->eventId); }));
    Scenario().onEventRemoved.Add(
        Unowned([&](const Ref<wire::PlotFightEventInfo>& info) { removed.Add(info->eventId); }));
    Push(wire::SC_PlotFightEventOne{
        .info = Share(wire::PlotFightEventInfo{.eventId = 20402, .cityId = 12, .state = 1})});
    Push(wire::SC_PlotFightEventOne{
        .info = Share(wire::PlotFightEventInfo{.eventId = 20402, .state = 2})});
    Push(wire::SC_PlotFightEventOne{
        .info = Share(wire::PlotFightEventInfo{.eventId = 20403, .state = 2})});
    EXPECT_EQ(added, (List<int>{20402}));
    EXPECT_EQ(removed, (List<int>{20402, 20403}));
    EXPECT_TRUE(Mirror().EventInfos.IsEmpty());
}

TEST_F(ScenarioManager, AnArmyOfAnotherSideWaitingTellsAllAndTheWaitButNotTheLordsOwn) {
    Start();
    List<std::string> told;
    Scenario().action_MyArmyInfo.Add(
        Unowned([&](int index) { told.Add(Format("mine {0}", index)); }));
    Scenario().action_AllArmyInfo.Add(
        Unowned([&](int npc, int index) { told.Add(Format("all {0}:{1}", npc, index)); }));
    Scenario().action_ArmyInfoToWait.Add(Unowned([&](const Ref<wire::PlotFightArmyInfo>& army) {
        told.Add(Format("waits {0}", army->npcId));
    }));
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(7, 1, 12, 4)});
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, 2, 12, 1)});
    EXPECT_EQ(told, (List<std::string>{"all 7:1", "waits 7", "mine 2", "all 1:2"}));
}

TEST_F(ScenarioManager, TheLordsArmiesLeaveOutCopiesAndANewArmyTakesTheLastRemovedPlace) {
    Start();
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, 3, 12, 3, true)});
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, 4, 13, 0)});
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(7, 2, 13, 3)});
    EXPECT_TRUE(Mirror().MyArmyFighting(13));
    EXPECT_TRUE(Mirror().MyArmyFighting(12));
    EXPECT_FALSE(Mirror().MyArmyFighting(11));
    EXPECT_FALSE(Mirror().MyArmyInCity(12));
    EXPECT_TRUE(Mirror().MyArmyInCity(13));
    EXPECT_EQ(Mirror().ArmyListByCityid(12).Count(), 2);
    EXPECT_EQ(Mirror().ArmyInfoByIndex(3), nullptr);
    Push(wire::SC_RemoveArmyInfoOne{.npcId = 1, .armyIndex = 1});
    Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, 9, 11, 1)});
    List<int> order;
    for (const Ref<wire::PlotFightArmyInfo>& army : Mirror().ArmyListSelf()) {
        order.Add(army->armyIndex);
    }
    EXPECT_EQ(order, (List<int>{9, 2, 4}));
    EXPECT_EQ(Mirror().ArmyListSelf_Free().Count(), 2);
    // Removing what is not held changes nothing.
    Push(wire::SC_RemoveArmyInfoOne{.npcId = 8, .armyIndex = 1});
    EXPECT_EQ(Mirror().AllArmies().Count(), 6);
}

TEST_F(ScenarioManager, TheCountersTargetsAndSealAreKeptUntilAResetWhichKeepsTheRow) {
    Start();
    Push(wire::SC_PlotFightReload{.id = 1, .level = 2, .playerNpcId = 1, .state = 0});
    int targets = 0;
    Scenario().action_Target.Add(Unowned([&] { ++targets; }));
    Push(wire::SC_PlotFightTargetInfo{.target = {Share(wire::PlotFightTarget{.targetId = 2}),
                                                 Share(wire::PlotFightTarget{.targetId = 1})}});
    Push(wire::SC_PlotFightTimeInfo{
        .copyFree = 1, .addSoldFree = 2, .copyPay = 3, .addSoldPay = 4, .endTime = 99});
    Push(wire::SC_PlotFightCityGroupInfo{
        .info = Share(wire::PlotfightCityGroupInfo{.defArmys = 3, .cityId = 12})});
    Push(wire::SC_PlotFightYuXiInfo{.cityId = 12, .endTime = 30});
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(Mirror().TargetInfos.Keys(), (List<int>{2, 1}));
    EXPECT_EQ(Mirror().CopyPay, 3);
    EXPECT_EQ(Mirror().EndTime, 99);
    EXPECT_EQ(Mirror().GetCityTeamNum(12), 3);
    EXPECT_EQ(Mirror().GetCityTeamNum(11), 0);
    ASSERT_TRUE(Mirror().YuxiInfo);
    EXPECT_EQ(Mirror().DifficultIcon(), "juben_putong");
    ASSERT_TRUE(Scenario().ReLoad);
    Mirror().ReSet();
    EXPECT_FALSE(Scenario().ReLoad);
    EXPECT_TRUE(Mirror().CityInfos.IsEmpty());
    EXPECT_TRUE(Mirror().AllArmies().IsEmpty());
    EXPECT_EQ(Mirror().EndTime, 0);
    EXPECT_FALSE(Mirror().YuxiInfo);
    EXPECT_EQ(Mirror().define->id, 102);
}

TEST_F(ScenarioManager, CampsAreNamedAsTheirFlagsOneToThirteenAndACardsBadgeFollowsItsStars) {
    // Camp 1 is the player's own, under the allied star; Han is the flag of no camp of the list.
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(1), "Our side");
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(2), "Yellow Turbans");
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(11), "Wu");
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(13), "Ma");
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(14), "");
    EXPECT_EQ(ScenarioBattleManager::GroupFormat(0), "");
    const auto star = [](int stars) { return Share(wire::PlotFightStar{.star = stars}); };
    const List<Ref<wire::PlotFightStar>> none;
    const List<Ref<wire::PlotFightStar>> missing{star(3), star(0), star(2)};
    const List<Ref<wire::PlotFightStar>> all{star(3), star(1)};
    EXPECT_EQ(ScenarioBattleManager::CustomState(nullptr), 3);
    EXPECT_EQ(ScenarioBattleManager::CustomState(&none), 1);
    EXPECT_EQ(ScenarioBattleManager::CustomState(&missing), 2);
    EXPECT_EQ(ScenarioBattleManager::CustomState(&all), 1);
}

// The first scenario's lesson says "The rebels hold these cities" over the cities that it lights:
// at every level, as the stand-in starts it, the Yellow Turbans hold each, whose flag they fly.
TEST_F(ScenarioManager, TheCitiesThatTheFirstLessonCallsTheRebelsFlyTheYellowTurbansFlag) {
    constexpr int RebelsDialog = 20402;
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
            1, level, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
        ASSERT_TRUE(Mirror().define);
        int lit = 0;
        for (const Ref<PlotFightTutorialDefine>& step : TabtoyLoader::Config().PlotFightTutorial) {
            if (step->id != Mirror().define->tutorialId || step->dialogId != RebelsDialog) {
                continue;
            }
            for (const int city : ParseExcelStringTool::ToIntList(step->lightCityId)) {
                ++lit;
                const Ref<wire::PlotFightCityInfo> held = Mirror().CityInfos.GetOr(city);
                ASSERT_TRUE(held) << city;
                EXPECT_EQ(ScenarioBattleManager::GroupFormat(held->group), "Yellow Turbans")
                    << city;
            }
        }
        EXPECT_EQ(lit, 2);
        EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightGiveUp()));
        Pilot::Wait(1);
    }
}

TEST_F(ScenarioManager, AStartIsSentOnceOnADoublePressAndIsMirroredBeforeItsAnswer) {
    const List<Ref<wire::PlotFightHeroInfo>> heroes{
        Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101}),
        Share(wire::PlotFightHeroInfo{.heroId = 1004, .soldId = 201})};
    const Task<bool> first = Scenario().Send_CS_PlotFightStart(1, 1, heroes);
    const Task<bool> second = Scenario().Send_CS_PlotFightStart(1, 1, heroes);
    EXPECT_TRUE(Pilot::Await(first));
    EXPECT_FALSE(Pilot::Await(second));
    const List<Ref<wire::CS_PlotFightStart>> sent = Sent<wire::CS_PlotFightStart>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->hero.Count(), 2);
    EXPECT_EQ(sent[0]->hero[1]->heroId, 1004);
    EXPECT_EQ(Mirror().define->id, 101);
    EXPECT_EQ(Mirror().ArmyListSelf().Count(), 2);
    EXPECT_EQ(Mirror().EndTime, 0);
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    const sandbox::RunningScenario* running = sandbox::Running(Session());
    ASSERT_TRUE(running);
    EXPECT_EQ(Mirror().EndTime, running->endTime);
    EXPECT_EQ(running->endTime - running->startTime, 900'000);
}

// A scenario let go at the sign-in still runs on the server: a new start is refused by a plain
// no, at once rather than at the reply's time-out, and the one under way is told again.
TEST_F(ScenarioManager, AStartRefusedWhileOneRunsEndsAtOnceAndTellsOfTheOneUnderWay) {
    const List<Ref<wire::PlotFightHeroInfo>> heroes{
        Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})};
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(1, 1, heroes)));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    Mirror().ReSet();
    Mirror().define = nullptr;

    const double asked = Time::Now();
    EXPECT_FALSE(Pilot::Await(Scenario().Send_CS_PlotFightStart(2, 1, heroes)));
    EXPECT_LT(Time::Now() - asked, 0.5);
    EXPECT_FALSE(Scenario().IsPending(wire::CS_PlotFightStart::Id));
    EXPECT_TRUE(Scenario().ReLoad);
    EXPECT_EQ(Scenario().reloadState, 1);
    ASSERT_TRUE(Mirror().define);
    EXPECT_EQ(Mirror().define->plotId, 1);
    EXPECT_EQ(Mirror().ArmyListSelf().Count(), 1);
}

// The stand-in counts the side goals from the start: a city taken counts one of the three, and
// the goal that it meets wins its sixty seconds on the time left.
TEST_F(ScenarioManager, ACityTakenCountsToTheSideGoalsAndAGoalMetWinsItsSeconds) {
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
        1, 1, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    const auto progress = [] {
        std::string text;
        for (const Ref<wire::PlotFightTarget>& target : Mirror().TargetInfos.Values()) {
            text += Format("{0}:{1}/{2} ", target->targetId, target->cur, target->max);
        }
        return text;
    };
    EXPECT_EQ(progress(), "1:0/3 2:0/2 ");
    const std::int64_t end = Mirror().EndTime;
    // Yingchuan, next to the lord's city, held by the rebels' camp with no army in it.
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, 1102, 0)));
    Pilot::Wait(40);
    EXPECT_EQ(Mirror().CityInfos.GetOr(1102)->group, 1);
    EXPECT_EQ(progress(), "1:1/3 2:0/2 ");
    EXPECT_EQ(Mirror().EndTime, end);
    // Two more taken, the third of them meets the goal.
    sandbox::Running(Session())->targets[1]->cur = 2;
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, 1104, 0)));
    Pilot::Wait(40);
    EXPECT_EQ(Mirror().CityInfos.GetOr(1104)->group, 1);
    EXPECT_EQ(progress(), "1:3/3 2:0/2 ");
    EXPECT_EQ(Mirror().EndTime, end + 60'000);
}

// The last city, taken past 300 seconds of the 900, meets the goal of three cities too: the
// scenario ends there with the two stars of the lord's clock and his clock's time, not the three
// that the goal's 60 seconds would have given.
TEST_F(ScenarioManager, TheCityThatWinsEndsTheScenarioWithTheStarsAndTimeOfTheLordsClock) {
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
        1, 1, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    sandbox::RunningScenario& running = *sandbox::Running(Session());
    for (const Ref<wire::PlotFightCityInfo>& city : running.cities.Values()) {
        if (city->cityId != 1102) {
            city->group = sandbox::LordGroup;
        }
    }
    running.targets[1]->cur = 2;
    Pilot::Wait(280);
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, 1102, 0)));
    Pilot::Wait(40);
    const Ref<wire::SC_PlotFightEnd>& end = Scenario().PendingEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->result, 1);
    EXPECT_EQ(end->star, 2);
    // The move's answer, the march and the city's fall take the lord's clock past its 300 seconds.
    EXPECT_GT(end->time, 300'000);
    EXPECT_LT(end->time, 320'000);
}

// The record that a city's battle window watches is the battle that it shows: the lord's army, in
// his name and face and at its strength, keeps what its bar ends at, four fifths of its 1,200, and
// the garrison that the window lists, in its leader's face and name, falls at the end of the
// battle's 15 seconds, when the city is taken; a city that no side holds, whose window lists no
// defender, puts up none in the record either, and the lord's army, which meets no one there,
// holds it for the battle's time and keeps every soldier.
TEST_F(ScenarioManager, AWatchedCityBattleIsTheLordsArmyAgainstTheDefendersTheWindowLists) {
    struct Case {
        int plot;
        int city;
        bool defended;
        int kept;
    };
    for (const Case& test : {Case{2, 2104, true, 960}, Case{1, 1102, false, 1200}}) {
        SCOPED_TRACE(test.city);
        ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
            test.plot, 1, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
        ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
        ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, test.city, 0)));
        const auto mine = [] { return Mirror().ArmyInfoByIndex(1); };
        Pilot::WaitUntil([&] { return mine() && mine()->fight; }, "the battle for the city", 30);
        const wire::PlotFightArmyInfo army = *mine();
        Ref<wire::PlotFightArmyInfo> defender;
        for (const Ref<wire::PlotFightArmyInfo>& each : Mirror().ArmyListByCityid(test.city)) {
            if (each->group == Mirror().CityInfos.GetOr(test.city)->group) {
                defender = each;
            }
        }
        EXPECT_EQ(static_cast<bool>(defender), test.defended);
        const Ref<wire::SC_GetBattleRecord> reply =
            Pilot::Await(battle::BattlePushManager::GetBattleRecord(army.fight->fightLogUrl));
        ASSERT_TRUE(reply && reply->record && reply->record->initData);
        const wire::BattleInitData& init = *reply->record->initData;
        ASSERT_EQ(init.groupDatas.Count(), 2);
        const wire::GroupData& lord = *init.groupDatas[0];
        const wire::GroupData& garrison = *init.groupDatas[1];
        EXPECT_EQ(lord.name, Session().State<sandbox::Lord>().profile.name);
        EXPECT_FALSE(lord.headImg.empty());
        // 1,200 swordsmen and Guan Yu: more than the garrison's 900 swordsmen alone.
        EXPECT_GT(lord.power * 900, garrison.power * 1200);
        // Each formation's strength at the start, and what the ticks leave of it.
        Dict<int, int> hp;
        for (const Ref<wire::ActorData>& actor : init.actorDatas) {
            hp.Set(actor->formationActorId, actor->squareHp);
        }
        float ended = 0;
        for (const Ref<wire::TickData>& tick : reply->record->ticks) {
            for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
                if (event->damage && hp.ContainsKey(event->damage->actorId)) {
                    int& left = hp[event->damage->actorId];
                    left -= std::min(left, event->damage->num);
                }
                if (event->gameEnd) {
                    ended = static_cast<float>(tick->order) / 2;
                    EXPECT_EQ(event->gameEnd->winer, 0);
                    EXPECT_EQ(event->gameEnd->run, 0) << "the garrison falls, not withdraws";
                }
            }
        }
        // Fought over the battle's 15 seconds, so that a watch up to its end sees it end.
        EXPECT_EQ(ended, 15);
        EXPECT_EQ(init.totalTime, 15);
        ASSERT_EQ(init.actorDatas.Count(), test.defended ? 2 : 1);
        const wire::ActorData& ours = *init.actorDatas[0];
        EXPECT_EQ(ours.group, 0);
        EXPECT_EQ(ours.heroConfigId, 1003);
        EXPECT_EQ(ours.heroLevel, army.heroInfo->level);
        EXPECT_EQ(ours.squareMaxHp, army.soldNumMax);
        EXPECT_EQ(hp[ours.formationActorId], army.fight->blood.Last()->blood);
        EXPECT_EQ(army.fight->blood.Last()->blood, test.kept);
        if (test.defended) {
            ASSERT_TRUE(defender);
            const wire::ActorData& theirs = *init.actorDatas[1];
            EXPECT_EQ(theirs.group, 1);
            EXPECT_EQ(theirs.heroConfigId, defender->heroInfo->heroId);
            EXPECT_EQ(theirs.heroLevel, defender->heroInfo->level);
            EXPECT_EQ(theirs.squareMaxHp, defender->soldNumMax);
            EXPECT_EQ(hp[theirs.formationActorId], 0);
            // Held by the second side, whose leader is the house of the ninth hero's face.
            EXPECT_EQ(garrison.headImg, "hero_1009");
            EXPECT_EQ(garrison.nameId, 204822);
            EXPECT_GT(garrison.power, 0);
        } else {
            EXPECT_EQ(garrison.nameId, 204801) << "Yingchuan's own name";
            EXPECT_EQ(garrison.power, 0);
        }
        Pilot::WaitUntil([&] { return Mirror().CityInfos.GetOr(test.city)->group == 1; },
                         "the city taken", 30);
        EXPECT_EQ(mine()->soldNum, test.kept) << "what the army's bar ended at";
        sandbox::EndScenario(Session(), false);
        Pilot::Step(2);
    }
}

// Two armies sent together to a defended city: the first fights its battle, and its record is its
// own general's against the garrison; the second waits in the battle's line, as the window lists
// it, and both stand in the city once it is taken. The one that fights cannot advance or retreat
// out of the battle; a third, waiting behind the second, retreats.
TEST_F(ScenarioManager,
       AnArmyThatReachesACityBattleUnderWayWaitsAndOnlyAWaitingArmyLeavesTheBattleOfTheFighter) {
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
        2, 1,
        {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101}),
         Share(wire::PlotFightHeroInfo{.heroId = 1004, .soldId = 101}),
         Share(wire::PlotFightHeroInfo{.heroId = 1005, .soldId = 101})})));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1, 2, 3}, 2104, 0)));
    const auto army = [](int index) { return Mirror().ArmyInfoByIndex(index); };
    Pilot::WaitUntil([&] { return army(1)->fight && army(2)->fight && army(3)->fight; },
                     "all three at the city", 30);
    const wire::PlotFightArmyInfo first = *army(1);
    const wire::PlotFightArmyInfo second = *army(2);
    EXPECT_EQ(first.state, 3);
    EXPECT_EQ(first.fight->type, 1);
    EXPECT_EQ(second.state, 4);
    EXPECT_EQ(second.fight->type, 3);
    EXPECT_EQ(second.fight->id, 1);
    EXPECT_TRUE(second.fight->fightLogUrl.empty());
    EXPECT_FALSE(Pilot::Await(Scenario().Send_CS_PlotFightBattleOne(2))) << "no duel is fought";
    // Only a waiting army leaves a battle: the one that fights it stays to its end.
    const int home =
        Mirror()
            .CityInfos.Values()
            .Find([](const Ref<wire::PlotFightCityInfo>& city) { return city->group == 1; })
            ->cityId;
    for (const int type : {1, 2}) {
        EXPECT_FALSE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, home, type))) << type;
    }
    EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({3}, home, 2)));
    Pilot::Step(2);
    EXPECT_EQ(army(1)->state, 3);
    EXPECT_EQ(army(3)->state, 1);
    const Ref<wire::SC_GetBattleRecord> reply =
        Pilot::Await(battle::BattlePushManager::GetBattleRecord(first.fight->fightLogUrl));
    ASSERT_TRUE(reply && reply->record && reply->record->initData);
    List<int> ours;
    for (const Ref<wire::ActorData>& actor : reply->record->initData->actorDatas) {
        if (actor->group == 0) {
            ours.Add(actor->heroConfigId);
        }
    }
    EXPECT_EQ(ours, List<int>{first.heroInfo->heroId});
    Pilot::WaitUntil([] { return Mirror().CityInfos.GetOr(2104)->group == 1; }, "the city taken",
                     30);
    for (const int index : {1, 2}) {
        EXPECT_EQ(army(index)->state, 0) << index;
        EXPECT_EQ(army(index)->cityId, 2104) << index;
    }
    EXPECT_EQ(army(2)->soldNum, second.soldNum) << "the army that waited lost no one";
}

// Hulao Pass: the jade seal lies in the pass, its holder's, and the lord who takes the pass holds
// it with two minutes on its clock, at whose end the scenario is his.
TEST_F(ScenarioManager, TheLordWhoTakesTheSealsCityAndKeepsItForItsTimeWinsTheScenario) {
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
        2, 1, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    ASSERT_TRUE(Mirror().YuxiInfo);
    EXPECT_EQ(Mirror().YuxiInfo->cityId, 2104);
    EXPECT_EQ(Mirror().YuxiInfo->endTime, 0);
    EXPECT_EQ(Mirror().CityInfos.GetOr(2104)->master, 2);
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, 2104, 0)));
    Pilot::Wait(45);
    EXPECT_EQ(Mirror().CityInfos.GetOr(2104)->master, 1);
    EXPECT_EQ(Mirror().YuxiInfo->endTime, 120);
    Pilot::Wait(110);
    EXPECT_FALSE(Scenario().PendingEnd());
    Pilot::Wait(15);
    ASSERT_TRUE(Scenario().PendingEnd());
    EXPECT_EQ(Scenario().PendingEnd()->result, 1);
}

// The stand-in's events do what their choices say, in the scenario whose overview tells of them:
// the villages' city joins the lord for 2,000 grain, or every army of his grows by 200 soldiers;
// the warrior chosen leads an army of his own where he was met; the city chosen is the lord's. A
// lord without the grain is refused, and the event waits.
TEST_F(ScenarioManager, AnEventsChoiceDoesWhatItSaysAndOneHeCannotPayIsRefused) {
    // The event that the lord's first army meets as it comes into `city`.
    const auto meet = [](int plot, int city) {
        List<Ref<wire::PlotFightHeroInfo>> heroes;
        for (const int hero : {1003, 1007}) {
            heroes.Add(Share(wire::PlotFightHeroInfo{.heroId = hero, .soldId = 101}));
        }
        EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(plot, 1, heroes)));
        EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
        EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({1}, city, 0)));
        const auto open = [] {
            return Mirror().EventInfos.Values().Where(
                [](const auto& event) { return event->state == 1; });
        };
        Pilot::WaitUntil([&] { return !open().IsEmpty(); }, "an event", 40);
        return open().Count() == 1 ? open()[0]->eventId : 0;
    };
    const auto choose = [](int event, int pos) {
        return Pilot::Await(Scenario().Send_CS_PlotFightChoice(event, pos));
    };
    const auto camp = [](int city) { return Mirror().CityInfos.GetOr(city)->group; };
    const auto give_up = [] {
        EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightGiveUp()));
        Pilot::Wait(1);
    };
    const int grainId = sandbox::IdOf(wire::ItemResType::Food);
    const int grain = sandbox::Held(Session(), grainId);

    ASSERT_EQ(meet(1, 1102), 20401);
    EXPECT_EQ(camp(1102), 0);
    EXPECT_TRUE(choose(20401, 1));
    EXPECT_EQ(camp(1102), 1);
    EXPECT_EQ(sandbox::Held(Session(), grainId), grain - 2000);
    EXPECT_FALSE(Mirror().EventInfos.ContainsKey(20401)) << "the event is over";
    EXPECT_EQ(Mirror().ArmyInfoByIndex(1)->state, 0) << "the battle for the city is over";
    // The warriors wait in the next city that an army reaches.
    EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({2}, 1102, 0)));
    Pilot::Wait(13);
    ASSERT_TRUE(Mirror().EventInfos.ContainsKey(20402));
    EXPECT_TRUE(choose(20402, 2));
    const Ref<wire::PlotFightArmyInfo> joined = Mirror().ArmyInfoByIndex(3);
    ASSERT_TRUE(joined && joined->heroInfo);
    EXPECT_EQ(std::tuple(joined->heroInfo->heroId, joined->cityId, joined->soldNum),
              std::tuple(1009, 1102, 1200));
    give_up();

    ASSERT_EQ(meet(1, 1102), 20401);
    EXPECT_TRUE(choose(20401, 2));
    for (const int army : {1, 2}) {
        EXPECT_EQ(std::tuple(Mirror().ArmyInfoByIndex(army)->soldNum,
                             Mirror().ArmyInfoByIndex(army)->soldNumMax),
                  std::tuple(1400, 1400))
            << army;
    }
    EXPECT_EQ(camp(1102), 0);
    // Pang Tong leads the second army.
    EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightMove({2}, 1102, 0)));
    Pilot::Wait(13);
    EXPECT_TRUE(choose(20402, 1));
    EXPECT_EQ(Mirror().ArmyInfoByIndex(2)->soldNum, 2800);
    EXPECT_FALSE(Mirror().ArmyInfoByIndex(3));
    give_up();

    // Luoyang's garrison leaves the city that the villages give.
    ASSERT_EQ(meet(1, 1103), 20401);
    const auto garrisoned = [] {
        return Mirror().ArmyListByCityid(1103).Count(
            [](const Ref<wire::PlotFightArmyInfo>& army) { return army->npcId != 1; });
    };
    EXPECT_EQ(garrisoned(), 1);
    EXPECT_TRUE(choose(20401, 1));
    EXPECT_EQ(std::tuple(camp(1103), garrisoned()), std::tuple(1, 0));
    give_up();

    // The offer of the second scenario: Chaisang first, Jiangxia second.
    for (const auto& [pos, city] : List<IntPair>{{1, 2106}, {2, 2105}}) {
        ASSERT_EQ(meet(2, 2102), 20403);
        EXPECT_NE(camp(city), 1);
        EXPECT_TRUE(choose(20403, pos));
        EXPECT_EQ(camp(city), 1) << pos;
        give_up();
    }

    ASSERT_TRUE(sandbox::Spend(Session(), {{grainId, sandbox::Held(Session(), grainId) - 1999}}));
    ASSERT_EQ(meet(1, 1102), 20401);
    EXPECT_FALSE(choose(20401, 1));
    EXPECT_EQ(camp(1102), 0);
    EXPECT_TRUE(Mirror().EventInfos.ContainsKey(20401));
}

// The demo lord has passed the break-through's stages of the first two scenarios, not the last's.
TEST_F(ScenarioManager, ThePanelListsEveryScenarioWithTheLastLockedAndIsKept) {
    const Ref<wire::SC_PlotFightPanel> panel = Pilot::Await(Scenario().Send_CS_PlotFightPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(Scenario().panelData(), panel);
    ASSERT_EQ(panel->data.Count(), 3);
    EXPECT_EQ(panel->data[0]->state, 1);
    EXPECT_EQ(panel->data[1]->state, 1);
    EXPECT_EQ(panel->data[2]->state, 0);
    EXPECT_EQ(panel->data[0]->star.Count(), 2);
}

TEST_F(ScenarioManager, AnEndAwayFromTheScenariosSceneIsKeptUntilItIsBackAndANewStartDropsIt) {
    Push(wire::SC_PlotFightEnd{.result = 1, .star = 2});
    ASSERT_TRUE(Scenario().PendingEnd());
    EXPECT_EQ(Scenario().PendingEnd()->star, 2);
    Start();
    EXPECT_FALSE(Scenario().PendingEnd());
}

// The server keeps each lord's campaign and stamina his own: a new lord who starts his first
// scenario and gives it up leaves the sample lord's cards and stamina as they were, and the
// sample lord's one unfinished level, the second of his first scenario, is his sample's.
TEST_F(ScenarioManager, EachLordKeepsHisOwnScenariosAndStaminaOnTheServer) {
    const auto stars = [] {
        const Ref<wire::SC_PlotFightPanel> panel =
            Pilot::Await(Scenario().Send_CS_PlotFightPanel());
        std::string text;
        for (const Ref<wire::PlotFightData>& data :
             panel ? panel->data : List<Ref<wire::PlotFightData>>{}) {
            for (const Ref<wire::PlotFightStar>& star : data->star) {
                text += Format("{0}:{1}:{2} ", data->id, star->level, star->star);
            }
        }
        return text;
    };
    const std::string demo = stars();
    EXPECT_EQ(demo, "1:1:3 1:2:0 ");
    const int stamina = Session().State<sandbox::Lord>().profile.action;

    Enter<ScenarioBattleManager>("new lord");
    EXPECT_EQ(stars(), "");
    const int fresh = Session().State<sandbox::Lord>().profile.action;
    ASSERT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightStart(
        1, 1, {Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 101})})));
    EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightReady()));
    EXPECT_TRUE(Pilot::Await(Scenario().Send_CS_PlotFightGiveUp()));
    Pilot::Wait(1);
    EXPECT_EQ(stars(), "1:1:0 ");
    EXPECT_EQ(Session().State<sandbox::Lord>().profile.action, fresh - 5);

    Enter<ScenarioBattleManager>("demo");
    EXPECT_EQ(stars(), demo);
    EXPECT_EQ(Session().State<sandbox::Lord>().profile.action, stamina);
    EXPECT_FALSE(Scenario().ReLoad) << "no scenario of the new lord's waits for him";
}

}  // namespace
}  // namespace r47
