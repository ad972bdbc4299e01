// The war chapters' manager against the sample account, whose battles are all unplayed: the
// mirror of a board, the clock's events, who may act, the requests and the end wait.
#include "game/warboard/gods_war_manager.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// These tests feed the manager server messages through Push, or await its requests, and then read
// its state: the living and dead areas, the clock, the chapter progress and the action queue.
// Board, Area and Clock supply the manager and the messages, and the fixture enters the manager
// before each test. Tests that look at cells also open an instance, which needs its map set first,
// and call UpdateAreaDataToMap after the areas change and before a cell is read.
GodsWarManager& Board() { return Manager<GodsWarManager>(); }

// The hero id is derived from the area id, so Area(1, ...) carries hero 1001, the number IsSelf is
// asked about. Army type 6 is the lord's side and 5 the rebels'. With the defaults the unit is
// alive and its round is 0, behind any clock of round 1 or later.
Ref<wire::GodsWarArea> Area(int id, int armyType, int x, int y, int round = 0, int isDie = 0) {
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Share(wire::GodsWarPoint{.x = x, .y = y}),
                                   .round = round,
                                   .armyType = armyType,
                                   .isDie = isDie,
                                   .hero = Share(wire::GodsWarHero{.heroId = 1000 + id})});
}

Ref<wire::SC_GodsWarInfo> Clock(int round, int timeType, int armyType) {
    return Share(wire::SC_GodsWarInfo{.round = round, .timeType = timeType, .armyType = armyType});
}

struct WarBoardManager : GameTest {
    WarBoardManager() { Enter<GodsWarManager>(); }

    // The board window's registry, as its template makes it.
    static Handle<GodsWarInstance> OpenInstance(int mapId) {
        const Handle<Node> node = Node::Create("board");
        const Handle<GodsWarInstance> instance = node->AddComponent<GodsWarInstance>();
        // The map has to be chosen before any cell can be looked up. The result is not checked
        // here, so pass an id that the map dictionary holds.
        instance->DataManager->SetCurrentMap(mapId);
        return instance;
    }

    static List<Ref<wire::HeroTeamInfo>> Teams() {
        return {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500}),
                Share(wire::HeroTeamInfo{.heroId = 1004, .soldId = 201, .soldNum = 400})};
    }
};

TEST_F(WarBoardManager, EveryChapterNamesAMapWhoseBlockedCellsAreLeftOut) {
    // A chapter row whose map is absent must stop the test at once, because the lines below index
    // the same dictionary.
    for (const Ref<GodsWarDefine>& row : TabtoyLoader::Config().GodsWar) {
        ASSERT_TRUE(Board().MapDictionary().Maps.ContainsKey(row->mapId)) << row->id;
    }
    const Ref<WarMap> source = Board().MapDictionary().Maps[1];
    const Handle<GodsWarInstance> instance = OpenInstance(1);
    const Ref<WarDataManager> data = instance->DataManager;
    int blocked = 0;
    for (const auto& [id, cell] : source->Terrains) {
        // Terrain types up to and including 2 are blocked and get no cell, so GetTerrain answers
        // null for them; type 3 is the first open one.
        const bool open = cell->TerrainType > 2;
        blocked += open ? 0 : 1;
        EXPECT_EQ(data->GetTerrain(id) != nullptr, open) << id;
    }
    // Without at least one blocked cell, the loop would pass without ever having tried the leaving
    // out.
    EXPECT_GT(blocked, 0);
    EXPECT_EQ(data->mapId(), 1);
    // The expected error has to be announced before the call that logs it. A refused map id leaves
    // the earlier map in place, hence the 1 again afterwards.
    TestLog::ExpectError("No war board map has the id 99");
    EXPECT_FALSE(data->SetCurrentMap(99));
    EXPECT_EQ(data->mapId(), 1);
}

TEST_F(WarBoardManager, TheMapFileReadsBackAsItWasWritten) {
    const WarMapDictionary again = WarMapDictionary::Parse(Board().MapDictionary().ToJson());
    ASSERT_EQ(again.Maps.Count(), Board().MapDictionary().Maps.Count());
    const Ref<WarMap> map = again.Maps[2];
    EXPECT_EQ(map->Terrains.Count(), 449);
    EXPECT_EQ(map->Obstructs.Count(), Board().MapDictionary().Maps[2]->Obstructs.Count());
    // A map entry that is a number where an object belongs makes the whole parse throw, rather
    // than yield a dictionary with a gap.
    EXPECT_THROW(WarMapDictionary::Parse("{\"Maps\": [1]}"), std::exception);
}

TEST_F(WarBoardManager, TheCellsFollowTheLivingAreasThatStandOnThem) {
    const Handle<GodsWarInstance> instance = OpenInstance(1);
    const Ref<WarDataManager> data = instance->DataManager;
    // Four cases in one push: two living areas with positive ids, one with id 0 and one with isDie
    // 1. Just the first two may mark their cells; the other two cells keep army type 0, which
    // stands for nobody.
    Push(wire::SC_GodsWarAreas{.gwas = {Area(1, 6, 42, 60), Area(2, 5, 45, 63), Area(0, 5, 41, 61),
                                        Area(3, 5, 44, 66, 0, 1)}});
    data->UpdateAreaDataToMap();
    EXPECT_EQ(data->GetTerrain(Location(42, 60))->ArmyType, 6);
    EXPECT_EQ(data->GetTerrain(Location(45, 63))->ArmyType, 5);
    EXPECT_EQ(data->GetTerrain(Location(41, 61))->ArmyType, 0);
    EXPECT_EQ(data->GetTerrain(Location(44, 66))->ArmyType, 0);
    // A walk from one cell to the next, once its action has been played.
    Board().UpdateAreaToDictionary(Share(wire::GodsWarAction{.att = Area(1, 6, 43, 60)}));
    // The refresh has to clear as well as mark: area 1 went from x 42 to x 43, so the cell it left
    // must fall back to 0 while the new one takes 6.
    data->UpdateAreaDataToMap();
    EXPECT_EQ(data->GetTerrain(Location(42, 60))->ArmyType, 0);
    EXPECT_EQ(data->GetTerrain(Location(43, 60))->ArmyType, 6);
}

TEST_F(WarBoardManager, AnAreaThatDiesMovesToTheDeadAndIsStillFound) {
    Push(
        wire::SC_GodsWarAreas{.gwas = {Area(1, 6, 42, 60), Area(2, 5, 45, 63), Area(-1, 5, 1, 1)}});
    // Three areas were pushed, but the one with id -1 is not filed, which leaves 2.
    EXPECT_EQ(Board().normalAreaDic.Count(), 2);
    // This push names area 2 alone, now dead. It leaves the living dictionary for the dead one,
    // and the lookup over both still finds it.
    Push(wire::SC_GodsWarAreas{.gwas = {Area(2, 5, 45, 63, 0, 1)}});
    EXPECT_FALSE(Board().GetNormalAreaById(2));
    EXPECT_TRUE(Board().GetDiedAreaById(2));
    EXPECT_EQ(Board().GetAreaFromAllById(2)->isDie, 1);
    // IsSelf takes a hero id, not an area id. Hero 1001 is on side 6 and still known although the
    // last push did not name its area; 1002 is a rebel, and 7 belongs to no area.
    EXPECT_TRUE(Board().IsSelf(1001));
    EXPECT_FALSE(Board().IsSelf(1002));
    EXPECT_FALSE(Board().IsSelf(7));
}

TEST_F(WarBoardManager, TheFirstClockAfterAReleaseIsANewRoundAndAnEqualOneIsNot) {
    int infos = 0;
    int rounds = 0;
    Board().OnWarInfoChange.Add(Unowned([&](const Ref<wire::SC_GodsWarInfo>&) { ++infos; }));
    Board().OnWarRoundChange.Add(Unowned([&](const Ref<wire::SC_GodsWarInfo>&) { ++rounds; }));
    // The first clock has no predecessor and so counts as a round. Its exact repeat raises the
    // info event again but not the round event, giving 2 and 1.
    Push(*Clock(1, 1, 6));
    Push(*Clock(1, 1, 6));
    EXPECT_EQ(infos, 2);
    EXPECT_EQ(rounds, 1);
    // Each clock differs from the one before in a single field: first the army type, then the time
    // type, then the round. Any one of them is enough for a new round, so the count goes from 1 to
    // 4, and infos from 2 to 5.
    for (const auto& next : {Clock(1, 1, 5), Clock(1, 2, 5), Clock(2, 2, 5)}) {
        Push(*next);
    }
    EXPECT_EQ(rounds, 4);
    // The end of the war drops the stored clock. The next push equals the last one sent, yet it
    // has nothing to be compared with and therefore counts as a fifth round.
    Push(wire::SC_GodsWarEnd{.insId = 10001});
    EXPECT_FALSE(Board().warInfo);
    Push(*Clock(2, 2, 5));
    // The release let go of the clock's followers; the round still changes.
    EXPECT_EQ(infos, 5);
    EXPECT_EQ(rounds, 5);
}

TEST_F(WarBoardManager, AUnitActsWhileAliveUnheldAndBehindTheBoardsRound) {
    // Before any clock has arrived the answer is yes, even for a null area. Once the clock stands
    // at round 3, the last row of the table below expects no for null.
    EXPECT_TRUE(Board().CanAction(nullptr));
    Push(*Clock(3, 1, 6));
    const Ref<wire::GodsWarArea> held = Area(4, 6, 43, 61, 1);
    // Round 1 is behind the board's 3, so only the buff can keep this unit from acting. The buff
    // with id 999 on the next unit holds nothing back.
    held->buffIds = {Share(wire::GodsWarBuffItem{.id = 104})};
    const Ref<wire::GodsWarArea> unknownBuff = Area(5, 6, 43, 62, 1);
    unknownBuff->buffIds = {Share(wire::GodsWarBuffItem{.id = 999})};
    // The board is at round 3: a unit of round 2 may still act, one of round 3 has had its turn,
    // and a dead one is refused though its round is 1.
    for (const auto& [area, can] :
         List<std::pair<Ref<wire::GodsWarArea>, bool>>{{Area(1, 6, 42, 60, 2), true},
                                                       {Area(2, 6, 42, 61, 3), false},
                                                       {Area(3, 6, 42, 62, 1, 1), false},
                                                       {held, false},
                                                       {unknownBuff, true},
                                                       {nullptr, false}}) {
        EXPECT_EQ(Board().CanAction(area), can) << (area ? area->id : 0);
    }
    // Every area but the last fails for its own reason: 7 is a rebel, 8 has already acted in round
    // 3, and the held one carries its buff. The search must pass over all three to reach 9.
    Push(wire::SC_GodsWarAreas{
        .gwas = {Area(7, 5, 45, 63, 0), Area(8, 6, 42, 60, 3), held, Area(9, 6, 42, 61, 2)}});
    EXPECT_EQ(Board().GetCanActionArea()->id, 9);
}

TEST_F(WarBoardManager, TheChapterChosenIsTheOneAskedForWhileOpenElseTheNewest) {
    EXPECT_TRUE(Board().IsChapterUnLocked(0));
    EXPECT_EQ(Board().GetNewChapterId(), 10001);
    // Chapter 10002 is not open while 10001 is unwon, so the request falls back to the newest
    // chapter, 10001.
    Board().UpdateCurrentChapterId(10002);
    EXPECT_EQ(Board().CurrentChapterId(), 10001);
    Push(
        wire::SC_GodsWarJindu{.data = {Share(wire::GodsWarJindu{.insId = 10001, .bestScore = 0})}});
    // A progress record alone is not enough: with a best score of 0 the chapter does not count,
    // though it is the one to be played next.
    EXPECT_FALSE(Board().IsChapterUnLocked(10001));
    Push(
        wire::SC_GodsWarJindu{.data = {Share(wire::GodsWarJindu{.insId = 10001, .bestScore = 2}),
                                       Share(wire::GodsWarJindu{.insId = 10002, .bestScore = 3})}});
    // With scores on 10001 and 10002 the newest chapter moves on to 10003. An explicit request for
    // 10002 is now honoured, while 0 asks for no chapter in particular and gets the newest.
    EXPECT_EQ(Board().GetNewChapterId(), 10003);
    Board().UpdateCurrentChapterId(10002);
    EXPECT_EQ(Board().CurrentChapterId(), 10002);
    Board().UpdateCurrentChapterId(0);
    EXPECT_EQ(Board().CurrentChapterId(), 10003);
    EXPECT_FALSE(Board().IsChapterUnLocked(TabtoyLoaderExtension::ToGodsWarChapters(2)));
    EXPECT_TRUE(Board().IsChapterUnLocked(TabtoyLoaderExtension::ToGodsWarChapters(1)));
}

TEST_F(WarBoardManager, AJoinedBoardIsMirroredBeforeTheAnswerAndAFailedJoinStillNamesItsChapter) {
    // The chapter id changes even when the join is refused, so ChapterId by itself does not prove
    // that a board is running; the result of JoinMap tells that.
    EXPECT_FALSE(Pilot::Await(Board().JoinMap(10003, Teams())));
    EXPECT_EQ(Board().ChapterId, 10003);
    // Everything read below comes from messages that must have been handled by the time the join
    // completes, which is why no further stepping happens in between.
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    EXPECT_EQ(Board().ChapterId, 10001);
    EXPECT_TRUE(Board().IsSelfRound());
    EXPECT_FALSE(Board().IsNight());
    EXPECT_FALSE(Board().IsAutoBattle());
    EXPECT_TRUE(Board().godsWarBuffs);
    EXPECT_EQ(Board().GetChapter(10001)->surplusNum, 2);
    // Every unit and camp of the stand-in stands on an open cell of the battle's map.
    const Handle<GodsWarInstance> instance = OpenInstance(1);
    for (const auto& [id, area] : Board().normalAreaDic) {
        EXPECT_TRUE(
            instance->DataManager->GetTerrain(Location(area->currPoint->x, area->currPoint->y)))
            << id;
    }
    EXPECT_EQ(Board().GetCanActionArea()->hero->heroId, 1003);
}

TEST_F(WarBoardManager, AQuitNamesTheMapAndNothingIsSentOnceTheBoardIsReleased) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    const Handle<GodsWarInstance> instance = OpenInstance(1);
    EXPECT_TRUE(Pilot::Await(Board().QuitMap()));
    // The quit's insId carries the map id, 1, and not the chapter id 10001 that the join used.
    EXPECT_EQ(Sent<wire::CS_GodsWarQuit>().Last()->insId, 1);
    EXPECT_TRUE(Board().normalAreaDic.IsEmpty());
    // The map id to quit comes from the open instance. After the release there is none, so the
    // second quit answers false and the number of sent requests stays at 1.
    instance->Release();
    EXPECT_FALSE(GodsWarInstance::Instance());
    EXPECT_FALSE(Pilot::Await(Board().QuitMap()));
    EXPECT_EQ(Sent<wire::CS_GodsWarQuit>().Count(), 1);
}

TEST_F(WarBoardManager, ASecondPressWhileTheFirstRequestWaitsSendsNothing) {
    const auto twice = [](MsgId request, const std::function<Task<bool>()>& press) {
        // Withholding the answer keeps the first request pending, which is the only state in which
        // the second press can be tested.
        Stage::Server().withheld.Add(request);
        const Task<bool> first = press();
        const Task<bool> second = press();
        EXPECT_TRUE(Board().IsPending(request)) << request;
        // The second press must be finished already, with no stepping: the pending check comes
        // before anything is awaited.
        EXPECT_TRUE(second.IsCompleted() && !second.Result()) << request;
        // Let the sent messages reach the server before counting them. Each request id goes
        // through this helper once per test, so the total over the whole test must be 1.
        Settle();
        const int sent = Stage::Server().received.Count(
            [&](const AnyMessage& message) { return message.Type().msgId == request; });
        EXPECT_EQ(sent, 1) << request;
        // An unanswered request ends as false and also clears its pending mark; otherwise the same
        // button would stay dead from then on.
        EXPECT_FALSE(Pilot::Await(first)) << request;
        EXPECT_FALSE(Board().IsPending(request)) << request;
        Stage::Server().withheld.Remove(request);
    };
    twice(wire::CS_GodsWarOper::Id,
          [] { return Board().Oper(1, Share(wire::GodsWarPoint{.x = 43, .y = 60}), 1, 0); });
    twice(wire::CS_GodsWarAuto::Id, [] { return Board().SetAuto(true); });
    twice(wire::CS_GodsWarBuy::Id, [] { return Board().BuyTimes(10001, 1); });
    twice(wire::CS_GodsWarJoin::Id, [] { return Board().JoinMap(10001, Teams()); });
    // A sweep answers with its rewards.
    Stage::Server().withheld.Add(wire::CS_GodsWarClear::Id);
    // The sweep returns its answer message instead of a bool, so it cannot go through the helper;
    // here null plays the part of false.
    const Task<Ref<wire::SC_GodsWarClear>> sweep = Board().ClearChapter(10001, 1);
    EXPECT_FALSE(Pilot::Await(Board().ClearChapter(10001, 1)));
    EXPECT_EQ(Sent<wire::CS_GodsWarClear>().Count(), 1);
    EXPECT_FALSE(Pilot::Await(sweep));
    // A purchase tells the server the chapter only, whatever count was chosen.
    Stage::Server().withheld.Clear();
    Pilot::Await(Board().BuyTimes(10001, 5));
    EXPECT_EQ(Sent<wire::CS_GodsWarBuy>().Last()->insId, 10001);
}

TEST_F(WarBoardManager, TheEndWaitAsksOnceThePlaybackHasTakenEveryActionAndFiveTimesAtMost) {
    for (int i = 0; i < 3; ++i) {
        Push(wire::SC_GodsWarAction{.gwa = Share(wire::GodsWarAction{.att = Area(1, 6, 42, 60)})});
    }
    // An action message without a gwa adds nothing to the queue, so the count stays at 3.
    Push(wire::SC_GodsWarAction{});
    EXPECT_EQ(Board().actionQueue.Count(), 3);
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_GodsEndWait>()) {
            return false;
        }
        session.ReplyState(sandbox::Refused);
        return true;
    });
    Push(wire::SC_GodsEndWait{});
    Pilot::Step(5);
    EXPECT_TRUE(Sent<wire::CS_GodsEndWait>().IsEmpty());
    // Two of the three actions are taken, and the one left must still hold the question back.
    Board().GetNextAction();
    Board().GetNextAction();
    Pilot::Step(5);
    EXPECT_TRUE(Sent<wire::CS_GodsEndWait>().IsEmpty());
    Board().GetNextAction();
    // Forty steps leave room for more attempts than are allowed, so the count shows that the
    // asking stops at EndWaitTries.
    Pilot::Step(40);
    EXPECT_EQ(Sent<wire::CS_GodsEndWait>().Count(), GodsWarManager::EndWaitTries);
}

TEST_F(WarBoardManager, AReconnectIsPendingUntilTheBoardHasOpened) {
    EXPECT_FALSE(Board().NeedReconnect());
    Push(wire::SC_GodsWarRepeat{.insId = 10002});
    EXPECT_TRUE(Board().NeedReconnect());
    EXPECT_TRUE(Board().InGodsWar());
    EXPECT_EQ(Board().ChapterId, 10002);
    Board().DoAfterMapReconnected();
    EXPECT_FALSE(Board().InGodsWar());
    // A repeat message with insId 0 says that no board is running: it clears both the pending
    // reconnect and the chapter id.
    Push(wire::SC_GodsWarRepeat{});
    EXPECT_FALSE(Board().NeedReconnect());
    EXPECT_EQ(Board().ChapterId, 0);
}

}  // namespace
}  // namespace r47
