/*
 * Runs the unlock controller over five rows added to the config table and checks which rows it
 * takes, in what order, and when it reports them to the server. A run that meets a guide row
 * starts its tutorial and ends with that row, so the remaining rows wait for later runs. Once no
 * guide row is left, a run opens the unlock window and lasts until that window closes. The
 * controller is reached through a shared instance, so the tests that start runs call Release
 * first.
 */
#include "game/common/city/btn_unlock_controller.h"

#include "config/tabtoy_loader.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/wire/tutorial.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

struct CityUnlocks : GameTest {
    CityUnlocks() {
        Enter<PlayerManager, GuideManager>();
        // Each row differs in what decides its fate: 901 is plain and has an effect, 902 has
        // another condition, 903 a controller that isn't a number, and 904 and 905 a tutorial in
        // go. The number after the colon there is the type handed to startGuide, so "6:12" starts
        // 12.
        for (const CityBtnUnlockDefine& row :
             {CityBtnUnlockDefine{.id = 901,
                                  .descId = 90701,
                                  .nameId = 90700,
                                  .icon = "ui_icon_bag",
                                  .con = "2:1",
                                  .controller = "1",
                                  .showEffect = 1},
              CityBtnUnlockDefine{.id = 902, .nameId = 90700, .con = "2:99", .controller = "1"},
              CityBtnUnlockDefine{.id = 903, .nameId = 90700, .con = "2:1", .controller = "x"},
              CityBtnUnlockDefine{.id = 904,
                                  .nameId = 90700,
                                  .con = "2:1",
                                  .controller = "2",
                                  .go = "6:12",
                                  .onlyGuide = 1},
              CityBtnUnlockDefine{
                  .id = 905, .nameId = 90700, .con = "2:1", .controller = "1", .go = "6:14"}}) {
            TabtoyLoader::Config().CityBtnUnlock.Add(Share(row));
        }
    }

    static BtnUnlockController& Controller() { return *BtnUnlockController::Instance(); }
    // Gives the ids in the order the controller holds them, so that a test can check which row
    // comes first.
    static List<int> Rows() {
        return Controller().cityDatas.Select([](const auto& row) { return row->Define->id; });
    }
    static List<Ref<wire::CS_FunctionUnlock>> Reports() {
        return Session().server->Received<wire::CS_FunctionUnlock>();
    }
};

TEST_F(CityUnlocks, OnlyTheControllersRowsAreTakenAndTutorialOnesComeFirst) {
    Controller().Release();
    Controller().OnBtnUnlock();
    EXPECT_EQ(Rows().First(), 904);
    EXPECT_TRUE(Rows().Contains(901));
    // 902 is taken here although its condition later keeps it out of showDatas: conditions don't
    // decide what enters cityDatas.
    EXPECT_TRUE(Rows().Contains(902));
    EXPECT_FALSE(Rows().Contains(903));
}

TEST_F(CityUnlocks, AGuideRowEndsTheRunAndIsReportedOnlyAfterItsTutorial) {
    const TaskSource<> tutorial;
    List<int> started;
    facts::startGuide.Answer(Unowned([&](int type) {
        started.Add(type);
        return tutorial.GetTask();
    }));
    Controller().Release();
    // The run is kept rather than awaited, since it can't end until this test completes the
    // tutorial's task.
    const Task<> run = Controller().OnBtnUnlock();
    Settle();
    EXPECT_EQ(started, List<int>{12});
    EXPECT_TRUE(Reports().IsEmpty());
    tutorial.SetResult();
    Settle();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(Controller().IsWorking);
    // One report with 904 alone: the run stopped at the guide row, and 901 and 905 were left for
    // later runs.
    ASSERT_EQ(Reports().Count(), 1);
    EXPECT_EQ(Reports().First()->ids, List<int>{904});
    EXPECT_TRUE(Controller().showDatas.IsEmpty());
}

TEST_F(CityUnlocks, AwayFromTheMainCityNothingIsReportedButTheWindowStillOpens) {
    Controller().Release();
    Controller().OnBtnUnlock();
    Settle();
    // Clears the first run's messages, so that the first report read below belongs to the second
    // run.
    Session().server->received.Clear();
    // With row 904 now on record, the next guide row, 905, is reported before its tutorial.
    Controller().OnBtnUnlock();
    Settle();
    EXPECT_EQ(Reports().First()->ids, List<int>{905});
    Session().server->received.Clear();

    const Task<> run = Controller().OnBtnUnlock();
    Settle();
    EXPECT_TRUE(Controller().IsWorking);
    // With 904 and 905 done, only 901 is left to show, and its showEffect puts it in
    // showEffectDatas too.
    EXPECT_EQ(Controller().showDatas.Count(), 1);
    EXPECT_EQ(Controller().showEffectDatas.Count(), 1);
    Pilot::Expect("UnlockBtnWindow");
    // A second run while one is under way returns at once.
    EXPECT_TRUE(Controller().OnBtnUnlock().IsCompleted());
    // The run is waiting on this window, so closing it is what lets the run complete and IsWorking
    // fall back to false.
    UIManager::Instance().FindWindow("UnlockBtnWindow")->FinishWindow();
    Pilot::ExpectGone("UnlockBtnWindow");
    Settle();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(Controller().IsWorking);
    EXPECT_TRUE(Reports().IsEmpty());
}

TEST_F(CityUnlocks, TheWaitForTheTutorialLastsWhileItRuns) {
    bool guiding = true;
    facts::isGuiding.Answer(Unowned([&] { return guiding; }));
    const Task<> wait = Controller().WaitForGuide();
    Pilot::Step(3);
    EXPECT_FALSE(wait.IsCompleted());
    guiding = false;
    // The wait notices the change as frames pass, not at the moment the flag turns, so it is given
    // two steps to end.
    Pilot::Step(2);
    EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace
}  // namespace r47
