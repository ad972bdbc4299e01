/*
 * Tests the chests that open at set hours, from the clock through the server's panel to the badge
 * and the page. TimedChests enters the game and can push a panel made by hand, which suits the
 * tests of the three-second margin and of the badge. The other tests move the clock with SkipTo
 * and let the server work out the states. ChestPage builds on it by setting the clock to 18:05
 * before it opens the page, so the first panel already has one late, one open and one waiting jar.
 */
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

constexpr std::int64_t Hour = 3'600'000;

// Moves the clock on to the given time of the day, of this day or, when it has passed, the next.
void SkipTo(int hours, int minutes, int seconds = 0) {
    constexpr std::int64_t Day = 24 * Hour;
    const std::int64_t now = Time::UnixMilliseconds();
    // Whole-number division drops the time of day, leaving midnight UTC. With the clock at 14:00,
    // a skip to 12:00 first gives today's noon, which has passed, so the next line adds a day and
    // the clock moves 22 hours.
    std::int64_t at = now / Day * Day + hours * Hour + (minutes * 60 + seconds) * 1000LL;
    // The time it is right now counts as passed too, so asking for it moves the clock a full day.
    at += at <= now ? Day : 0;
    // The difference is in milliseconds and is divided as a double, so that parts of a second
    // survive.
    Time::SkipRealTime(static_cast<double>(at - now) / 1000);
}

struct TimedChests : GameTest {
    TimedChests() { Enter<PlayerManager, ItemManager, ActivityManager, OnlineLimitManager>(); }

    // Panels asked for so far.
    static int Asked() { return Sent<wire::CS_OnlineLimitPanel>().Count(); }

    // Pushes a panel whose chests get the ids 1, 2, 3 in the order given. The one time of a pair
    // serves as both start and end; a test that needs just one of them changes it afterwards in
    // the manager's mes.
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
    // A waiting chest is judged by its start, and the comparison is strict: 3000 ms late is not
    // enough, 3001 ms is. The missed chest has a time long past and still causes no request.
    Chests().mes->state[0]->start = Now() - 3000;
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 0) << "exactly three seconds: not yet";
    Chests().mes->state[0]->start = Now() - 3001;
    Chests().UpdateCheckData();
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 1) << "a second check waits for the request on its way";

    // The new panel also ends the wait for the first request; otherwise the check after the next
    // change could not raise the count to 2.
    Panel({{OnlineLimitManager::Claimable, Now() + 60'000}, {OnlineLimitManager::Claimed, 0}});
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 1);
    // A claimable chest is judged by its end, not its start.
    Chests().mes->state[0]->end = Now() - 3001;
    Chests().UpdateCheckData();
    EXPECT_EQ(Asked(), 2);
}

TEST_F(TimedChests, TheBadgeIsOnWhileAChestCanBeClaimedForFree) {
    const auto due = [] { return Pilot::Await(badges::onlineLimitDue()); };
    EXPECT_TRUE(due()) << "asks for the panel first: the noon jar is open at noon";
    EXPECT_EQ(Asked(), 1);
    Panel({{OnlineLimitManager::Missed, 0}, {OnlineLimitManager::Claimed, 0}});
    EXPECT_FALSE(due());
    // An empty panel still counts as a panel in hand: the badge is off and no request goes out.
    Panel({});
    EXPECT_FALSE(due());
    EXPECT_EQ(Asked(), 1) << "a panel in hand is not asked again";
}

// The server's jars open at the hours their rows print, of the server's day: before its start a jar
// waits, from its start to its end it opens for free, after it for a price, and a jar opened one
// day waits again the next.
TEST_F(TimedChests, EachJarOpensAtTheHoursItsRowPrintsEveryDayOfTheServer) {
    // Asks the server again on each call, because the states belong to the moment of the answer
    // and the test moves the clock between calls.
    const auto states = [] {
        Pilot::Await(Chests().AskMes());
        return Chests().mes->state.Select([](const auto& chest) { return chest->state; });
    };
    using S = List<int>;
    SkipTo(11, 59, 59);
    // The clock stands at 11:59:59, so one second more is noon. The starts and ends below are
    // measured from it: the third jar runs from noon + 9 hours, 21:00, to noon + 11 hours, 23:00.
    const std::int64_t noon = Time::UnixMilliseconds() + 1000;
    EXPECT_EQ(states(), (S{0, 0, 0}));
    EXPECT_EQ(Chests().mes->state[0]->start, noon);
    EXPECT_EQ(Chests().mes->state[0]->end, noon + 2 * Hour);
    EXPECT_EQ(Chests().mes->state[2]->start, noon + 9 * Hour);
    EXPECT_EQ(Chests().mes->state[2]->end, noon + 11 * Hour);
    SkipTo(12, 0);
    EXPECT_EQ(states(), (S{1, 0, 0}));
    // The end is exclusive: one second before 14:00 the first jar is still free, and at 14:00
    // itself it has state 2.
    SkipTo(13, 59, 59);
    EXPECT_EQ(states(), (S{1, 0, 0}));
    SkipTo(14, 0);
    EXPECT_EQ(states(), (S{2, 0, 0}));
    SkipTo(18, 7);
    EXPECT_EQ(states(), (S{2, 1, 0})) << "the night jar waits at dusk";
    EXPECT_FALSE(Pilot::Await(Chests().OpenChest(3, true, {}))) << "nor will the server open it";
    SkipTo(21, 0);
    EXPECT_EQ(states(), (S{2, 2, 1}));
    ASSERT_TRUE(Pilot::Await(Chests().OpenChest(3, true, {})));
    // The third jar's hours ended at 23:00, yet it keeps state 3, since an opened jar does not
    // turn into a missed one.
    SkipTo(23, 30);
    EXPECT_EQ(states(), (S{2, 2, 3}));
    // 00:00:01 has passed for this day, so the skip lands on the next one, and the first jar's
    // start moves by 24 hours.
    SkipTo(0, 0, 1);
    EXPECT_EQ(states(), (S{0, 0, 0})) << "a new day";
    EXPECT_EQ(Chests().mes->state[0]->start, noon + 24 * Hour);
}

struct ChestPage : TimedChests {
    ChestPage() {
        SkipTo(18, 5);
        TabPageHub::Init();
        TabPageHub::Open(2002);
        Pilot::Wait(1);
        page =
            UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<OnlineLimitWindow>();
    }

    // Names the state that is drawn for each chest, taking the first of its state nodes that is
    // active, or "-" if none is.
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
            // The lambda's return type is deduced, so this has to be a std::string like the name
            // returned above.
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
    // The path counts chests from 0 and the message carries the id, which counts from 1: chest[1]
    // is id 2.
    EXPECT_EQ(Sent<wire::CS_GetOnlineLimit>().Last()->id, 2);
    EXPECT_FALSE(page->showAni);
    Pilot::Wait(0.5F);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "opened", "not yet"}));
    EXPECT_FALSE(page->Cells()[1]->icon->node()->ActiveSelf());
    EXPECT_FALSE(Pilot::Await(badges::onlineLimitDue()));
}

TEST_F(ChestPage, AJarOpensWhenItsHourComesWhileThePageIsShown) {
    SkipTo(20, 58, 30);
    Pilot::Wait(1);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "late", "not yet"}));
    EXPECT_FALSE(Pilot::Await(badges::onlineLimitDue()));
    // The page has to notice the hour by itself. From 20:58:30 the two waits lead to about
    // 21:00:11, past the start at 21:00 and past the three seconds' margin after which a new panel
    // is asked for.
    Pilot::Wait(100);
    EXPECT_EQ(Shown(), (List<std::string>{"late", "late", "open"}));
    EXPECT_TRUE(Pilot::Await(badges::onlineLimitDue()));
}

TEST_F(ChestPage, AJarOpenedLateCostsGoldAfterAQuestion) {
    Pilot::Tap("chests/chest[0]/openLate");
    Pilot::Expect("MsgWindow/~\"Open it anyway for \"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Expect("ItemsGainWindow");
    // An opening that is paid for is sent with type 1.
    EXPECT_EQ(Sent<wire::CS_GetOnlineLimit>().Last()->type, 1);
}

}  // namespace
}  // namespace r47
