#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "game/activity/online_limit_manager.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/online_limit_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/items/windows/items_gain_window.h"
#include "net/server_connector.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

OnlineLimitManager& Chests() { return Manager<OnlineLimitManager>(); }

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

struct TimedChests : GameTest {
    TimedChests() { Enter<PlayerManager, ItemManager, ActivityManager, OnlineLimitManager>(); }

    // Panels asked for so far.
    static int Asked() { return Sent<wire::CS_OnlineLimitPanel>().Count(); }

    static void Panel(std::initializer_list<std::pair<int, std::int64_t>> chests) {
        wire::SC_OnlineLimitPanel panel;
        int id = 0;
        for (const auto& [state, time] : chests) {
            panel.state.Add(Share(
                wire::OnlineLimitPanel{.id = ++id, .state = state, .start = time, .end = time}));
        }
        Push(panel);
    }
};

TEST_F(TimedChests, AWindowCountsAsPassedThreeSecondsLateAndOneRequestGoesAtATime) {
    Panel({{OnlineLimitManager::Waiting, 0}, {OnlineLimitManager::Missed, 0}});
    Chests().mes->state[0]->start = Now() - 3000;
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 0) << "exactly three seconds: not yet";
    Chests().mes->state[0]->start = Now() - 3001;
    Chests().UpdateCheckData();
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 1) << "a second check waits for the request on its way";

    Panel({{OnlineLimitManager::Claimable, Now() + 60'000}, {OnlineLimitManager::Claimed, 0}});
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 1);
    Chests().mes->state[0]->end = Now() - 3001;
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 2);
}

TEST_F(TimedChests, TheBadgeIsOnWhileAChestCanBeClaimedForFree) {
    const auto due = [] { return Pilot::Await(badges::onlineLimitDue()); };
    EXPECT_TRUE(due()) << "asks for the panel first: the sample's second jar is open";
    EXPECT_EQ(Asked(), 1);
    Panel({{OnlineLimitManager::Missed, 0}, {OnlineLimitManager::Claimed, 0}});
    EXPECT_FALSE(due());
    Panel({});
    EXPECT_FALSE(due());
    EXPECT_EQ(Asked(), 1) << "a panel in hand is not asked again";
}

struct ChestPage : TimedChests {
    ChestPage() {
        TabPageHub::Init();
        TabPageHub::Open(2002);
        Pilot::Wait(1);
        page =
            UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<OnlineLimitWindow>();
    }

    List<std::string> Shown() const {
        return page->Cells().Select([](const Handle<OnlineLimitItem>& cell) {
            for (const auto& [name, state] :
                 List<std::pair<std::string, Handle<Node>>>{{"not yet", cell->canntRecieve},
                                                            {"open", cell->canRecieve},
                                                            {"late", cell->costAndRecieve},
                                                            {"opened", cell->recieved}}) {
                if (state->ActiveSelf()) {
                    return name;
                }
            }
            return std::string("-");
        });
    }

    Handle<OnlineLimitWindow> page;
};

TEST_F(ChestPage, AClaimedJarOpensAndItsRewardIsShown) {
    ASSERT_TRUE(page);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "open", "not yet"}));
    Pilot::Tap("chests/chest[1]/open");
    Pilot::Expect("ItemsGainWindow");
    EXPECT_EQ(Sent<wire::CS_GetOnlineLimit>().Last()->id, 2);
    EXPECT_FALSE(page->showAni);
    Pilot::Wait(0.5F);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "opened", "not yet"}));
    EXPECT_FALSE(page->Cells()[1]->icon->node()->ActiveSelf());
    EXPECT_FALSE(Pilot::Await(badges::onlineLimitDue()));
}

TEST_F(ChestPage, AJarOpensWhenItsHourComesWhileThePageIsShown) {
    Pilot::Wait(100);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "open", "open"}));
    EXPECT_TRUE(Pilot::Await(badges::onlineLimitDue()));
}

TEST_F(ChestPage, AJarOpenedLateCostsGoldAfterAQuestion) {
    Pilot::Tap("chests/chest[0]/openLate");
    Pilot::Expect("MsgWindow/~\"Open it anyway for \"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Expect("ItemsGainWindow");
    EXPECT_EQ(Sent<wire::CS_GetOnlineLimit>().Last()->type, 1);
}

}  // namespace
}  // namespace r47
