/*
 * Drives the title manager through pushed server messages and through its own awaited requests,
 * and checks the title list, the worn title and the notices of new titles. The list is compared as
 * a row of ids, so one expectation covers both its order and its length. A pushed panel replaces
 * what the manager held, while notices gather in a queue that is emptied into a window once no
 * guided step is running.
 */
#include "game/player/title_system_manager.h"

#include "app/scene_director.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/player/windows/title_get_new_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

TitleSystemManager& Titles() { return Manager<TitleSystemManager>(); }

List<int> Order() {
    return Titles().titleDatas.Select([](const auto& title) { return title->Id; });
}

using TitleState = GameTest;

TEST_F(TitleState, OwnedTitlesComeFirstAndTheBetterBeforeTheLesser) {
    Enter<TitleSystemManager>();
    Push(wire::SC_PlayerTitlePanel{.title = {Share(wire::PlayerTitleData{.id = 4, .time = -1}),
                                             Share(wire::PlayerTitleData{.id = 2, .time = 5}),
                                             Share(wire::PlayerTitleData{.id = 2, .time = 9}),
                                             Share(wire::PlayerTitleData{.id = 77, .time = 0})},
                                   .useId = 4});
    // Titles 2 and 4 are owned and lead the list, though 4 was sent first; 1, 3 and 5 follow
    // unowned. The unknown id 77 adds no row, and the repeated 2 adds no second one.
    EXPECT_EQ(Order(), (List<int>{2, 4, 1, 3, 5}));
    // Of the two entries for title 2 the first counts, so the time is 5 and not 9.
    EXPECT_EQ(Titles().titleDatas[0]->Time, 5);
    EXPECT_TRUE(Titles().titleDatas[1]->Adron);

    int heard = 0;
    Titles().OnDataReceive.Add(Unowned([&] { ++heard; }));
    // A time-out clears the worn id and the ownership but leaves the row in its place, so index 1
    // still finds title 4.
    Titles().TitleTimeOut(4);
    EXPECT_EQ(Titles().UseId, 0);
    EXPECT_FALSE(Titles().titleDatas[1]->UnLocked);
    EXPECT_TRUE(Titles().titleDatas[1]->Adron);
    EXPECT_EQ(heard, 1);

    // With nothing owned the order falls back to plain ids. Wearing and owning are separate flags:
    // title 3 is marked as worn without being unlocked.
    Push(wire::SC_PlayerTitlePanel{.useId = 3});
    EXPECT_EQ(Order(), (List<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(Titles().titleDatas[2]->UnLocked);
    EXPECT_TRUE(Titles().titleDatas[2]->Adron);
}

TEST_F(TitleState, TheSampleLordWearsAndTakesOffTitlesHeOwns) {
    Enter<TitleSystemManager>();
    EXPECT_TRUE(Pilot::Await(Titles().Send_CS_PlayerTitlePanel()));
    EXPECT_EQ(Titles().UseId, 4);
    EXPECT_FALSE(Pilot::Await(Titles().Send_CS_UsePlayerTitle(1)));
    EXPECT_TRUE(Pilot::Await(Titles().Send_CS_UsePlayerTitle(2)));
    EXPECT_EQ(Titles().UseId, 2);
    // Id 0 stands for no title, so sending it takes the worn one off.
    EXPECT_TRUE(Pilot::Await(Titles().Send_CS_UsePlayerTitle(0)));
    EXPECT_EQ(Titles().UseId, 0);
}

TEST_F(TitleState, NoticesDuringAForcedStepAreShownOnceItIsOver) {
    Enter<PlayerManager, TitleSystemManager, BuildingManager, SoldierManager, GuideManager>();
    Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
    bool guiding = true;
    // The answer reads the local by reference, so clearing it further down ends the guided step
    // without a new registration.
    facts::isGuiding.Answer(Unowned([&] { return guiding; }));
    Push(wire::SC_NoticePlayerTitle{.id = 1});
    Pilot::Step(3);
    Push(wire::SC_NoticePlayerTitle{.id = 3});
    Push(wire::SC_NoticePlayerTitle{.id = 1});
    // A title that no table knows is said and not shown.
    TestLog::ExpectError("The server sent a title that no table knows: 4242");
    Push(wire::SC_NoticePlayerTitle{.id = 4242});
    Pilot::Step(3);
    EXPECT_FALSE(UIManager::Instance().FindWindow<TitleGetNewWindow>());
    // The second notice for title 1 came while the first was still queued, and it adds nothing.
    EXPECT_EQ(Titles().TitleIDs, (List<int>{1, 3}));

    guiding = false;
    Pilot::Step(3);
    EXPECT_TRUE(UIManager::Instance().FindWindow<TitleGetNewWindow>());
    EXPECT_TRUE(Titles().TitleIDs.IsEmpty());
}

}  // namespace
}  // namespace r47
