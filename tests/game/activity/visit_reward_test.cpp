/*
 * Checks the visit reward page: the counts it shows, what a claim sends and how the countdown
 * ends. The fixture enters as the given user, opens the page with code 2003 and keeps a handle to
 * it. Clicks are answered by the server after a Settle, while the countdown test hands the page a
 * panel of its own.
 */
#include "engine/canvas/label.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/visit_activity_view.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct VisitReward : GameTest {
    explicit VisitReward(const std::string& userId = "demo") {
        Enter<PlayerManager, ItemManager, ActivityManager>(userId);
        TabPageHub::Init();
        TabPageHub::Open(2003);
        Pilot::Wait(1);
        page =
            UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<VisitActivityView>();
    }

    Handle<VisitActivityView> page;
};

TEST_F(VisitReward, AClaimAsksOnceHoweverOftenItIsTappedAndTheRewardIsThenTaken) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CountCurText->Text(), "10/10");
    EXPECT_TRUE(page->redpoint->ActiveSelf());
    page->OnBtnClick();
    // No Settle between the two clicks, so the second comes before the answer to the first and
    // must not send another request.
    page->OnBtnClick();
    Settle();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GetVisitReward>().Count(), 1);
    EXPECT_EQ(page->BtnTxt->Text(), "Received");
    EXPECT_FALSE(page->redpoint->ActiveSelf());

    page->OnBtnClick();
    Pilot::Expect("\"The reward could not be claimed.\"");
}

TEST_F(VisitReward, TheCountdownRunsOutAndDropsThePanel) {
    // The panel's time of 2 runs out within the wait of 3 below.
    page->Show(Share(wire::SC_GetVisitRewardPanel{.total = 3, .now = 1, .time = 2, .state = 0}));
    Pilot::Step();
    EXPECT_EQ(page->BtnTxt->Text(), "Receive");
    Pilot::Wait(3);
    // Compared with the formatter's own text for zero, so the check does not depend on how a time
    // is written.
    EXPECT_EQ(page->TimeCountDownTxt->Text(), UIUtils::ToTimespanFormatStr(0, false));
    EXPECT_EQ(page->CountCurText->Text(), "1/3") << "the last counts stay";
}

// The stand-in's count is each lord's own: a new lord has received no hero yet, and has nothing to
// claim.
struct NewLordVisitReward : VisitReward {
    NewLordVisitReward() : VisitReward("new lord") {}
};

TEST_F(NewLordVisitReward, HasReceivedNoHeroAndNothingToClaim) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CountCurText->Text(), "0/10");
    EXPECT_FALSE(page->redpoint->ActiveSelf());
    page->OnBtnClick();
    Settle();
    Pilot::Wait(1);
    EXPECT_NE(page->BtnTxt->Text(), "Received");
}

}  // namespace
}  // namespace r47
