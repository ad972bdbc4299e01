// The invasion's manager against the stand-in's sample raid: the panel and the donations, the
// lands and records of a counter-attack, its re-entry after a reconnection, the map file, and the
// server's GM text.
#include "game/invasion/foreign_manager.h"

#include "app/language_manager.h"
#include "config/tables/invasion.h"
#include "config/tabtoy_loader.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "engine/scene/time.h"
#include "game/common/facts.h"
#include "game/common/invasion/famous_data.h"
#include "game/common/player/player_manager.h"
#include "game/invasion/windows/enemy_console_window.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/world/world.h"
#include "sandbox/session.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

ForeignMnager& Raid() { return Manager<ForeignMnager>(); }

Ref<wire::WKLandInfo> Land(int id, int state, int answer) {
    return Share(wire::WKLandInfo{.state = state, .landId = id, .answer = answer});
}

List<int> LineIds(const Ref<ForeignRecordData>& group) {
    return group->datas.Select([](const auto& line) { return line->Id; });
}

struct Invasion : GameTest {
    Invasion() { Enter<PlayerManager, ForeignMnager>(); }
};

// The sample raid in its counter-attack stage.
struct CounterAttack : GameTest {
    CounterAttack() { Enter<PlayerManager, ForeignMnager>("invasion4"); }

    // Items donated until the lord has all ten of his action points, two for each.
    static void FillActions() {
        sandbox::Grant(Session(), {{2101, 3}});
        ASSERT_TRUE(Pilot::Await(Raid().Donate(3, ForeignMnager::DonateItems,
                                               {Share(wire::WKKeyValue{.id = 2101, .num = 3})})));
    }

    // The raid comes round to its counter-attack again, on a coast of its own.
    static void NextCounterAttack() { Time::SkipRealTime(100 * 60); }
};

// The sample raid in its defence stage, and in its invasion stage.
struct Defence : GameTest {
    Defence() { Enter<PlayerManager, ForeignMnager>("invasion2"); }
};

struct RaidLoops : GameTest {
    RaidLoops() { Enter<PlayerManager, ForeignMnager>("invasion3"); }
};

TEST(FamousDataTest, ReadsMapsAndPointsAndWritesThemBack) {
    const Ref<FamousData> data = FamousData::Parse(R"({"maps": {"3": {"id": 3, "mapName": "coast",
        "points": [{"id": 1, "camp": 9, "x": -20.5, "y": 40}, {"id": 2, "camp": 3, "x": 1, "y": 2}]}}})");
    ASSERT_EQ(data->maps.Count(), 1);
    const Ref<FamousData::FamousMapData> map = data->maps.GetOr(3);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapName, "coast");
    ASSERT_EQ(map->points.Count(), 2);
    EXPECT_EQ(map->points[0]->camp, FamousData::Camp::Empty);
    EXPECT_FLOAT_EQ(map->points[0]->x, -20.5F);
    EXPECT_EQ(FamousData::Parse(data->ToText())->ToText(), data->ToText());
    EXPECT_TRUE(FamousData::Parse(R"({"maps": {}})")->maps.IsEmpty());
}

TEST(FamousDataTest, RefusesWhatIsNoMapDocument) {
    for (const std::string_view text :
         {"not json", "[]", R"({"maps": []})", R"({"maps": {"three": {"id": 3}}})",
          R"({"maps": {"3": {"points": [{"id": 1}, {"id": 1}]}}})",
          R"({"maps": {"3": {"points": [{"id": 1, "camp": 4}]}}})"}) {
        EXPECT_THROW(FamousData::Parse(text), FormatError) << text;
    }
}

TEST_F(Invasion, TheSampleMapFileIndexesEveryPointByMapAndPoint) {
    EXPECT_TRUE(Raid().pointDatas.ContainsKey({3, 1}));
    EXPECT_TRUE(Raid().pointDatas.ContainsKey({3, 10}));
    EXPECT_FALSE(Raid().pointDatas.ContainsKey({4, 1}));
}

TEST_F(Invasion, AMapFileThatIsMissingOrCannotBeReadLeavesTheMapsEmptyWithoutThrowing) {
    TestLog::ExpectError("The counter-attack maps' points");
    for (const Ref<TextAsset>& file :
         {Ref<TextAsset>(), New<TextAsset>("not json"), New<TextAsset>(R"({"maps": []})")}) {
        Ref<FamousData> data;
        ASSERT_NO_THROW(data = FamousData::Read(file)) << (file ? file->bytes : "no file");
        Raid().AddEnemyMapData(data);
        EXPECT_TRUE(Raid().pointDatas.IsEmpty());
        EXPECT_TRUE(Raid().enemyData->maps.IsEmpty());
    }
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 3);
    Raid().AddEnemyMapData(nullptr);
    EXPECT_TRUE(Raid().enemyData->maps.IsEmpty());
}

// The event's quartermasters stand on the map at their rows' level, which their labels show, and
// nothing of the map's own stands on a cell beside one, so that no monster's label crowds theirs;
// nor does a lord's city of the map's own stand within two cells of one, where the quartermaster of
// the wall's stores stood against the city of Pang De, his label across its roof.
TEST_F(Invasion, TheQuartermastersStandAtTheirRowsLevelWithNothingOfTheMapsOwnBesideThem) {
    int found = 0;
    for (const Ref<WokouNpcDefine>& row : TabtoyLoader::Config().WokouNpc) {
        const Ref<wire::SC_ViewMoveOne> npc =
            sandbox::WorldObjects::Find(Stage::Server(), 960000 + row->id);
        ASSERT_TRUE(npc) << row->id;
        ++found;
        EXPECT_EQ(npc->level, 1) << row->id;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const Ref<wire::SC_ViewMoveOne> beside =
                    sandbox::WorldObjects::At(Stage::Server(), npc->x + i, npc->y + j);
                EXPECT_TRUE(!beside || beside->sceneType == 14)
                    << row->id << " beside " << beside->sceneType << " at " << npc->x + i << ","
                    << npc->y + j;
            }
        }
        // A city's anchor is the lowest of its two cells a side.
        for (int i = -3; i <= 2; ++i) {
            for (int j = -3; j <= 2; ++j) {
                const Ref<wire::SC_ViewMoveOne> city =
                    sandbox::WorldObjects::At(Stage::Server(), npc->x + i, npc->y + j);
                EXPECT_TRUE(!city || city->sceneType != 10)
                    << row->id << " by the city of " << city->name << " at " << npc->x + i << ","
                    << npc->y + j;
            }
        }
    }
    EXPECT_EQ(found, 4);
}

TEST_F(Invasion, ThePanelIsRaisedBeforeTheRequestReturnsIt) {
    Ref<wire::SC_WKMainPanel> raised;
    Raid().OnPanelChange.Add(Unowned([&](Ref<wire::SC_WKMainPanel> panel) { raised = panel; }));
    const Ref<wire::SC_WKMainPanel> panel = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(raised, panel);
    EXPECT_EQ(panel->waidiId, 3);
    EXPECT_EQ(panel->stage, 1);
    ASSERT_TRUE(panel->stageHP);
    EXPECT_FALSE(panel->stageDY);
}

// The defence lasts as long as its stage, and its reports are of its own time: the raiders' attack
// as it began, and a minute later that the wall still stood.
TEST_F(Defence, TheDefenceEndsWithItsStageAndItsReportsComeFromItsStart) {
    const Ref<wire::SC_WKMainPanel> panel = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(panel && panel->stage == 2 && panel->stageDY);
    const std::int64_t start = panel->stageEndTime - 10 * 60'000;
    EXPECT_EQ(panel->stageDY->endTime, panel->stageEndTime);
    ASSERT_EQ(panel->stageDY->papers.Count(), 1);
    EXPECT_EQ(panel->stageDY->papers[0]->time, start);
    Time::SkipRealTime(60);
    const Ref<wire::SC_WKMainPanel> later = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(later && later->stageDY);
    ASSERT_EQ(later->stageDY->papers.Count(), 2);
    EXPECT_EQ(later->stageDY->papers[1]->id, 223103);
    EXPECT_EQ(later->stageDY->papers[1]->time, start + 60'000);
}

// The raiders' six loops come at even steps of the ten-minute stage, counted from its own start:
// the count-down runs to the next loop, the last at the stage's end, and each loop passed has left
// one report, dated when it came.
TEST_F(RaidLoops, TheNextLoopAndItsReportsFollowFromTheStagesStart) {
    const Ref<wire::SC_WKMainPanel> first = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(first && first->stage == 3 && first->stageRQ);
    const std::int64_t start = first->stageEndTime - 10 * 60'000;
    ASSERT_LT(Time::UnixMilliseconds(), start + 100'000);
    EXPECT_EQ(first->stageRQ->currLoop, 0);
    EXPECT_EQ(first->stageRQ->loopTime, start + 100'000);
    EXPECT_TRUE(first->stageRQ->papers.IsEmpty());

    Time::SkipRealTime(static_cast<double>(start + 250'000 - Time::UnixMilliseconds()) / 1000);
    const Ref<wire::SC_WKMainPanel> later = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(later && later->stage == 3 && later->stageRQ);
    EXPECT_EQ(later->stageEndTime, first->stageEndTime);
    EXPECT_EQ(later->stageRQ->currLoop, 2);
    EXPECT_EQ(later->stageRQ->loopTime, start + 300'000);
    ASSERT_EQ(later->stageRQ->papers.Count(), 2);
    const List<std::pair<int, std::int64_t>> reports = later->stageRQ->papers.Select(
        [](const auto& paper) { return std::pair{paper->id, paper->time}; });
    EXPECT_EQ(reports, (List<std::pair<int, std::int64_t>>{{223104, start + 100'000},
                                                           {223105, start + 200'000}}));
    EXPECT_EQ(later->stageRQ->papers[0]->parm, (List<std::string>{"1", "Pine Wood"}));
    EXPECT_EQ(later->stageRQ->papers[1]->parm[0], "2");

    Time::SkipRealTime(static_cast<double>(start + 599'000 - Time::UnixMilliseconds()) / 1000);
    const Ref<wire::SC_WKMainPanel> last = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(last && last->stage == 3 && last->stageRQ);
    EXPECT_EQ(last->stageRQ->currLoop, 5);
    EXPECT_EQ(last->stageRQ->loopTime, last->stageEndTime);
    EXPECT_EQ(last->stageRQ->papers.Count(), 5);
}

TEST_F(Invasion, ADonationSendsItsKindAndThingsAndIsTrueOnlyWhenAccepted) {
    const bool given = Pilot::Await(Raid().Donate(
        3, ForeignMnager::DonateResources, {Share(wire::WKKeyValue{.id = 12, .num = 5000})}));
    EXPECT_TRUE(given);
    const List<Ref<wire::CS_WKjx>> sent = Sent<wire::CS_WKjx>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->waidiId, 3);
    EXPECT_EQ(sent[0]->jxType, 1);
    ASSERT_EQ(sent[0]->data.Count(), 1);
    EXPECT_EQ(sent[0]->data[0]->num, 5000);
    EXPECT_FALSE(Pilot::Await(Raid().Donate(3, ForeignMnager::DonateItems,
                                            {Share(wire::WKKeyValue{.id = 2101, .num = 1})})))
        << "items are given in the counter-attack stage only";
}

TEST_F(Invasion, StartingSetsTheEventAndItsLandsEvenWhenRefused) {
    EXPECT_FALSE(Pilot::Await(Raid().StartFG(3, 1))) << "the sample raid is in its donation stage";
    EXPECT_EQ(Raid().wdID, 3);
    EXPECT_EQ(Raid().landDatas.Count(), 10);
    const Ref<EnemyLandData> beach = Raid().landDatas.GetOr(1);
    ASSERT_TRUE(beach && beach->define());
    EXPECT_EQ(beach->define()->nameId, 223010);
    EXPECT_FALSE(beach->landInfo);
    ASSERT_TRUE(beach->pointData());
    EXPECT_FLOAT_EQ(beach->pointData()->x, -520);
}

TEST_F(Invasion, AFullLandListKeepsTheLandsItLeavesOutAndAddsThoseItNames) {
    Raid().wdID = 3;
    Raid().AnalysisLandDatas(3);
    TestLog::ExpectError("a land of the counter-attack map that no table knows: (3, 42)");
    int raised = 0;
    Raid().OnLandsChange.Add(Unowned([&] { ++raised; }));
    Push(wire::SC_WKFGins{.energy = 5, .currLandId = 1, .lands = {Land(1, 1, 0), Land(42, 1, -1)}});
    Push(wire::SC_WKFGins{.energy = 4, .currLandId = 2, .lands = {Land(2, 1, -1)}});
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Raid().currentLandID, 2);
    EXPECT_EQ(Raid().ReInfos->energy, 4);
    EXPECT_EQ(Raid().landDatas.Count(), 11);
    ASSERT_TRUE(Raid().landDatas.GetOr(1)->landInfo);
    EXPECT_EQ(Raid().landDatas.GetOr(1)->landInfo->answer, 0);
    EXPECT_FALSE(Raid().landDatas.GetOr(42)->define()) << "no row names land 42";
}

TEST_F(Invasion, OneLandChangesItsEntryAndAnUnknownOrMissingLandMovesTheArmyOnly) {
    Raid().AnalysisLandDatas(3);
    List<int> raised;
    Raid().OnLandChange.Add(
        Unowned([&](Ref<EnemyLandData> land) { raised.Add(land->define()->landId); }));
    Push(wire::SC_WKFGLand{.currLandId = 2, .land = Land(2, 1, 0)});
    Push(wire::SC_WKFGLand{.currLandId = 5, .land = Land(77, 1, 0)});
    EXPECT_EQ(Raid().currentLandID, 5);
    Push(wire::SC_WKFGLand{.currLandId = 4});
    EXPECT_EQ(Raid().currentLandID, 4);
    EXPECT_EQ(raised, List<int>({2}));
    EXPECT_FALSE(Raid().landDatas.ContainsKey(77));
}

TEST_F(Invasion, ALandsTypeIsTheArmysThenInSightThenInTheFog) {
    Raid().AnalysisLandDatas(3);
    Raid().currentLandID = 1;
    struct Case {
        int land;
        Ref<wire::WKLandInfo> info;
        int type;
        bool visible;
    };
    for (const Case& each :
         {Case{1, nullptr, 0, false}, Case{2, nullptr, 1, false}, Case{3, Land(3, 0, 0), 2, true},
          Case{4, Land(4, 0, -1), 1, false}, Case{5, Land(5, 1, -1), 2, true}}) {
        const Ref<EnemyLandData> land = Raid().landDatas.GetOr(each.land);
        land->landInfo = each.info;
        EXPECT_EQ(Raid().GetType(land), each.type) << each.land;
        EXPECT_EQ(ForeignMnager::IsLandVisible(land), each.visible) << each.land;
    }
}

TEST_F(Invasion, RecordsOfOneTimeFormOneGroupWhereverItStands) {
    int raised = 0;
    Raid().OnRecordChange.Add(Unowned([&] { ++raised; }));
    Push(wire::SC_WKFGRecord{.id = 223120, .time = 1000});
    Push(wire::SC_WKFGRecord{.id = 223121, .time = 2000, .parm = {"copper"}});
    Push(wire::SC_WKFGRecord{.id = 223122, .time = 1000});
    EXPECT_EQ(raised, 3);
    ASSERT_EQ(Raid().records.Count(), 2);
    EXPECT_EQ(Raid().records[0]->time, 1000);
    EXPECT_EQ(LineIds(Raid().records[0]), List<int>({223120, 223122}));
    EXPECT_EQ(Raid().records[1]->datas[0]->Parm, List<std::string>({"copper"}));
}

TEST_F(Invasion, AQuitThatIsRefusedKeepsTheRecordsAndThePause) {
    Push(wire::SC_WKFGRecord{.id = 223120, .time = 1000});
    Push(wire::SC_WKFGStopTime{.time = 5000});
    EXPECT_FALSE(Pilot::Await(Raid().Quit())) << "no counter-attack runs";
    EXPECT_EQ(Raid().records.Count(), 1);
    EXPECT_TRUE(Raid().stopTime);
}

TEST_F(Invasion, TheServersEndClearsThePauseAndKeepsTheRecords) {
    int quits = 0;
    Raid().OnWKQuit.Add(Unowned([&] { ++quits; }));
    Push(wire::SC_WKFGRecord{.id = 223120, .time = 1000});
    Push(wire::SC_WKFGStopTime{.time = 5000});
    Push(wire::SC_WKInsQuit{.insId = 3});
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Raid().stopTime);
    EXPECT_EQ(Raid().records.Count(), 1);
}

TEST_F(Invasion, ARepeatAfterAReconnectionMarksTheCounterAttackAsOpen) {
    EXPECT_FALSE(facts::invasionCounterAttackOpen());
    EXPECT_FALSE(facts::invasionNeedsReconnect());
    Push(wire::SC_WKRepeat{.insId = 3});
    EXPECT_TRUE(Raid().needReconnect);
    EXPECT_EQ(Raid().wdID, 3);
    EXPECT_EQ(Raid().landDatas.Count(), 10);
    EXPECT_TRUE(facts::invasionCounterAttackOpen());
    EXPECT_TRUE(facts::invasionNeedsReconnect());
}

TEST_F(Invasion, AGmTextShowsWholeAndOnlyOneThatBeginsWithTheMarkerStoresTheUserId) {
    StoredSettings::SetString("AdminUserId", "kept");
    Push(wire::SC_GMmsg{.info = "note uid-1_7"});
    EXPECT_EQ(StoredSettings::GetString("AdminUserId"), "kept");
    Handle<EnemyConsoleWindow> window = UIManager::Instance().FindWindow<EnemyConsoleWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->txt->Text(), "note uid-1_7");
    Push(wire::SC_GMmsg{.info = "uid-1_10086"});
    EXPECT_EQ(StoredSettings::GetString("AdminUserId"), "10086");
    window = UIManager::Instance().FindWindow<EnemyConsoleWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->txt->Text(), "uid-1_10086");
}

TEST_F(CounterAttack, AMoveAlongARoadChangesTheArmysLandAndOneToAnUnlinkedLandIsRefused) {
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    ASSERT_TRUE(Raid().ReInfos);
    EXPECT_EQ(Raid().currentLandID, 1);
    EXPECT_EQ(Raid().GetType(Raid().landDatas.GetOr(2)), 2) << "the beach's neighbour is in sight";
    EXPECT_EQ(Raid().GetType(Raid().landDatas.GetOr(10)), 1);
    EXPECT_FALSE(Pilot::Await(Raid().FGMove(10)));
    EXPECT_EQ(Raid().currentLandID, 1);
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(2)));
    Settle();
    EXPECT_EQ(Raid().currentLandID, 2);
    ASSERT_EQ(Raid().records.Count(), 1);
    EXPECT_EQ(Raid().records[0]->datas.Count(), 2);
    EXPECT_EQ(Raid().GetType(Raid().landDatas.GetOr(3)), 2)
        << "the new land's neighbours come into sight";
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(3)));
    Settle();
    EXPECT_TRUE(Raid().stopTime) << "the pine wood's ambush rests the army";
    EXPECT_TRUE(Pilot::Await(Raid().Quit()));
    EXPECT_TRUE(Raid().records.IsEmpty());
    EXPECT_FALSE(Raid().stopTime);
}

// A land's event plays as its row has it, on the first visit only: the event's line and its
// answer's, the answer's energy beside the march's point, its rest and its drop group. The first
// team leads nobody, so the pine wood's ambush beats it; its rest holds every move until it ends.
TEST_F(CounterAttack, EachLandsEventPlaysItsRowOnTheFirstVisitOnly) {
    FillActions();
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    EXPECT_EQ(Raid().ReInfos->energy, 10);
    struct Visit {
        int land;
        std::string lines;  // the record of the move, or none
        int energy;
        int rest;    // seconds
        int copper;  // gained
        int answer;
    };
    for (const Visit& visit : List<Visit>{
             {4, "You found a chest.\nThe chest held Copper ×20000, Grain ×20000.", 9, 0, 20000, 0},
             {2,
              "A village held by the raiders.\nFishing Village is free; its people join your army.",
              9, 0, 50000, 0},
             {3, "Raiders ambushed your army.\nThe ambush cost your army 2 energy.", 6, 20, 0, 1},
             {2, "", 5, 0, 0, 0}}) {
        Raid().stopTime = nullptr;
        const int records = Raid().records.Count();
        const std::int64_t copper = sandbox::Held(Session(), 12);
        ASSERT_TRUE(Pilot::Await(Raid().FGMove(visit.land))) << visit.land;
        Settle();
        EXPECT_EQ(Raid().ReInfos->energy, visit.energy) << visit.land;
        EXPECT_EQ(sandbox::Held(Session(), 12) - copper, visit.copper) << visit.land;
        EXPECT_EQ(Raid().landDatas.GetOr(visit.land)->landInfo->answer, visit.answer) << visit.land;
        if (visit.lines.empty()) {
            EXPECT_EQ(Raid().records.Count(), records) << "a land's event is met once";
        } else {
            ASSERT_EQ(Raid().records.Count(), records + 1) << visit.land;
            EXPECT_EQ(EnemyRecordListItem::Content(*Raid().records.Last()), visit.lines);
        }
        if (visit.rest == 0) {
            EXPECT_FALSE(Raid().stopTime) << visit.land;
            continue;
        }
        ASSERT_TRUE(Raid().stopTime) << visit.land;
        EXPECT_EQ(Raid().stopTime->time - Raid().records.Last()->time, visit.rest * 1000);
        Pilot::Wait(visit.rest - 1);
        EXPECT_FALSE(Pilot::Await(Raid().FGMove(2))) << "the server holds the army at rest";
        Pilot::Wait(1);
    }
}

// A record names the land and what it gave by their rows in the language that the client logged
// in with, as the record's own line is in that language, where the names were English in every
// language: in simplified or traditional Chinese for such a client, in English for an English one
// (EachLandsEventPlaysItsRowOnTheFirstVisitOnly).
TEST_F(CounterAttack, ARecordNamesTheLandAndTheGoodsInTheLanguageThatTheClientLoggedInWith) {
    EXPECT_EQ(Session().account->language, static_cast<int>(LanguageType::En));
    FillActions();
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    for (const auto& [language, land, named] : List<std::tuple<LanguageType, int, std::string>>{
             {LanguageType::Ch, 4, "铜钱 ×20000, 粮食 ×20000"}, {LanguageType::Zh, 2, "漁村"}}) {
        Session().account->language = static_cast<int>(language);
        ASSERT_TRUE(Pilot::Await(Raid().FGMove(land))) << land;
        Settle();
        const List<Ref<RecordData::SCRecord>>& lines = Raid().records.Last()->datas;
        ASSERT_FALSE(lines.IsEmpty()) << land;
        EXPECT_EQ(lines.Last()->Parm, List<std::string>{named}) << land;
    }
}

// A fight is won by a team as strong as its raiders and lost by a weaker one, with each answer's
// energy, rest and line: the pine wood's ambush, and the captain in the raiders' camp, past the
// two harbours' chests.
TEST_F(CounterAttack, AFightIsWonByATeamOfItsRaidersPowerAndLostByAWeakerOne) {
    struct Fight {
        List<int> road;
        int power;
        int energy;
        int rest;  // seconds
        std::string lines;
    };
    for (const Fight& fight : List<Fight>{
             {{2, 3},
              2999,
              7,
              20,
              "Raiders ambushed your army.\nThe ambush cost your army 2 energy."},
             {{2, 3},
              3000,
              8,
              10,
              "Raiders ambushed your army.\nYour army beat off the ambush at Pine Wood."},
             {{4, 8, 10},
              29999,
              4,
              30,
              "The raiders' captain challenges your army.\nThe captain drove your army back from "
              "Raiders' Camp."},
             {{4, 8, 10},
              30000,
              7,
              0,
              "The raiders' captain challenges your army.\nThe raiders' captain has fallen at "
              "Raiders' Camp."}}) {
        sandbox::Team(Session(), 1)->armyInfo = {
            Share(wire::GroupInfo{.heroId = 1, .power = fight.power})};
        NextCounterAttack();
        FillActions();
        ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
        Raid().stopTime = nullptr;
        for (const int land : fight.road) {
            ASSERT_TRUE(Pilot::Await(Raid().FGMove(land))) << land;
        }
        Settle();
        EXPECT_EQ(Raid().ReInfos->energy, fight.energy) << fight.power;
        EXPECT_EQ(EnemyRecordListItem::Content(*Raid().records.Last()), fight.lines);
        if (fight.rest == 0) {
            EXPECT_FALSE(Raid().stopTime) << fight.power;
            continue;
        }
        ASSERT_TRUE(Raid().stopTime) << fight.power;
        EXPECT_EQ(Raid().stopTime->time - Raid().records.Last()->time, fight.rest * 1000)
            << fight.power;
    }
}

// Left, the counter-attack goes on without the army: sent again, it lands on the beach of the
// coast that it left, the village that it freed stays free and gives its reward no more, and the
// march there costs its point. The entry costs none. Only the next counter-attack's coast is new.
TEST_F(CounterAttack, ALandFreedStaysFreedAfterALeaveAndGivesItsRewardOnce) {
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    std::int64_t copper = sandbox::Held(Session(), 12);
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(2)));
    Settle();
    EXPECT_EQ(Raid().ReInfos->energy, 4) << "the village gives back the march's point";
    EXPECT_EQ(sandbox::Held(Session(), 12) - copper, 50000);
    ASSERT_TRUE(Pilot::Await(Raid().Quit()));

    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    EXPECT_EQ(Raid().ReInfos->energy, 4) << "an entry costs no point";
    EXPECT_EQ(Raid().currentLandID, 1) << "the army comes back by the beach";
    const Ref<EnemyLandData> village = Raid().landDatas.GetOr(2);
    ASSERT_TRUE(village && village->landInfo);
    EXPECT_EQ(village->landInfo->answer, 0) << "the village is still free";
    EXPECT_EQ(Raid().GetType(Raid().landDatas.GetOr(3)), 2) << "what it saw is still in sight";
    copper = sandbox::Held(Session(), 12);
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(2)));
    Settle();
    EXPECT_EQ(Raid().ReInfos->energy, 3);
    EXPECT_EQ(sandbox::Held(Session(), 12), copper);
    EXPECT_TRUE(Raid().records.IsEmpty()) << "its event is not met again";
    ASSERT_TRUE(Pilot::Await(Raid().Quit()));

    NextCounterAttack();
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    EXPECT_EQ(Raid().landDatas.GetOr(2)->landInfo->answer, -1) << "a new coast";
    copper = sandbox::Held(Session(), 12);
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(2)));
    Settle();
    EXPECT_EQ(sandbox::Held(Session(), 12) - copper, 50000);
}

// A reconnection with the map open asks for a re-entry that the next entry to the city would make;
// once the counter-attack is left or over, there is none to make.
TEST_F(CounterAttack, LeavingOrTheServersEndDropsAReentryThatAReconnectionAskedFor) {
    for (const bool byTheServer : {false, true}) {
        ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
        Push(wire::SC_WKRepeat{.insId = 3});
        ASSERT_TRUE(facts::invasionNeedsReconnect());
        if (byTheServer) {
            Push(wire::SC_WKInsQuit{.insId = 3});
        } else {
            ASSERT_TRUE(Pilot::Await(Raid().Quit()));
        }
        EXPECT_FALSE(facts::invasionNeedsReconnect()) << byTheServer;
        EXPECT_FALSE(facts::invasionCounterAttackOpen()) << byTheServer;
    }
}

// The map's energy is the page's action points: the lord starts with those that he has, the map
// spends them, and the page shows what is left.
TEST_F(CounterAttack, TheMapsEnergyIsTheActionPointsThatThePageShows) {
    sandbox::Grant(Session(), {{2101, 1}});
    ASSERT_TRUE(Pilot::Await(Raid().Donate(3, ForeignMnager::DonateItems,
                                           {Share(wire::WKKeyValue{.id = 2101, .num = 1})})));
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    ASSERT_TRUE(Raid().ReInfos);
    EXPECT_EQ(Raid().ReInfos->energy, 6) << "four, and two for the item";
    // The old harbour's chest: the march's one point.
    ASSERT_TRUE(Pilot::Await(Raid().FGMove(4)));
    Settle();
    EXPECT_EQ(Raid().ReInfos->energy, 5);
    const Ref<wire::SC_WKMainPanel> panel = Pilot::Await(Raid().GetPanel());
    ASSERT_TRUE(panel && panel->stageFG);
    EXPECT_EQ(panel->stageFG->action, 5);
}

TEST_F(CounterAttack, ItemsDonatedRaiseTheActions) {
    sandbox::Grant(Session(), {{2101, 2}});
    Ref<wire::SC_WKMainPanel> panel;
    Raid().OnPanelChange.Add(Unowned([&](Ref<wire::SC_WKMainPanel> pushed) { panel = pushed; }));
    ASSERT_TRUE(Pilot::Await(Raid().Donate(3, ForeignMnager::DonateItems,
                                           {Share(wire::WKKeyValue{.id = 2101, .num = 1})})));
    ASSERT_TRUE(panel && panel->stageFG);
    EXPECT_EQ(panel->stageFG->action, 6) << "four, and two for the item";
    EXPECT_FALSE(Pilot::Await(Raid().Donate(3, ForeignMnager::DonateResources,
                                            {Share(wire::WKKeyValue{.id = 12, .num = 1000})})))
        << "resources are given in the donation stage only";
}

}  // namespace
}  // namespace r47
