#include "core/timer.h"
#include "devtools/gallery/gallery.h"
#include "game/activity/activity_manager.h"
#include "game/activity/sign_in_manager.h"
#include "game/activity/windows/activity_center_window.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/player/player_manager.h"
#include "net/wire/activities.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/activities.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr std::int64_t Hour = 3'600'000;

// The sample week: a visit that runs, a muster to come, a trial the lord is too young for and a
// banquet for guild members.
void FeedActivities() {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto info = [&](int id, int state, std::int64_t close, std::int64_t next) {
        return Share(wire::ActivityInfo{.actId = id,
                                        .state = state,
                                        .closeTime = close,
                                        .nextOpenTime = next,
                                        .bigBeginTime = now - Hour,
                                        .bigEndTime = now + 168 * Hour});
    };
    Gallery::Feed(wire::SC_ActivityList{
        .data = {info(1101, 4, now + 72 * Hour, 0), info(1102, 1, 0, now + 26 * Hour),
                 info(1103, 4, now + 120 * Hour, 0), info(1104, 2, now + 168 * Hour, 0),
                 info(2001, 4, now + 168 * Hour, 0), info(2002, 4, now + 168 * Hour, 0)}});
}

// A lord of the middle levels, whom the centre lets in.
void FeedLord() {
    if (!Manager<PlayerManager>().mPlayerData()) {
        Gallery::Feed(wire::SC_PlayerBaseInfo{
            .playerData =
                Share(wire::PlayerData{.id = 10001, .name = "Lord of Xinye", .playerLevel = 22}),
            .currency = Share(wire::Currency{}),
            .resource = Share(wire::ResourceInfo{})});
    }
}

// The fourth day of the week: the first and the third signed, the second missed, one box to go.
Ref<wire::SC_GetLoginRwInfo> SignIns() {
    wire::SC_GetLoginRwInfo reply{.id = 1, .addTime = 0, .signTime = 2};
    for (const auto& [day, state] :
         List<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {6, 0}, {7, 0}}) {
        reply.rw.Add(Share(wire::EachDayRwData{.day = day, .state = state}));
    }
    for (const auto& [need, state] : List<std::pair<int, int>>{{3, 0}, {5, 0}, {7, 0}}) {
        reply.trw.Add(Share(wire::TotalDayRwInfo{.needDay = need, .state = state}));
    }
    return Share(std::move(reply));
}

}  // namespace

R47_GALLERY_IN(Started, ActivityCenterWindow) {
    FeedLord();
    FeedActivities();
    if (const auto window = UIManager::Instance().OpenWindow<ActivityCenterWindow>()) {
        window->Show();
    }
}

// The page asks the server, which the gallery has not: the answer comes once it has asked.
R47_GALLERY_IN(Started, DailyActivityWindow) {
    FeedLord();
    FeedActivities();
    TabPageHub::Open("DailyActivityWindow");
    Timer::DelayAction(0.5F, Unowned([] { Manager<SignInManager>().Rebuild(SignIns()); }));
}

// A jar whose hour has passed, one to open now, one to come and one opened.
R47_GALLERY_IN(Started, DailyActivityWindow_Chests) {
    FeedLord();
    FeedActivities();
    TabPageHub::Open(2002);
    Timer::DelayAction(
        0.3F, Unowned([] {
            const std::int64_t now = UIUtils::ClientTimeMillisecond();
            const auto chest = [&](int id, int state) {
                return Share(wire::OnlineLimitPanel{
                    .id = id, .state = state, .start = now - Hour, .end = now + Hour});
            };
            Gallery::Feed(
                wire::SC_OnlineLimitPanel{.state = {chest(1, 2), chest(2, 1), chest(3, 0)}});
        }));
}

}  // namespace r47
