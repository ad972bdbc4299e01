/*
 * Drives the spoils page through a claim and through state pushes. The fixture enters the game as
 * the given user, opens the tab page with code 2005, waits for the window and keeps a handle to
 * the page, which the tests then click and read. A claim travels to the server and back, so a test
 * has to settle before it reads the button again.
 */
#include "game/activity/windows/siege_task.h"

#include "engine/canvas/label.h"
#include "game/activity/siege_task_manager.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

struct SiegeTasks : GameTest {
    explicit SiegeTasks(const std::string& userId = "demo") {
        Enter<PlayerManager, ItemManager, ActivityManager, SiegeTaskManager>(userId);
        TabPageHub::Init();
        TabPageHub::Open(2005);
        Pilot::Wait(1);
        page = UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<SiegeTask>();
    }

    Handle<SiegeTask> page;
};

TEST_F(SiegeTasks, ThePrefecturesSpoilsAreClaimedOnce) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sceneType, 11003);
    // Nothing has been clicked yet: by the time the page stands open, a request with its own scene
    // type has already gone out.
    EXPECT_EQ(Sent<wire::CS_CityAwardAct>().Last()->cityType, 11003);
    EXPECT_EQ(page->ui.buttonText->Text(), "Claim");
    page->OnClick_GetReward();
    Settle();
    EXPECT_EQ(page->ui.buttonText->Text(), "Received");
    EXPECT_THAT(page->ui.time->Text(), testing::HasSubstr(" ~ "));
}

TEST_F(SiegeTasks, AStateOfAnotherTypeIsDrawnAndAGonePageHearsNoMore) {
    // The page belongs to 11003, yet a state for 11004 still changes its title.
    Push(wire::SC_CityAwardAct{.cityType = 11004, .state = 0});
    EXPECT_EQ(page->ui.titleDescribe->Text(),
              "Take a commandery seat within the period and claim its spoils.");
    UIManager::Instance().FindWindow<DailyActivityWindow>()->OnClickClose();
    Pilot::Wait(1);
    // Closing may leave the page's node alive, so it is destroyed and a frame stepped; the last
    // push then arrives with the page gone.
    Destroy(page->node());
    Pilot::Step();
    Push(wire::SC_CityAwardAct{.cityType = 11003, .state = 1});
}

// The stand-in's tasks are each lord's own: a new lord has taken no prefecture seat, and has no
// spoils to claim.
struct NewLordSiegeTasks : SiegeTasks {
    NewLordSiegeTasks() : SiegeTasks("new lord") {}
};

TEST_F(NewLordSiegeTasks, HasNoPrefecturesSpoilsToClaim) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sceneType, 11003);
    page->OnClick_GetReward();
    Settle();
    EXPECT_NE(page->ui.buttonText->Text(), "Received");
}

}  // namespace
}  // namespace r47
