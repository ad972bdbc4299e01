// The season's manager against the stand-in's sample season: the mirror of the pushes, the road
// check of a march, the way onto the war map and back, the supply that the menu starts, and where
// a march's name stands by a city.
#include "game/vantor/vantor_manager.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "core/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "game/common/city/building_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_menu_operation.h"
#include "game/vantor/war_map_path.h"
#include "game/vantor/war_map_scene.h"
#include "game/vantor/windows/vantor_main.h"
#include "net/wire/common.h"
#include "tests/support/engine/pictures.h"
#include "tests/support/game/game_test.h"
#include "texts/vantor.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

VantorManager& Season() { return Manager<VantorManager>(); }

Ref<wire::HeroesWarViewInfo> View(std::int64_t id, int colour = 1) {
    return Share(wire::HeroesWarViewInfo{
        .id = id, .playerId = 70000 + id, .colour = colour, .pathCityId = {2, 42}});
}

Ref<wire::HeroesWarArmyInfo> Army(int id, int state, int cityId) {
    return Share(wire::HeroesWarArmyInfo{.armyId = id, .state = state, .cityId = cityId});
}

// The west held by the player's camp 0: its home 1, and 31 and 41 beside it; the rest of no camp.
void HoldTheWest() {
    GameTest::Push(wire::KC_HeroesWarMain{.campId = 0, .campCityId = 1});
    List<Ref<wire::HeroesWarCityInfo>> cities;
    for (const int id : {1, 31, 41, 21, 11, 43, 42, 2}) {
        const int camp = id == 1 || id == 31 || id == 41 ? 0 : (id == 42 || id == 2 ? 1 : 9);
        cities.Add(Share(wire::HeroesWarCityInfo{.cityId = id, .campId = camp}));
    }
    GameTest::Push(wire::KC_HeroesWarCitys{.citys = cities});
}

struct VantorSeason : GameTest {
    VantorSeason() { Enter<PlayerManager, BuildingManager, VantorManager>(); }

    static void EnterTheMap() {
        Pilot::Await(Season().EnterVantorScene());
        ASSERT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::VantorWarMap);
    }
};

TEST_F(VantorSeason, MarchesAreReplacedInPlaceAddedLastAndDeletedByEveryCopy) {
    Push(wire::KC_HeroesWarViewOne{.view = View(5)});
    EXPECT_FALSE(Season().Vn_WarView) << "a single march before the list is dropped";
    Push(wire::KC_HeroesWarView{.views = {View(1), View(2), View(1)}});
    Push(wire::KC_HeroesWarViewOne{.view = View(2, 2)});
    Push(wire::KC_HeroesWarViewOne{.view = View(3)});
    const List<Ref<wire::HeroesWarViewInfo>>& views = Season().Vn_WarView->views;
    ASSERT_EQ(views.Count(), 4);
    EXPECT_EQ(views[1]->id, 2);
    EXPECT_EQ(views[1]->colour, 2);
    EXPECT_EQ(views[3]->id, 3);
    Push(wire::KC_HeroesWarViewDel{.dels = {1, 99}});
    EXPECT_EQ(Season().Vn_WarView->views.Select([](const auto& view) { return view->id; }),
              List<std::int64_t>({2, 3}));
}

TEST_F(VantorSeason, AnArmyThatComesToStandOrLeavesIsToldAndOneThatMovesBetweenCitiesIsNot) {
    List<std::tuple<int, int, bool>> told;
    Season().City_QueueStateChange.Add(
        Unowned([&](int army, int city, bool entered) { told.Add({army, city, entered}); }));
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 1), Army(2, 3, 31)}});
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 31), Army(2, 1, 41)}});
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 3, 31)}});
    EXPECT_EQ(told,
              (List<std::tuple<int, int, bool>>{{1, 1, true}, {2, 41, true}, {1, 31, false}}));
    EXPECT_TRUE(Season().MyQueueInCity(31) == false);
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 31), Army(2, 2, 41)}});
    EXPECT_TRUE(Season().MyQueueInCity(31));
    EXPECT_FALSE(Season().MyQueueInCity(41));
}

TEST_F(VantorSeason, TheStrongestHeroHeadsArmiesOneAndTwoAndAnEmptiedArmyKeepsItsHead) {
    Push(wire::KC_HeroesWarHeros{
        .heros = {Share(wire::HeroesWarHeroInfo{.heroId = 1003, .power = 10, .armyId = 1}),
                  Share(wire::HeroesWarHeroInfo{.heroId = 1004, .power = 30, .armyId = 1}),
                  Share(wire::HeroesWarHeroInfo{.heroId = 1001, .power = 50, .armyId = 3})}});
    ASSERT_TRUE(Season().ArmyHeadDic.ContainsKey(1));
    EXPECT_EQ(Season().ArmyHeadDic[1]->id, 1004);
    EXPECT_FALSE(Season().ArmyHeadDic.ContainsKey(3));
    Push(wire::KC_HeroesWarHeros{});
    EXPECT_EQ(Season().ArmyHeadDic[1]->id, 1004);
}

TEST_F(VantorSeason, QueriesReadTheMirrorsAndAnsweredEmptyWithoutThem) {
    EXPECT_EQ(Season().GetBagItemNum(45), 0);
    EXPECT_FALSE(Season().IsSelfCity(1));
    EXPECT_TRUE(Season().GetPath(1, 31).IsEmpty());
    EXPECT_FALSE(Season().CheckClick());
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::CampDefeated)));
    Push(wire::KC_HeroesWarBag{.inside = {Share(wire::KeyValue{.key = 45, .vue = 7})},
                               .outside = {Share(wire::KeyValue{.key = 45, .vue = 9}),
                                           Share(wire::KeyValue{.key = 10, .vue = 3})}});
    EXPECT_EQ(Season().GetBagItemNum(45), 7);
    EXPECT_EQ(Season().GetBagItemNum(10), 3);
    // Chat of an unknown channel is kept but in no channel's list.
    Push(wire::KC_HeroesWarChat{.type = 3, .text = "?"});
    Push(wire::KC_HeroesWarChat{.type = 1, .text = "all"});
    EXPECT_EQ(Season().allChatList.Count(), 2);
    EXPECT_EQ(Season().chatList_all().Count(), 1);
    EXPECT_TRUE(Season().chatList_sys().IsEmpty());
    HoldTheWest();
    EXPECT_TRUE(Season().CheckClick());
    EXPECT_TRUE(Season().IsSelfCity(31));
    EXPECT_TRUE(Season().IsCampCity(1));
    EXPECT_FALSE(Season().IsCampCity(31));
    EXPECT_EQ(Season().Vn_CityInfo->GetCityNumByType(1), 1);
    // A ranking without the player's camp.
    std::pair<int, int> city{-1, -1};
    Season().RankChange_City.Add(Unowned([&](int rank, int score) { city = {rank, score}; }));
    Push(wire::KC_HeroesWarRank{
        .camp = {Share(wire::HeroesWarRankCamp{.mc = 1, .campId = 2, .jifen = 9})}});
    EXPECT_EQ(city, std::make_pair(0, 0));
    Push(wire::KC_HeroesWarRank{
        .camp = {Share(wire::HeroesWarRankCamp{.mc = 2, .campId = 0, .jifen = 40})}});
    EXPECT_EQ(city, std::make_pair(2, 40));
}

TEST_F(VantorSeason, AMarchMayPassOnlyThroughTheCampsOwnCities) {
    HoldTheWest();
    // A linked city, whoever holds it; one beyond an own city; one beyond a city of no camp.
    EXPECT_EQ(Season().GetPath(1, 31), List<int>({1, 31}));
    EXPECT_EQ(Season().GetPath(1, 21), List<int>({1, 31, 21}));
    EXPECT_TRUE(Season().GetPath(1, 11).IsEmpty());
    EXPECT_TRUE(Season().GetPath(1, 1).IsEmpty());
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 1)}});
    EXPECT_FALSE(Pilot::Await(Season().Send_CK_HeroesWarGoto(11, 1)));
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::NoRoute)));
    EXPECT_TRUE(Sent<wire::CK_HeroesWarGoto>().IsEmpty());
    // An army that the mirror lacks sends nothing either.
    EXPECT_FALSE(Pilot::Await(Season().Send_CK_HeroesWarGoto(31, 2)));
    EXPECT_TRUE(Sent<wire::CK_HeroesWarGoto>().IsEmpty());
    Pilot::Await(Season().Send_CK_HeroesWarGoto(21, 1));
    ASSERT_EQ(Sent<wire::CK_HeroesWarGoto>().Count(), 1);
    EXPECT_EQ(Sent<wire::CK_HeroesWarGoto>().Last()->cityId, 21);
    EXPECT_EQ(Sent<wire::CK_HeroesWarGoto>().Last()->armyId, 1);
}

TEST_F(VantorSeason, ATaskClaimedAtOnceSaysSo) {
    for (const auto& [quick, sent] : List<std::pair<bool, int>>{{true, 2}, {false, 0}}) {
        Pilot::Await(Season().HeroesWarQuestsAward(7, quick));
        EXPECT_EQ(Sent<wire::CK_HeroesWarQuestsAward>().Last()->isQuick, sent);
        EXPECT_EQ(Sent<wire::CK_HeroesWarQuestsAward>().Last()->id, 7);
    }
}

TEST_F(VantorSeason, EnteringWaitsForTheBurstThatTheServerEndsBeforeItsReplyAndFillsTheMap) {
    // The stand-in pushes the whole state, then its end, and replies last.
    EnterTheMap();
    EXPECT_TRUE(Season().pushMsgFinish);
    EXPECT_EQ(Sent<wire::CS_HeroesWarBattle>().Count(), 1);
    const WarMapManager& map = WarMapManager::Instance();
    ASSERT_TRUE(map.cityList);
    EXPECT_EQ(map.cityList->Count(), TabtoyLoader::Config().HeroesWarCity.Count());
    EXPECT_TRUE(UIManager::Instance().FindWindow<VantorMain>());
    EXPECT_EQ(map.GetCityForId(42)->data->campId, 1);
    // Every march in sight walks, each on its own path.
    EXPECT_EQ(map.PathCtrl->PathCount(), Season().Vn_WarView->views.Count());
    EXPECT_GT(map.PathCtrl->PathCount(), 1);
    // Leaving: asked, then the city, and the map's pieces back in their pools.
    Pilot::Await(Season().QuitVantorScene());
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 1);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
}

TEST_F(VantorSeason, TheEndOfAWarOffItsMapOpensNothingAndALeavingOffItTakesThePlayerNowhere) {
    // Off the map, before he ever went onto it: the scene he is in is not the city.
    Push(wire::KC_HeroesWarMain{.campId = 0, .campCityId = 1});
    const SceneDirector::SceneId elsewhere = SceneDirector::Instance().CurrentScene();
    ASSERT_NE(elsewhere, SceneDirector::SceneId::MyCity);
    Push(wire::KC_HeroesWarEndPanel{.isWin = 1, .isView = 1, .time = 2});
    EXPECT_FALSE(UIManager::Instance().FindWindow("VantorGameEndWindow"));
    Pilot::Wait(4);
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 0);
    // A leaving whose answer finds him off the map, as a second one or the end's count would.
    Pilot::Await(Season().QuitVantorScene());
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 1);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), elsewhere);
    // On the map the end opens, and its count takes him to the city.
    EnterTheMap();
    Push(wire::KC_HeroesWarEndPanel{.isWin = 1, .isView = 0, .time = 2});
    EXPECT_TRUE(UIManager::Instance().FindWindow("VantorGameEndWindow"));
    Pilot::WaitUntil(
        [] { return SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::MyCity; },
        "the city");
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 2);
}

// The war that the sign-up window counts down to is the war of the map: entered twenty minutes
// after the window was first opened, the map's clock runs to the same end, which the window still
// gives; once it has passed the season is being settled and the way in is shut.
TEST_F(VantorSeason, TheWarOnTheMapEndsWhenTheSignUpWindowSaidItWould) {
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    const std::int64_t ends = Season().data_HeroesWarPanel->stageEndTime;
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 3);
    EXPECT_NEAR(static_cast<double>(ends - Time::UnixMilliseconds()), 3600e3, 5e3);
    Time::SkipRealTime(1200);
    EnterTheMap();
    ASSERT_TRUE(Season().Vn_WarMain);
    EXPECT_EQ(Season().Vn_WarMain->endTime, ends);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, ends);

    Pilot::Await(Season().QuitVantorScene());
    Time::SkipRealTime(static_cast<double>(ends - Time::UnixMilliseconds()) / 1000 + 1);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 4);
    EXPECT_FALSE(Pilot::Await(Season().Send_CS_HeroesWarBattle()));
}

// Season after season the demo lord's war opens again: an hour of war, ten minutes of settling and
// ten over, and the next season's war begins, a fresh match that ends with its own stage. Taken at
// the bounds of the stages over three seasons, with the clock moved by hand.
TEST_F(VantorSeason, WhenASeasonIsOverTheNextSeasonsWarOpensAgainAtItsOwnTime) {
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    const std::int64_t firstWarEnds = Season().data_HeroesWarPanel->stageEndTime;
    constexpr std::int64_t Turn = (3600 + 600 + 600) * 1000LL;
    const auto SkipTo = [](std::int64_t at) {
        Time::SkipRealTime(static_cast<double>(at - Time::UnixMilliseconds()) / 1000);
    };
    struct Expected {
        std::int64_t at;
        int stage;
        std::int64_t ends;
    };
    for (int turn = 0; turn < 3; ++turn) {
        const std::int64_t warEnds = firstWarEnds + turn * Turn;
        for (const Expected& expected :
             {Expected{warEnds - 1000, 3, warEnds}, Expected{warEnds + 1000, 4, warEnds + 600'000},
              Expected{warEnds + 601'000, 5, warEnds + 1'200'000},
              Expected{warEnds + 1'201'000, 3, warEnds + Turn}}) {
            SkipTo(expected.at);
            ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
            EXPECT_EQ(Season().data_HeroesWarPanel->stage, expected.stage) << "season " << turn;
            EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, expected.ends)
                << "season " << turn;
        }
        SkipTo(warEnds + 1'201'000 + 60'000);
        EnterTheMap();
        ASSERT_TRUE(Season().Vn_WarMain);
        EXPECT_EQ(Season().Vn_WarMain->endTime, warEnds + Turn) << "season " << turn + 1;
        Pilot::Await(Season().QuitVantorScene());
    }
}

TEST_F(VantorSeason, AChatLinkToAWarCityTurnsTheMapsCameraToIt) {
    EnterTheMap();
    const Handle<CameraDragCtrl> camera = WarMapManager::Instance().CameraCtrl;
    ASSERT_TRUE(camera);
    Jumps::Open(Jumps::ChatLink("kfPos"), {.texts = {"11"}});
    EXPECT_EQ(camera->target, Vector3(0, 4, 0));
    // A link that names no number turns it nowhere.
    Jumps::Open(Jumps::ChatLink("kfPos"), {.texts = {"Luoyang"}});
    EXPECT_EQ(camera->target, Vector3(0, 4, 0));
}

TEST_F(VantorSeason, AConnectionVerifiedAnewOnTheMapAsksForTheBattleAgain) {
    EnterTheMap();
    EXPECT_EQ(Sent<wire::CS_HeroesWarBattle>().Count(), 1);
    Stage::Server().Drop();
    Pilot::WaitUntil([] { return Sent<wire::CS_HeroesWarBattle>().Count() == 2; },
                     "the battle asked again");
    EXPECT_TRUE(UIManager::Instance().FindWindow<VantorMain>());
}

TEST_F(VantorSeason, ASecondEnteringWhileOneRunsSendsNothing) {
    Stage::Server().withheld.Add(wire::CS_HeroesWarBattle::Id);
    const Task<> first = Season().EnterVantorScene();
    EXPECT_TRUE(Season().IsEntering());
    const Task<> second = Season().EnterVantorScene();
    EXPECT_TRUE(second.IsCompleted());
    Settle();
    EXPECT_EQ(Sent<wire::CS_HeroesWarBattle>().Count(), 1);
    Stage::Server().withheld.Clear();
}

TEST_F(VantorSeason, ABurstWithoutMostOfItsRecordsStillOpensTheMapAndItsWayOut) {
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_HeroesWarBattle>()) {
            return false;
        }
        session.Push(wire::KC_HeroesWarJionFinish{});
        session.ReplyState();
        return true;
    });
    EnterTheMap();
    EXPECT_TRUE(UIManager::Instance().FindWindow<VantorMain>());
    ASSERT_TRUE(WarMapManager::Instance().cityList);
    EXPECT_FALSE(WarMapManager::Instance().cityList->IsEmpty());
}

TEST_F(VantorSeason, ACrossServerThatNeverEndsItsBurstSendsThePlayerHomeWithATip) {
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_HeroesWarBattle>()) {
            return false;
        }
        session.ReplyState();
        return true;
    });
    const Task<> entering = Season().EnterVantorScene();
    Pilot::Wait(VantorManager::JoinWaitSeconds - 5);
    EXPECT_FALSE(entering.IsCompleted());
    Pilot::Await(entering);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::JoinTimedOut)));
    EXPECT_FALSE(Season().IsEntering());
}

TEST_F(VantorSeason, ASupplyShowsItsBarOnlyOnceItHasStarted) {
    EnterTheMap();
    const Handle<WarMapCityItem> home = WarMapManager::Instance().GetCityForId(1);
    ASSERT_TRUE(home && home->cityUI);
    WarMapManager::Instance().MenuUI->ShowMenu(
        WarMapMenuOperation::GetMenuOperationById(home->MenuId()), home);
    // No army chosen: refused, and nothing shown.
    Season().Action_GetArmyid = Unowned([] { return 0; });
    WarMapMenuOperation::Supply();
    EXPECT_EQ(Season().clientArmyState, 0);
    EXPECT_NE(home->cityUI->cityState->curState, WarMapCityState::CityState::Supply);
    Season().Action_GetArmyid = Unowned([] { return 1; });
    WarMapMenuOperation::Supply();
    EXPECT_EQ(Season().clientArmyState, 1);
    EXPECT_EQ(home->cityUI->cityState->curState, WarMapCityState::CityState::Supply);
    // A second while the first waits is refused with its tip.
    EXPECT_FALSE(Season().MapWarRepairArmy(0, 1));
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::SupplyPending)));
    Pilot::Wait(static_cast<float>(TabtoyLoader::HeroesWarConfig()->supplyTime) + 1);
    EXPECT_EQ(Season().clientArmyState, 0);
    EXPECT_EQ(Sent<wire::CK_HeroesWarRepairArmy>().Last()->cityId, 1);
}

TEST_F(VantorSeason, TheHoofSoundOfAnOwnMarchEndsWithTheMap) {
    EnterTheMap();
    const std::int64_t own = Manager<PlayerManager>().mPlayerData()->id;
    Push(wire::KC_HeroesWarViewOne{
        .view = Share(wire::HeroesWarViewInfo{
            .id = 77, .playerId = own, .allTime = 20000, .colour = 0, .pathCityId = {1, 31}})});
    const Handle<WarMapPath> path = WarMapManager::Instance().PathCtrl->GetPathForId(77);
    ASSERT_TRUE(path && path->audio);
    const Handle<AudioSource> sound = path->audio;
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(path->showPathList.IsEmpty());
    // As the scene is left, the marches are killed where they stand.
    WarMapManager::Instance().RecycleCities();
    EXPECT_FALSE(sound && sound->IsPlaying());
    EXPECT_EQ(WarMapManager::Instance().PathCtrl->PathCount(), 0);
}

// The flat box of a label's rectangle in the world of the interface.
Rect BoxOf(const Node& node) {
    const std::array<Vector3, 4> corners = node.WorldCorners();
    return Rect::FromCorners({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

// A march of another player that comes into the town beside the camp's home: on every frame of
// its last stretch its name stands clear of every city's label, held just under the town's plate
// while it is nearer below and just over it once it is nearer above.
TEST_F(VantorSeason, AMarchingArmysNameStepsOffTheCitiesLabelsToTheNearerSide) {
    EnterTheMap();
    // Until the camera has come to rest over the camp's home.
    Pilot::Wait(3);
    Push(wire::KC_HeroesWarViewOne{.view = Share(wire::HeroesWarViewInfo{.id = 600,
                                                                         .playerId = 70600,
                                                                         .percent = 6000,
                                                                         .allTime = 10000,
                                                                         .colour = 0,
                                                                         .name = "Zhao Yun",
                                                                         .pathCityId = {1, 41}})});
    const Handle<WarMapPath> path = WarMapManager::Instance().PathCtrl->GetPathForId(600);
    ASSERT_TRUE(path && path->armyUI);
    const Handle<WarMapCityUI> town = WarMapManager::Instance().GetCityForId(41)->cityUI;
    const Handle<WarMapArmyUI> label = path->armyUI;
    const float gap = 2 * label->node()->LossyScale().y;
    int under = 0;
    int over = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Pilot::Step();
        if (!WarMapManager::Instance().PathCtrl->GetPathForId(600)) {
            break;
        }
        const Rect name = BoxOf(*label->node());
        for (const Rect& city : WarMapManager::Instance().CityUICtrl->Covered()) {
            ASSERT_FALSE(name.Overlaps(city)) << frame;
        }
        const Rect plate = town->Covered();
        under += std::abs(name.Max().y - (plate.y - gap)) < gap / 20 ? 1 : 0;
        over += std::abs(name.y - (plate.Max().y + gap)) < gap / 20 ? 1 : 0;
    }
    EXPECT_GE(under, 3) << over;
    EXPECT_GE(over, 3) << under;
}

// Two marches that share a road, set off together, one over the other's way or one faster than
// the other: on every frame that both walk, each name stands clear of the other's and of every
// city's label, the town's at the road's end as well.
TEST_F(VantorSeason, TheNamesOfMarchesOnOneRoadStandClearOfEachOtherAndOfTheCities) {
    struct Case {
        const char* name;
        List<int> second;
        std::int64_t secondTime;
    };
    const List<Case> cases{
        {"together", {1, 41}, 10000}, {"crossing", {41, 1}, 10000}, {"overtaken", {1, 41}, 16000}};
    EnterTheMap();
    Pilot::Wait(3);
    std::int64_t id = 700;
    for (const Case& test : cases.Span()) {
        const auto march = [&](std::int64_t view, List<int> cities, std::int64_t time,
                               const char* name) {
            Push(wire::KC_HeroesWarViewOne{
                .view = Share(wire::HeroesWarViewInfo{.id = view,
                                                      .playerId = 70000 + view,
                                                      .allTime = time,
                                                      .colour = 1,
                                                      .name = name,
                                                      .pathCityId = std::move(cities)})});
            return WarMapManager::Instance().PathCtrl->GetPathForId(view);
        };
        const Handle<WarMapPath> one = march(++id, {1, 41}, 10000, "Pang Tong");
        const Handle<WarMapPath> other = march(++id, test.second, test.secondTime, "Liao Hua");
        ASSERT_TRUE(one && one->armyUI && other && other->armyUI) << test.name;
        const Handle<Node> first = one->armyUI->node();
        const Handle<Node> second = other->armyUI->node();
        int met = 0;
        for (int frame = 0; frame < 1200; ++frame) {
            Pilot::Step();
            if (!WarMapManager::Instance().PathCtrl->GetPathForId(id - 1) ||
                !WarMapManager::Instance().PathCtrl->GetPathForId(id)) {
                break;
            }
            const Rect a = BoxOf(*first);
            const Rect b = BoxOf(*second);
            ASSERT_FALSE(a.Overlaps(b)) << test.name << " " << frame;
            for (const Rect& city : WarMapManager::Instance().CityUICtrl->Covered()) {
                ASSERT_FALSE(a.Overlaps(city)) << test.name << " " << frame;
                ASSERT_FALSE(b.Overlaps(city)) << test.name << " " << frame;
            }
            met += a.x < b.Max().x && b.x < a.Max().x ? 1 : 0;
        }
        // The names stood over one another's place, not merely apart.
        EXPECT_GE(met, 5) << test.name;
        WarMapManager::Instance().PathCtrl->StopPath(id - 1);
        WarMapManager::Instance().PathCtrl->StopPath(id);
    }
}

// Two marches on the camp's road north of its home, one a step behind the other, so slow that they
// stand still, in the stretch where no city's label comes near: the name that meets the other's
// steps off it to the nearer side, so that the one behind, which stands a little lower, ends a gap
// under the other whichever of them is placed first; always stepping up would put it above once it
// is placed second.
TEST_F(VantorSeason, TwoMarchesNamesThatMeetAwayFromTheCitiesStepToTheNearerSide) {
    EnterTheMap();
    Pilot::Wait(3);
    constexpr std::int64_t Slow = 10000000;
    constexpr std::int64_t Ahead = 3000000;
    constexpr std::int64_t Behind = 2950000;
    std::int64_t id = 900;
    const auto march = [&](std::int64_t percent, const char* name) {
        Push(wire::KC_HeroesWarViewOne{.view =
                                           Share(wire::HeroesWarViewInfo{.id = ++id,
                                                                         .playerId = 70000 + id,
                                                                         .percent = percent,
                                                                         .allTime = Slow,
                                                                         .colour = 1,
                                                                         .name = name,
                                                                         .pathCityId = {1, 31}})});
        const Handle<WarMapPath> path = WarMapManager::Instance().PathCtrl->GetPathForId(id);
        EXPECT_TRUE(path && path->armyUI) << name;
        return path && path->armyUI ? path->armyUI->node() : nullptr;
    };
    // Where a name stands with no other march on the map.
    const auto alone = [&](std::int64_t percent, const char* name) {
        const Handle<Node> label = march(percent, name);
        Pilot::Step(2);
        const Rect box = label ? BoxOf(*label) : Rect{};
        for (const Rect& city : WarMapManager::Instance().CityUICtrl->Covered()) {
            EXPECT_FALSE(box.Overlaps(city)) << name;
        }
        WarMapManager::Instance().PathCtrl->StopPath(id);
        return box;
    };
    const Rect ahead = alone(Ahead, "Pang Tong");
    const Rect behind = alone(Behind, "Liao Hua");
    ASSERT_LT(behind.y, ahead.y);
    ASSERT_TRUE(ahead.Overlaps(behind));
    for (const bool behindFirst : {false, true}) {
        const Handle<Node> first =
            behindFirst ? march(Behind, "Liao Hua") : march(Ahead, "Pang Tong");
        const Handle<Node> second =
            behindFirst ? march(Ahead, "Pang Tong") : march(Behind, "Liao Hua");
        ASSERT_TRUE(first && second);
        Pilot::Step(2);
        const Rect low = BoxOf(behindFirst ? *first : *second);
        const Rect high = BoxOf(behindFirst ? *second : *first);
        const float gap = 2 * first->LossyScale().y;
        EXPECT_NEAR(low.Max().y, high.y - gap, gap / 20) << behindFirst;
        // The one placed first stands where it stood alone.
        EXPECT_NEAR(behindFirst ? low.y : high.y, behindFirst ? behind.y : ahead.y, gap / 20)
            << behindFirst;
        WarMapManager::Instance().PathCtrl->StopPath(id - 1);
        WarMapManager::Instance().PathCtrl->StopPath(id);
    }
}

// Seven marches of other players and then the player's own set off together down one road: six
// of the others' names stand piled over them, apart, with the player's over them; the one that
// came last waits out of sight until two of the others are gone.
TEST_F(VantorSeason, ACrowdOnOneRoadPilesSixNamesAndThePlayersAndTheRestShowOnceItThins) {
    EnterTheMap();
    Pilot::Wait(3);
    const std::int64_t own = Manager<PlayerManager>().mPlayerData()->id;
    List<std::int64_t> ids;
    List<Handle<Node>> labels;
    for (std::int64_t id = 800; id < 808; ++id) {
        Push(wire::KC_HeroesWarViewOne{
            .view = Share(wire::HeroesWarViewInfo{.id = id,
                                                  .playerId = id < 807 ? 70000 + id : own,
                                                  .allTime = 20000,
                                                  .colour = 2,
                                                  .name = Format("Rider {0}", id),
                                                  .pathCityId = {1, 41}})});
        const Handle<WarMapPath> path = WarMapManager::Instance().PathCtrl->GetPathForId(id);
        ASSERT_TRUE(path && path->armyUI) << id;
        ids.Add(id);
        labels.Add(path->armyUI->node());
    }
    // The names of the marches still on the road that stand in sight.
    const auto shown = [&] {
        List<Rect> boxes;
        for (int i = 0; i < ids.Count(); ++i) {
            if (WarMapManager::Instance().PathCtrl->GetPathForId(ids[i]) &&
                !labels[i]->IsCollapsed()) {
                boxes.Add(BoxOf(*labels[i]));
            }
        }
        for (int one = 0; one < boxes.Count(); ++one) {
            for (int other = one + 1; other < boxes.Count(); ++other) {
                EXPECT_FALSE(boxes[one].Overlaps(boxes[other])) << one << " " << other;
            }
        }
        return boxes.Count();
    };
    Pilot::Step(2);
    EXPECT_EQ(shown(), 7);
    EXPECT_TRUE(labels[6]->IsCollapsed());
    EXPECT_FALSE(labels[7]->IsCollapsed());
    WarMapManager::Instance().PathCtrl->StopPath(800);
    WarMapManager::Instance().PathCtrl->StopPath(801);
    Pilot::Step(2);
    EXPECT_EQ(shown(), 6);
    EXPECT_FALSE(labels[6]->IsCollapsed());
    for (std::int64_t id = 802; id < 808; ++id) {
        WarMapManager::Instance().PathCtrl->StopPath(id);
    }
}

// The looping hoof sounds of the effects' channel that are playing.
int HoofSoundsPlaying() {
    int count = 0;
    for (const Handle<AudioSource>& source :
         AudioManager::GetAudioListener()->node()->GetComponentsInChildren<AudioSource>(
             Search::All)) {
        count += source->loop && source->IsPlaying() ? 1 : 0;
    }
    return count;
}

// Each own march has one sound, however often the server shows it again, and a map taken away
// with its marches still walking, without the scene's way out, takes their sounds along.
TEST_F(VantorSeason, AnOwnMarchShownAgainKeepsOneSoundAndAMapTakenAwayStopsThem) {
    EnterTheMap();
    const std::int64_t own = Manager<PlayerManager>().mPlayerData()->id;
    const auto march = [&](int id) {
        return Share(wire::HeroesWarViewInfo{
            .id = id, .playerId = own, .allTime = 20000, .colour = 0, .pathCityId = {1, 31}});
    };
    const int before = HoofSoundsPlaying();
    for (int shown = 0; shown < 3; ++shown) {
        Push(wire::KC_HeroesWarView{.views = {march(77), march(78)}});
        Push(wire::KC_HeroesWarViewOne{.view = march(77)});
        Pilot::Step();
        EXPECT_EQ(HoofSoundsPlaying(), before + 2) << shown;
    }
    Destroy(WarMapManager::Instance().PathCtrl->node());
    Pilot::Step();
    EXPECT_EQ(HoofSoundsPlaying(), before);
}

// The pictures of the scene left for the map, such as the city's, go once the map's first frame is
// drawn; the map's own go once the scene after it is drawn. A frame that draws neither keeps them
// within the budget while their scene stands.
TEST_F(VantorSeason, TheMapsFirstFrameLetsGoOfTheSceneLeftsPicturesAndTheNextScenesOfTheMaps) {
    const Ref<Texture> hall = PictureOfItsOwnFile("hall");
    const Ref<Texture> road = PictureOfItsOwnFile("road");
    ASSERT_TRUE(hall && road);
    SceneDirector::Instance().PlaySceneSteps();
    DrawAFrameWith(*hall);
    ASSERT_TRUE(HeldAfterAFrame(*hall));
    EnterTheMap();
    Pilot::Step();
    EXPECT_FALSE(HeldAfterAFrame(*hall));

    DrawAFrameWith(*road);
    ASSERT_TRUE(HeldAfterAFrame(*road));
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::SampleScene));
    Pilot::Step();
    EXPECT_FALSE(HeldAfterAFrame(*road));
}

}  // namespace
}  // namespace r47
