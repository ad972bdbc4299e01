/*
 * Tests the prayers page and the badge that tells of a free prayer. The fixture enters the game
 * with the prayer and red point managers and opens the page through the tab hub. One test prays
 * through a PrayItem and follows the request, the item's state and the badge. The other pushes its
 * own SC_PrayInfo and then edits the manager's prayData in place, to reach the exact moment at
 * which the badge turns on.
 */
#include "engine/canvas/label.h"
#include "game/activity/pray_manager.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/pray_view.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

PrayManager& Prayers() { return Manager<PrayManager>(); }

struct Prayer : GameTest {
    Prayer() {
        Enter<PlayerManager, ItemManager, ActivityManager, RedPointManager, PrayManager>();
        TabPageHub::Init();
        TabPageHub::Open(63);
        Pilot::Wait(1);
        page = UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<PrayView>();
    }

    Handle<PrayView> page;
};

TEST_F(Prayer, TheFreePrayerIsMadeOnceHoweverOftenItIsTappedAndItsBadgeGoes) {
    ASSERT_TRUE(page);
    // The fact is an optional, so an unknown answer would differ from both true and false.
    EXPECT_EQ(badges::prayDue(), std::optional<bool>(true));
    const Handle<PrayItem> free = page->data.items[0];
    EXPECT_EQ(free->prayData->type, 1);
    free->PrayOne();
    // Nothing settles between the two calls, so the second comes before the first has its answer
    // and must send nothing.
    free->PrayOne();
    Settle();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_ParyOne>().Count(), 1);
    EXPECT_EQ(badges::prayDue(), std::optional<bool>(false));
    EXPECT_EQ(free->data.select_->index, 2) << "the next free prayer is hours away";
    EXPECT_THAT(free->data.FreePrayCDText->Text(), testing::EndsWith("s"));
    free->PrayOne();
    Pilot::Expect("\"No prayers of this kind are left today.\"");
}

TEST_F(Prayer, KindsStandByTheirTypeAndTheFreeOneIsDueFromItsVeryMoment) {
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // The kinds are sent in the order 3, 1, 2, while the page sorts them by type, so type 2 stands
    // at index 1.
    Push(wire::SC_PrayInfo{.infos = {Share(wire::PrayInfo{.type = 3, .num = 1}),
                                     Share(wire::PrayInfo{.type = 1, .num = 1}),
                                     Share(wire::PrayInfo{.type = 2, .num = 0})},
                           .freeTime = now + 60'000});
    EXPECT_EQ(page->data.items[1]->prayData->type, 2);
    EXPECT_EQ(page->data.items[1]->data.select_->index, 2) << "none left";
    // A free time equal to the present already counts as due.
    Prayers().prayData->freeTime = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    EXPECT_TRUE(Prayers().RedPointEnable());
    // infos keeps the order of the message, so index 1 is type 1, the free kind. With none left
    // the badge is off, though its time has come.
    Prayers().prayData->infos[1]->num = 0;
    EXPECT_FALSE(Prayers().RedPointEnable());
}

}  // namespace
}  // namespace r47
