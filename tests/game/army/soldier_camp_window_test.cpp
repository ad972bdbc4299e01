/*
 * Drives the training camp's window, for the player's main city and for a second city. The main
 * city's tests open the window on a camp, choose a soldier and a number, and follow the order into
 * the camp's countdown, its cancelling or its instant completion. SoldierCampManager holds the
 * state of those camps and SoldierManager the idle soldiers, and the tests compare both with what
 * the panel shows. A second city's camp instead comes as a record passed to Set, and its requests
 * are judged by the messages sent.
 */
#include "game/army/windows/soldier_camp_window.h"

#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/army/windows/soldier_operation_panel.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/soldier_speed_up_menu.h"
#include "game/common/city/building_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The two numbers are the camps' lands. The same value opens the window, finds the camp in its
// manager and goes into the messages as the position.
constexpr int BladeCamp = 103;
constexpr int SpearCamp = 104;

// Soldier ids in these tests are a hundred times the arm plus the rank: 102 is the second rank of
// arm 1, and 202 the second of arm 2.
struct CampWindow : GameTest {
    CampWindow() {
        // The sample city's blade camp stands at level 6 and its spear camp at 5: veterans train
        // there, elites do not.
        Enter<PlayerManager, BuffManager, ItemManager, SoldierManager, BuildingManager,
              HeroTrainManager, SoldierCampManager>();
    }

    // Opens the window on a camp of the main city: the flag is true and there is neither a record
    // nor a city id. Tests of a second city call Set themselves with false, a record and the
    // city's id.
    static Handle<SoldierCampWindow> Open(int land, int arm) {
        const auto window = UIManager::Instance().OpenWindow<SoldierCampWindow>(PopUp);
        window->Set(land, arm, true, -1, nullptr, 0);
        return window;
    }

    // A soldier that is not owned has no entry in the list, which counts as 0.
    static int Idle(int soldierId) {
        const Ref<Soldier> entry = Manager<SoldierManager>().GetIdleSoldier().Find(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == soldierId; });
        return entry ? entry->num : 0;
    }
};

TEST_F(CampWindow, OpensOnTheLastSoldierThatTheCampCanTrain) {
    const auto window = Open(BladeCamp, 1);
    ASSERT_EQ(window->listGo().Count(), 3);
    // The list holds three ranks of the arm. The second is the last that a camp of level 6 may
    // train, so it is chosen, and the third stays listed with the level it needs.
    EXPECT_EQ(window->currSoldier()->soldierId, 102);
    EXPECT_TRUE(window->listGo()[1]->trainable);
    EXPECT_FALSE(window->listGo()[2]->trainable);
    Pilot::Expect(R"(SoldierCampWindow/~"Needs Lv.10")");
    // The chooser opens on what the stores pay for, within the camp's limit.
    EXPECT_EQ(window->soldierOperationPanel->productNum, SoldierCamp::TrainLimit(1, 6));
}

// The weekly goals' go button for soldiers opens the camps on the last camp that trains.
struct WeeklyGoalsCamp : GameTest {
    // The goals need RewardWeekManager on top of what CampWindow enters, hence a fixture of its
    // own.
    WeeklyGoalsCamp() {
        Enter<PlayerManager, BuffManager, ItemManager, SoldierManager, BuildingManager,
              HeroTrainManager, SoldierCampManager, RewardWeekManager>();
    }
};

TEST_F(WeeklyGoalsCamp, TheSoldiersGoButtonOpensTheCampThatTrains) {
    // The end lies a minute ahead, so the spear camp is still training when the button is pressed.
    const std::int64_t later = UIUtils::ClientTimeMillisecond() + 60000;
    // The blade camp comes first and has nothing in training. A jump that simply took the first
    // camp would open on it and fail the check below.
    Push(wire::SC_AllTrainCampInfo{
        .trainDatas = {
            Share(wire::TrainingCampData{.position = BladeCamp}),
            Share(wire::TrainingCampData{
                .position = SpearCamp, .produce = 5, .soldId = 201, .needTime = later})}});
    // The task is kept in a variable for the rest of the test, while the two steps give the jump
    // time to open the window.
    [[maybe_unused]] const Task<> go = Manager<RewardWeekManager>().JumpUI(3);
    Pilot::Step(2);
    const auto window = UIManager::Instance().FindWindow<SoldierCampWindow>();
    ASSERT_TRUE(window);
    // Dividing by 100 leaves the arm, so 201 and 202 both pass: the camp matters here and not the
    // rank chosen in it.
    EXPECT_EQ(window->currSoldier()->soldierId / 100, 2) << "the spear camp's";
}

TEST_F(CampWindow, ABatchTrainsAndTheCampShowsItsCountdown) {
    Open(BladeCamp, 1);
    Pilot::Tap(R"(SoldierCampWindow/"Train")");
    Pilot::Expect(R"(SoldierCampWindow/"Speed up")");
    // The same camp object is read again after the cancelling, so it has to be updated in place.
    const Ref<SoldierCamp> camp = Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp);
    EXPECT_TRUE(camp->isTraining());
    EXPECT_EQ(camp->trainingCampData->soldId, 102);

    Pilot::Tap(R"(SoldierCampWindow/"Cancel")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(SoldierCampWindow/"Train")");
    // The Train button is waited for first; by then the camp must have dropped its training.
    EXPECT_FALSE(camp->isTraining());
}

TEST_F(CampWindow, GoldTrainsABatchAtOnce) {
    // The sample army may already hold recruits, so the gain is measured from the number before.
    const int before = Idle(101);
    const auto window = Open(BladeCamp, 1);
    // The window opens on the veterans; the first entry of the list switches it to the recruits,
    // 101.
    window->SelectSoldier(window->listGo()[0]);
    Pilot::Type("SoldierCampWindow/NumInput", "10");
    Pilot::Tap(R"(SoldierCampWindow/~"At once")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([&] { return Idle(101) == before + 10; }, "the trained soldiers");
    // Gold skips the countdown altogether: the soldiers arrive and the camp has no training left
    // to finish.
    EXPECT_FALSE(Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp)->isTraining());
}

TEST_F(CampWindow, AWindowFromTheCacheOrdersForTheCampItShowsNow) {
    auto window = Open(BladeCamp, 1);
    window->FinishWindow();
    // The first window must be gone before the second is opened, or the cache would not be what
    // supplies it.
    Pilot::ExpectGone("SoldierCampWindow");
    window = Open(SpearCamp, 2);
    EXPECT_EQ(window->currSoldier()->soldierId, 202);
    Pilot::Tap(R"(SoldierCampWindow/"Train")");
    Pilot::Expect(R"(SoldierCampWindow/"Speed up")");
    // Both camps are checked, because an order that still used the land of the first opening would
    // start the blade camp instead.
    EXPECT_TRUE(Manager<SoldierCampManager>().GetSoldierCamp(SpearCamp)->isTraining());
    EXPECT_FALSE(Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp)->isTraining());
}

TEST_F(CampWindow, TheTitleNamesTheCampsBuildingAndASecondCitysCampKeepsTheGeneralOne) {
    auto window = Open(BladeCamp, 1);
    Pilot::Expect(R"(SoldierCampWindow/titleBar/"Infantry Barracks")");
    window = Open(SpearCamp, 2);
    Pilot::Expect(R"(SoldierCampWindow/titleBar/"Spear Barracks")");
    // The same window is switched from a main city's camp to a second city's. The land is still
    // the blade camp's, yet the title must not take the name of the main city's building on it.
    window->Set(BladeCamp, 1, false, 6, Share(wire::CitySimulateCamp{.pos = BladeCamp}), 7);
    Pilot::Expect(R"(SoldierCampWindow/titleBar/"Training Camp")");
}

// Between opening and Set the window already has a camp and a list of soldiers, so code that runs
// in that time finds both.
TEST_F(CampWindow, OpenedWithoutACampItShowsOneAnyway) {
    const auto window = UIManager::Instance().OpenWindow<SoldierCampWindow>(PopUp);
    EXPECT_TRUE(window->soldierCamp());
    EXPECT_FALSE(window->listGo().IsEmpty());
}

TEST_F(CampWindow, ASecondCityTakesNoBonusOfAMainCityLand) {
    // The answer of 1.0 applies to whichever land is asked about, so if the second city asked too,
    // its time would be halved as well.
    facts::landBonus.Answer(Unowned([](int) { return 1.0F; }));
    auto window = Open(BladeCamp, 1);
    SoldierOperationPanel& panel = *window->soldierOperationPanel;
    // Ten veterans take 10 * 13 = 130 seconds. With a bonus of 1.0 the speed is 1 + 1 = 2, which
    // leaves 65 seconds, or 00:01:05.
    Pilot::Type("SoldierCampWindow/NumInput", "10");
    // Veteran blades take 13 seconds each; the land's bonus doubles the speed.
    EXPECT_EQ(panel.costSumTime->Text(), "00:01:05");
    window->Set(BladeCamp, 1, false, 6, Share(wire::CitySimulateCamp{.pos = BladeCamp}), 7);
    // Going to the recruits and back makes the choice change whatever Set left chosen, and ends on
    // the veterans again, so the full 130 seconds, 00:02:10, can be compared with the time above.
    window->SelectSoldier(window->listGo()[0]);
    window->SelectSoldier(window->listGo()[1]);
    Pilot::Type("SoldierCampWindow/NumInput", "10");
    EXPECT_EQ(panel.costSumTime->Text(), "00:02:10");
}

// A second city's camp counts its training down from the city's own record, by the server's clock,
// fills its bar by the part of the time gone, and once it is over asks for the city again.
TEST_F(CampWindow, ASecondCitysTrainingCountsDownItsOwnRecord) {
    constexpr int Wancheng = 6001;
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto window = UIManager::Instance().OpenWindow<SoldierCampWindow>(PopUp);
    // The training began 60 seconds ago and ends in 540.5, so it lasts 600.5 in all. The extra
    // half second keeps the first reading at 9m 0s after the frame that Step takes.
    window->Set(BladeCamp, 1, false, 6,
                Share(wire::CitySimulateCamp{.pos = BladeCamp,
                                             .startTime = now - 60'000,
                                             .endTime = now + 540'500,
                                             .soldId = 101,
                                             .soldNum = 300}),
                Wancheng);
    const SoldierOperationPanel& panel = *window->soldierOperationPanel;
    Pilot::Step();
    EXPECT_TRUE(panel.go_Training->ActiveSelf());
    EXPECT_EQ(panel.trainingSoldierCount->Text(), "300");
    // The city's answer would bring a training of its own.
    Stage::Server().withheld.Add(wire::CS_CitySimulate::Type.msgId);
    // Taken before the countdown runs out, so that requests made while the window opened do not
    // count as the new one.
    const int asked = Sent<wire::CS_CitySimulate>().Count();
    // The waits add up. At the start 60 of 600.5 seconds are gone, about 0.1; after 300 more it is
    // 360, about 0.6. The last wait passes the end by a minute, where the time must stop at 0s and
    // the bar at 1.
    for (const auto& [wait, shown, part] : List<std::tuple<float, std::string, float>>{
             {0, "9m 0s", 0.1F}, {300, "4m 0s", 0.6F}, {300, "0s", 1}}) {
        Pilot::Wait(wait);
        EXPECT_EQ(panel.trainingSoldierTime->Text(), shown) << wait;
        EXPECT_NEAR(panel.trainingSlider->Value(), part, 0.01F) << wait;
    }
    EXPECT_GT(Sent<wire::CS_CitySimulate>().Count(), asked) << "the city is asked for again";
}

// Each resource that falls short of the batch offers its purchase beside its cost, in red.
TEST_F(CampWindow, EachShortResourceOffersItsPurchase) {
    const int food = Manager<PlayerManager>().ResourceDataDic[wire::ItemResType::Food]->Num();
    // Leaves exactly 100 food. Ten recruits cost more than that and five do not, so one recruit
    // takes more than 10 food and at most 20.
    ASSERT_TRUE(sandbox::Spend(Session(), {{13, food - 100}}));
    Settle();
    const auto window = Open(BladeCamp, 1);
    window->SelectSoldier(window->listGo()[0]);
    const Handle<SoldierOperationPanel> panel = window->soldierOperationPanel;
    ASSERT_EQ(panel->buyResBtns.Count(), 4);
    // The short number comes first, so the second pass also proves that the button hides and the
    // red goes away once the stores suffice.
    for (const auto& [count, foodShort] :
         List<std::pair<std::string, bool>>{{"10", true}, {"5", false}}) {
        Pilot::Type("SoldierCampWindow/NumInput", count);
        EXPECT_EQ(panel->buyResBtns[0]->node()->ActiveSelf(), foodShort) << count;
        EXPECT_EQ(panel->foods->color() == ColorUtils::RED, foodShort) << count;
        // Food is the first of the four resources. The others cover both numbers, so a shortage of
        // food must not bring up their buttons.
        for (int i = 1; i < 4; ++i) {
            EXPECT_FALSE(panel->buyResBtns[i]->node()->ActiveSelf()) << count << " " << i;
        }
    }
}

// A camp at work counts its time down on the panel, and says so when its training is cancelled.
TEST_F(CampWindow, ATrainingCountsItsTimeDownAndTellsItsCancelling) {
    const auto window = Open(BladeCamp, 1);
    Pilot::Tap(R"(SoldierCampWindow/"Train")");
    Pilot::Expect(R"(SoldierCampWindow/"Speed up")");
    const Ref<SoldierCamp> camp = Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp);
    const Handle<SoldierOperationPanel> panel = window->soldierOperationPanel;
    // Two seconds of training are enough to move the bar off zero.
    Pilot::Wait(2);
    // The text is compared with the camp's own remaining time, so the check holds whatever the
    // sample batch takes.
    EXPECT_EQ(panel->trainingSoldierTime->Text(),
              UIUtils::ToTimespanFormatStr(camp->TrainingTime()));
    EXPECT_GT(panel->trainingSlider->Value(), 0);
    Pilot::Tap(R"(SoldierCampWindow/"Cancel")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(~"The training has been cancelled.")");
}

// The batch that a speed-up finishes leaves the camp idle: its soldiers join the army and the
// camp's panel offers to train again.
TEST_F(CampWindow, AFreeSpeedUpNamesTheCampsLandAndLeavesTheCampIdleWithItsSoldiersTrained) {
    const int before = Idle(102);
    Open(BladeCamp, 1);
    Pilot::Tap(R"(SoldierCampWindow/"Train")");
    Pilot::Expect(R"(SoldierCampWindow/"Speed up")");
    // The batch is the number that the window proposed, so its size is read from the camp while
    // the training still runs.
    const int batch =
        Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp)->trainingCampData->produce;
    SoldierCampSpeedUpMenu menu(BladeCamp);
    // The menu is used without its window. The first zero reaches the server as the item id,
    // meaning that no item is spent.
    EXPECT_TRUE(Pilot::Await(menu.SpeedUp(0, 0)));
    const List<Ref<wire::CS_TrainingSpeedUp>> sent = Sent<wire::CS_TrainingSpeedUp>();
    // One press must send one message, since a second would ask to speed up a camp that is already
    // done.
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->position, BladeCamp);
    EXPECT_EQ(sent[0]->itemId, 0);
    Pilot::WaitUntil([&] { return Idle(102) == before + batch; }, "the batch's soldiers");
    EXPECT_FALSE(Manager<SoldierCampManager>().GetSoldierCamp(BladeCamp)->isTraining());
    Pilot::Expect(R"(SoldierCampWindow/"Train")");
}

TEST_F(CampWindow, ATrainingInTheSecondCityNamesTheCityTheCampAndTheBatch) {
    // The city, the land, the soldier and the number are all plain integers that the compiler
    // would let change places. Four different values make such a swap visible in the message.
    Pilot::Await(SoldierManager::TrainInSecondCity(7, BladeCamp, 102, 25, nullptr));
    const List<Ref<wire::CS_CitySimulateCampMake>> sent = Sent<wire::CS_CitySimulateCampMake>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->cityId, 7);
    EXPECT_EQ(sent[0]->pos, BladeCamp);
    EXPECT_EQ(sent[0]->soldId, 102);
    EXPECT_EQ(sent[0]->soldNum, 25);
}

}  // namespace
}  // namespace r47
