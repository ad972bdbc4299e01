/*
 * Opens the bandit hunt's page through the tab hub and checks its rows, its claims and its hold on
 * the game tips. The fixture enters the game as a given lord, opens the page and keeps handles to
 * window and page, which the tests then call directly. A derived fixture repeats this for a lord
 * without progress.
 */
#include "engine/canvas/label.h"
#include "game/activity/bandit_manager.h"
#include "game/activity/windows/bandit_view.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

struct BanditHunt : GameTest {
    // The user id decides whose progress the sample server sends, so it has to be known before
    // Enter; the default is the sample lord.
    explicit BanditHunt(const std::string& userId = "demo") {
        Enter<PlayerManager, ItemManager, ActivityManager, BanditManager>(userId);
        TabPageHub::Init();
        TabPageHub::Open(2102);
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<OpeningActivityWindow>();
        page = window->GetPage<BanditView>();
    }

    Handle<BanditListItem> Cell(int i) const {
        return page->ui.banditList->ui.list[i].As<BanditListItem>();
    }

    Handle<OpeningActivityWindow> window;
    Handle<BanditView> page;
};

TEST_F(BanditHunt, TargetsStandByTheirRowsAndOnlyAHuntedOneIsClaimed) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bandits.Select([](const auto& target) { return target->id; }),
              (List<int>{1, 2, 3, 4}));
    Cell(1)->OnClick_GetReward();
    Pilot::Expect("\"Hunt down this band first.\"");
    // Gives a request time to reach the server, so that the empty list below shows that none was
    // sent.
    Settle();
    EXPECT_TRUE(Sent<wire::CS_BanditAward>().IsEmpty());

    Cell(0)->OnClick_GetReward();
    Settle();
    EXPECT_EQ(Sent<wire::CS_BanditAward>().Last()->idx, 12);
    EXPECT_EQ(Cell(0)->ui.btnShowName->Text(), "Received") << "the pushed panel redraws it";
    EXPECT_FALSE(Cell(0)->ui.redpoint->ActiveSelf());
}

TEST_F(BanditHunt, TheGameTipsWaitWhileThePageIsShownAndGoOnOnceItIsLeft) {
    // Taken from the canvas root and not from the window, so the pause can still be read after the
    // window has closed.
    const Handle<TipsItemMsg> tips = UICanvasRoot::Instance()->tipsItemMsg;
    EXPECT_TRUE(tips->IsPaused());
    window->HideWindow();
    Pilot::Step();
    EXPECT_FALSE(tips->IsPaused()) << "as when the hunt leaves for the world map";
    // Shown again before it is closed, so that leaving by closing is tried from a visible page and
    // not from one already hidden.
    window->RestoreWindow();
    Pilot::Step();
    window->OnClickClose();
    Pilot::Wait(1);
    EXPECT_FALSE(tips->IsPaused());
}

// The stand-in's hunt is each lord's own: a new lord has hunted no band of the sample lord's.
struct NewLordBanditHunt : BanditHunt {
    NewLordBanditHunt() : BanditHunt("new lord") {}
};

TEST_F(NewLordBanditHunt, HasHuntedNoBandAndHasNothingToClaim) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bandits.Select([](const auto& target) {
        return std::tuple(target->id, target->currNum, target->state);
    }),
              (List<std::tuple<int, int, int>>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

}  // namespace
}  // namespace r47
