/*
 * Runs the client's picture of the city against a sandbox server that logs the lord in with a
 * ready-made city. A test changes that picture in two ways: Push hands over a message made up on
 * the spot, while requests go to the server, whose answers are let in by awaiting the task or by
 * Settle. The checks then read buildings and lands by number or type, or look at what the events
 * told. Several tests take a CityBuilding before a push and read it afterwards, which relies on
 * records being replaced inside that same object.
 */
#include "game/common/city/building_manager.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/heroes/windows/hero_dispatch_window.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using enum wire::BuildingState;

BuildingManager& Buildings() { return Manager<BuildingManager>(); }

// The land number goes into id, which is how a pushed record finds its land. Without states the
// list stays empty, as for a building where nothing is under way.
Ref<wire::BuildingData> Record(int land, int type, int level,
                               List<wire::BuildingState> states = {}) {
    return Share(wire::BuildingData{
        .id = land, .buildingType = type, .level = level, .state = std::move(states)});
}

struct Territory : GameTest {
    // The unlock rules read the lord's level from PlayerManager and the harvest's cards depend on
    // GuideManager, so both are entered beside the manager under test.
    Territory() { Enter<PlayerManager, BuildingManager, GuideManager>(); }

    template <class T>
    static List<Ref<T>> Sent() {
        return Session().server->Received<T>();
    }
};

TEST_F(Territory, TheSampleCityArrivesAtLoginAndAnswersTheLookups) {
    EXPECT_EQ(Buildings().GetBuildingDataByLandId(101)->buildingData->buildingType, 1001);
    // This lookup takes a building type where the one above takes a land: type 1001 is what stands
    // on land 101.
    EXPECT_EQ(Buildings().GetBuildingDataById(1001)->buildingData->level, 8);
    EXPECT_EQ(facts::buildingLevel(1001), 8);
    // A type without a building gives no level at all, which callers can tell apart from level 0.
    EXPECT_EQ(facts::buildingLevel(1019), std::nullopt);
    EXPECT_EQ(Buildings().GetLandDataById(120)->defaultBuildID, 1000);
    EXPECT_EQ(Buildings().GetBuildingSpaceDatas(), List<int>{1});
    // Camps are matched by the type's digits in the one lookup and exactly in the other.
    EXPECT_EQ(Buildings().GetNumOfBuildById(1002), 0);
    EXPECT_EQ(Buildings().GetNumOfBuildById(10021), 1);
    // No building has 1002 as its own type. The answer is still yes because 10021 and its siblings
    // begin with those digits.
    EXPECT_TRUE(Buildings().IsBuildInState(1002, 0, true));
    EXPECT_EQ(Buildings().GetSoldCampBuild(false)->buildingData->buildingType, 10022);
    EXPECT_EQ(Buildings().GetSoldCampBuild(true)->buildingData->buildingType, 10024);
}

TEST_F(Territory, ThePushReplacesRecordsInPlaceAndKeepsThoseItDoesNotName) {
    const Ref<CityBuilding> palace = Buildings().GetBuildingDataByLandId(101);
    // Starts at -1 because 0 is itself a value the event sends, so silence and a push of the whole
    // territory stay distinct.
    int heard = -1;
    Buildings().OnBuildingDataChanged.Add(Unowned([&](int land) { heard = land; }));
    Push(wire::SC_TerritoryInfo{.buildingData = {Record(101, 1001, 9)}});
    // A territory push may touch many lands, so listeners get 0 in place of a land number.
    EXPECT_EQ(heard, 0);
    // The object itself is compared, not its contents: whoever holds the building from before must
    // see the new level without asking again.
    EXPECT_EQ(Buildings().GetBuildingDataByLandId(101).Get(), palace.Get());
    EXPECT_EQ(palace->buildingData->level, 9);
    EXPECT_TRUE(Buildings().GetBuildingDataByLandId(117));

    heard = -1;
    // An empty push removes nothing, yet listeners are still told.
    Push(wire::SC_TerritoryInfo{});
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(palace->buildingData->level, 9);
}

TEST_F(Territory, AnIdleCampAnswersForTheWholeFamilyAndTiesKeepTheRightOne) {
    for (const int land : {102, 103, 104, 105}) {
        Buildings().GetBuildingDataByLandId(land)->SetState(BdstTrain, true);
    }
    // With all four camps training, the family number finds nothing at all rather than some busy
    // camp.
    EXPECT_FALSE(Buildings().GetBuildingDataById(1002));
    EXPECT_FALSE(Buildings().IsSoldierCampIdle());
    // Freeing the camp on 104 makes it the single idle one, so the family lookup has to return
    // that land.
    Buildings().GetBuildingDataByLandId(104)->SetState(BdstTrain, false);
    EXPECT_EQ(Buildings().GetBuildingDataById(1002)->buildingData->id, 104);

    // Barracks at 6 and 6: the lookup by type keeps the first, the camps' fold the later type.
    Push(wire::SC_RefreshOneBuild{.build = Record(102, 10023, 6)});
    EXPECT_EQ(Buildings().GetBuildingDataById(10023)->buildingData->level, 6);
    EXPECT_EQ(Buildings().GetSoldCampBuild(false)->buildingData->buildingType, 10023);
}

TEST_F(Territory, TheNextBuildingToUpgradeIsTheLowestUnlockedBelowItsTop) {
    // The Hall of Honour needs lord level 10, which the sample lord has.
    const Ref<CityBuilding> next = Buildings().GetMinOrMaxLevelLandData(true, true);
    EXPECT_EQ(next->buildingData->level, 2);
    EXPECT_EQ(next->buildingData->buildingType, 1012);
    // At level 10 the building of type 1012 is no longer the lowest that can go up, and the choice
    // passes to 1018.
    Push(wire::SC_RefreshOneBuild{.build = Record(115, 1012, 10)});
    EXPECT_EQ(Buildings().GetMinOrMaxLevelLandData(true, true)->buildingData->buildingType, 1018);
}

TEST_F(Territory, TheUnlockRulesSayWhyATypeIsLocked) {
    // Folds the two results of IsUnlock into one string: "open" when it says yes, otherwise the
    // reason it wrote into why.
    const auto reason = [](int type) {
        std::string why;
        return Buildings().IsUnlock(type, why) ? std::string("open") : why;
    };
    EXPECT_EQ(reason(1001), "open");
    EXPECT_EQ(reason(1009), "open");
    // The sample palace stands at 8, which satisfies the 6 that type 1009 asks for. Put down to 5,
    // it locks both 1009 and 1019, each naming its own level.
    Push(wire::SC_RefreshOneBuild{.build = Record(101, 1001, 5)});
    EXPECT_EQ(reason(1009), "Needs Palace at level 6.");
    EXPECT_EQ(reason(1019), "Needs Palace at level 7.");
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    // The lord's record is changed in place through the shared reference, with no push, so the
    // rule has to read the level when it is asked.
    lord->playerLevel = 9;
    EXPECT_EQ(reason(1012), "Needs lord level 10.");
    EXPECT_FALSE(Buildings().IsUnlock(4242));

    std::string why;
    // Dispatching has a threshold of its own: with the palace at 5 the needed level 2 is met, and
    // at 1 it is not.
    EXPECT_TRUE(Buildings().IsDispatchUnlock(1003, why));
    Push(wire::SC_RefreshOneBuild{.build = Record(101, 1001, 1)});
    EXPECT_FALSE(Buildings().IsDispatchUnlock(1003, why));
    EXPECT_EQ(why, "Needs Palace at level 2.");
}

TEST_F(Territory, TheMostImportantActivityShowsAndAStateWithoutARowCountsEqual) {
    const Ref<CityBuilding> camp = Buildings().GetBuildingDataByLandId(105);
    camp->SetState(BdstTrain, true);
    camp->SetState(BdstUpgrade, true);
    // Setting the same state twice must leave one entry, or a single clearing below would not
    // bring the training back. Hence two states are counted, not three.
    camp->SetState(BdstUpgrade, true);
    EXPECT_EQ(camp->buildingState, BdstUpgrade);
    EXPECT_EQ(camp->GetAllStates().Count(), 2);
    // Training was never cleared, only outranked by the upgrade, so it shows again by itself.
    camp->SetState(BdstUpgrade, false);
    EXPECT_EQ(camp->buildingState, BdstTrain);

    // A state that no table knows, said once when it comes, ranks with the others.
    TestLog::ExpectError("The server sent a building's state that no table knows: 3");
    Push(wire::SC_RefreshOneBuild{
        .build = Record(105, camp->buildingData->buildingType, camp->buildingData->level,
                        {BdstTrain, static_cast<wire::BuildingState>(3)})});
    // The unknown state neither displaces the training nor breaks the choice between the two.
    EXPECT_EQ(camp->buildingState, BdstTrain);
    // The expected error still counts among the lines, so 1 means it was written once for this
    // push.
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

TEST_F(Territory, ARebuiltLandGetsTheRowAndMenuOfItsNewType) {
    const Ref<CityBuilding> field = Buildings().GetBuildingDataByLandId(118);
    // The rest proves something only if the land starts out as another type, so a changed sample
    // city stops the test here.
    ASSERT_EQ(field->StaticData()->id, 1016);
    Push(wire::SC_RefreshOneBuild{.build = Record(118, 1004, 1)});
    // The building object is kept while its type changes, so a row or menu remembered from type
    // 1016 would be stale and has to be looked up again.
    EXPECT_EQ(field->StaticData()->id, 1004);
    EXPECT_TRUE(field->functions.ContainsKey(23));
}

TEST_F(Territory, ARemovalOutsideTheCityEmptiesTheLand) {
    int heard = 0;
    Buildings().OnBuildingDataChanged.Add(Unowned([&](int land) { heard = land; }));
    // Type 1000 is what an empty land carries as its default, so a record of that type means that
    // the building is gone.
    Push(wire::SC_RefreshOneBuild{.build = Record(118, 1000, 1)});
    EXPECT_EQ(heard, 118);
    EXPECT_FALSE(Buildings().GetBuildingDataByLandId(118));
    EXPECT_EQ(Buildings().GetLandDataById(118)->defaultBuildID, 1000);
    // The list is checked apart from the lookup by land, since an entry left behind in it would
    // still be met by whoever walks the list.
    EXPECT_FALSE(
        Buildings().BuildingDatas.Exists([](const auto& data) { return data->id == 118; }));
}

TEST_F(Territory, OnlyAnAcceptedBlockOpensItsLands) {
    Ref<wire::SC_UnlockSpace> heard;
    Buildings().OnUnlockSpace.Add(Unowned([&](const Ref<wire::SC_UnlockSpace>& m) { heard = m; }));
    const auto land = [](int open) {
        return Share(wire::LandData{.id = 126, .defaultUnlock = open});
    };
    // Result 0 is a refusal. The message still carries land 126 as open, and that must be ignored
    // although listeners hear the message itself.
    Push(wire::SC_UnlockSpace{.result = 0, .land = {land(1)}, .space = wire::UnlockSpaceNum::Two});
    EXPECT_TRUE(heard);
    EXPECT_EQ(Buildings().GetBuildingSpaceDatas(), List<int>{1});
    EXPECT_EQ(Buildings().GetLandDataById(126)->defaultUnlock, 0);

    ServerConnector::SendToGameSvr(wire::CS_UnlockSpace{.space = wire::UnlockSpaceNum::Two});
    Settle();
    EXPECT_EQ(Buildings().GetBuildingSpaceDatas(), (List<int>{1, 2}));
    // Land 127 was not named by the test, so its opening can only come from the server's own
    // answer.
    EXPECT_EQ(Buildings().GetLandDataById(127)->defaultUnlock, 1);
}

TEST_F(Territory, AnUpgradeRunsItsTimeAndASpeedUpPastItsEndFinishesIt) {
    const Task<bool> started = Buildings().Request_UpdagerBuilding(105);
    EXPECT_TRUE(Pilot::Await(started));
    const Ref<CityBuilding> camp = Buildings().GetBuildingDataByLandId(105);
    EXPECT_EQ(camp->buildingState, BdstUpgrade);
    // The time is that of the level the camp stands on, 6, not of the 7 it is going to.
    const Ref<BuildingTimeDefine> row = TabtoyLoader::Config().BuildingTime.Find(
        [](const auto& r) { return r->type == 10021 && r->level == 6; });
    // The sample lord builds 15% faster, as the level-up window reckons it.
    const int seconds = CeilToInt(row->time / 1.15);
    // One second of leeway, since the clock already runs between the start and this reading.
    EXPECT_NEAR(camp->UpgradeTime(), seconds, 1);
    // The shortened time is rounded up to whole seconds: a row of 100 would give 100 / 1.15 =
    // 86.96, so 87.
    EXPECT_EQ(camp->buildingData->totalTime, seconds);
    Pilot::Wait(2.5F);
    EXPECT_NEAR(camp->UpgradeTime(), seconds - 3, 1);

    // The hour-long haste, as many as it takes.
    const int hastes = row->time / 3600 + 1;
    // The items must be in the lord's bag before the request that spends them.
    sandbox::Grant(Session(), {{2102, hastes}});
    int speedUps = 0;
    Buildings().OnBuildSpeedUp.Add(Unowned([&] { ++speedUps; }));
    ServerConnector::SendToGameSvr(
        wire::CS_BuildingSpeedUp{.id = 105, .itemId = 2102, .itemNum = hastes});
    Settle();
    EXPECT_EQ(camp->buildingData->level, 7);
    EXPECT_EQ(camp->buildingState, BdstIdle);
    EXPECT_EQ(camp->UpgradeTime(), 0);

    Buildings().SpeedUp(105, UIUtils::ClientTimeMillisecond() + 10'000);
    Buildings().SpeedUp(999, 0);
    // The request and the two direct calls together sound the event a single time.
    EXPECT_EQ(speedUps, 1);
}

TEST_F(Territory, ARefusedOrUnansweredBuildSaysWhyAndAnAcceptedOneAddsTheBuilding) {
    EXPECT_FALSE(Pilot::Await(Buildings().BuildBuilding(120, 1004)));
    Pilot::Expect("~\"could not be started: 5\"");
    // No answer in time is the code 0.
    Session().server->withheld.Add(wire::CS_Build::Type.msgId);
    EXPECT_FALSE(Pilot::Await(Buildings().BuildBuilding(120, 1017)));
    Pilot::Expect("~\"could not be started: 0\"");
    // Neither the refusal nor the silence may leave a building behind on the land.
    EXPECT_FALSE(Buildings().GetBuildingDataByLandId(120));
    // Without this the next build would go unanswered too.
    Session().server->withheld.Clear();
    EXPECT_TRUE(Pilot::Await(Buildings().BuildBuilding(120, 1017)));
    EXPECT_EQ(Buildings().GetBuildingDataByLandId(120)->buildingData->buildingType, 1017);
    EXPECT_EQ(Buildings().GetLandDataById(120)->defaultBuildID, 1017);
    // The land is taken by now, and a second building on it is turned down instead of replacing
    // the first.
    EXPECT_FALSE(Buildings().AddBuilding(Record(120, 1017, 1)));
}

// Of a type that takes heroes and stands on several lands the server keeps one on a land that
// stands for the type, by which the dispatch list shows it: of the sample city's farms, the one at
// 121.
TEST_F(Territory, TheServerKeepsATypeOnSeveralLandsOnOneThatStandsForIt) {
    sandbox::Grant(Session(), {{3005, 3}});
    const auto build = [](int land, int type) {
        return Pilot::Await(Buildings().BuildBuilding(land, type));
    };
    const auto remove = [](int land) { return Pilot::Await(Buildings().SendRemoveBuilding(land)); };
    // The sample lord opens 125 first, whose condition he meets.
    EXPECT_TRUE(Pilot::Await(BuildingManager::UnlockLand(125, {})));
    // One farm is left, at 118; a second goes on a land that stands for farms.
    EXPECT_TRUE(remove(121));
    // Refused because the remaining farm on 118 does not stand for the type, and 125 would not
    // either.
    EXPECT_FALSE(build(125, 1016));
    // Another type takes 121, which leaves 120 as the place for a farm that stands for the type.
    EXPECT_TRUE(build(121, 1017));
    EXPECT_TRUE(build(120, 1016));
    // The same build that was refused above passes now that the farm on 120 stands for the type.
    EXPECT_TRUE(build(125, 1016));
    // Farms are on 118, 120 and 125, but only the one on 120 stands for the type, so it has to
    // stay while 118 may go.
    EXPECT_FALSE(remove(120));
    EXPECT_TRUE(remove(118));
    Settle();
    const List<Ref<wire::BuildingData>> listed = HeroDispatchWindow::DispatchBuildings();
    EXPECT_TRUE(listed.Exists([](const Ref<wire::BuildingData>& data) { return data->id == 120; }));
    EXPECT_TRUE(listed.Exists(
        [](const Ref<wire::BuildingData>& data) { return data->buildingType == 1017; }));
}

TEST_F(Territory, TheGoldUpgradeWaitsForThePushToChangeTheRecordAndTellsOfItsEndThen) {
    const Ref<CityBuilding> field = Buildings().GetBuildingDataByLandId(121);
    List<std::pair<int, int>> upgraded;
    signals::buildingUpgraded.Listen(
        Unowned([&](int type, int level) { upgraded.Add({type, level}); }));
    // Holds back the server's own answer, so that the one pushed below is what completes the
    // request.
    Session().server->withheld.Add(wire::CS_BuildingUpgrade::Type.msgId);
    const Task<bool> paid = Buildings().Request_UseGoldUpdagerBuilding(121);
    // The answer names level 9 on purpose: if the manager took its record from here, the level
    // would no longer read 4.
    Push(wire::SC_BuildingUpgrade{.retCode = wire::BuildingUpgradeRetCode::UpSuceess,
                                  .buildingData = Record(121, 1016, 9)});
    EXPECT_TRUE(paid.Result());
    EXPECT_EQ(field->buildingData->level, 4);
    EXPECT_TRUE(upgraded.IsEmpty());
    // This push is what carries the result: it changes the record and sends the signal with type
    // and new level.
    Push(wire::SC_UpgradeResult{.buildingData = Record(121, 1016, 5)});
    EXPECT_EQ(field->buildingData->level, 5);
    EXPECT_EQ(upgraded, (List<std::pair<int, int>>{{1016, 5}}));
    // A result without a building must not be reported as another upgrade.
    Push(wire::SC_UpgradeResult{});
    EXPECT_EQ(upgraded.Count(), 1);
}

TEST_F(Territory, AHarvestWaitsItsWholeSecondsAndMarksTheLandsItFilled) {
    const int wait = TabtoyLoader::GlobalConfig()->handResWaitTime;
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto waited = [&](std::int64_t milliseconds) {
        return Share(wire::HandResData{.pos = 999, .pretime = now - milliseconds});
    };
    // Whole seconds have to exceed the wait. With a wait of 60, 60.9 seconds count as 60 and are
    // not enough, while 61.0 are.
    Buildings().ListResData = {waited(wait * 1000 + 900), waited(wait * 1000 + 1000)};
    EXPECT_EQ(Buildings().GetCanGatherBuild().Get(), Buildings().ListResData[1].Get());
    // Restarting the second field leaves only the one that is 100 milliseconds short.
    Buildings().ListResData[1]->pretime = now;
    EXPECT_FALSE(Buildings().GetCanGatherBuild());

    Buildings().ListResData = {Share(wire::HandResData{.pos = 118})};
    int sounds = 0;
    Buildings().OnPlayResGotSound.Add(Unowned([&] { ++sounds; }));
    // Land 777 has no field in the list, so nothing is marked or heard, but the gain is still kept
    // for GetHandRes.
    Push(wire::SC_HandRes{.info = {Share(wire::HandResGetInfo{.pos = 777, .num = 5})}});
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(Buildings().GetHandRes(777)->num, 5);
    Push(wire::SC_HandRes{.info = {Share(wire::HandResGetInfo{.pos = 118, .num = 9})}});
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(Buildings().GetHandResDataByPos(118)->playState);

    Push(wire::SC_FreshHandResInfo{.info = {Share(wire::HandResData{.pos = 118, .pretime = 7}),
                                            Share(wire::HandResData{.pos = 119})}});
    // The server's record knows nothing of playState, so the refresh must carry it over while it
    // takes the new pretime.
    EXPECT_TRUE(Buildings().GetHandResDataByPos(118)->playState);
    EXPECT_EQ(Buildings().GetHandResDataByPos(118)->pretime, 7);
    EXPECT_TRUE(Buildings().GetHandResDataByPos(119));
}

// A harvest that turned up luck shows its cards once the tutorial is over, and not during it.
TEST_F(Territory, AHarvestsLuckShowsItsCardsOnlyAfterTheTutorial) {
    const auto harvest = [] {
        Push(wire::SC_HandRes{.luck = {Share(wire::HandResLuck{.itemId = 13, .itemNum = 5})}});
        // The window is looked for after one frame, which gives the push time to open it.
        Pilot::Step();
        return !!UIManager::Instance().FindWindow("RollItemWindow");
    };
    // The case without cards runs first, as a window left open by the other would be found here.
    Manager<GuideManager>().mustId = GuideMilestone::End - 1;
    EXPECT_FALSE(harvest());
    Manager<GuideManager>().mustId = GuideMilestone::End;
    EXPECT_TRUE(harvest());
}

TEST_F(Territory, AHarvestInTheSandboxPaysTheFieldsThatAreReady) {
    const auto food = [] {
        return Manager<PlayerManager>().ResourceDataDic[wire::ItemResType::Food]->Num();
    };
    const int before = food();
    EXPECT_TRUE(Pilot::Await(UIUtils::NormalRequest(wire::CS_HandRes{.resType = 13})));
    EXPECT_GT(food(), before);
    EXPECT_TRUE(Buildings().GetHandRes(118));
    // The fields were emptied a moment ago, so a second harvest finds nothing ready and is
    // refused.
    EXPECT_FALSE(Pilot::Await(UIUtils::NormalRequest(wire::CS_HandRes{.resType = 13})));
}

TEST_F(Territory, AMarketNoticeComesDueOnceItsTimeHasPassed) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // Neither notice carries a state: the client works it out from the time, 1 for the one a
    // millisecond past and 0 for the one a minute ahead.
    Push(wire::SC_MarketNotice{.notice = {Share(wire::MarketNotice{.time = now - 1}),
                                          Share(wire::MarketNotice{.time = now + 60'000})}});
    EXPECT_EQ(Buildings().marketData->notice[0]->state, 1);
    EXPECT_EQ(Buildings().marketData->notice[1]->state, 0);
    EXPECT_TRUE(Pilot::Await(Buildings().ChangeMarket(2)));
    EXPECT_EQ(Buildings().marketData->notice[0]->marketType, 2);
}

}  // namespace
}  // namespace r47
