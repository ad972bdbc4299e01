#include "devtools/gallery/gallery.h"
#include "game/activity/activity_manager.h"
#include "game/activity/windows/activity_center_window.h"
#include "game/player/player_manager.h"
#include "net/wire/activities.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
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
                 info(1103, 4, now + 120 * Hour, 0), info(1104, 2, now + 168 * Hour, 0)}});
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

}  // namespace

R47_GALLERY_IN(Started, ActivityCenterWindow) {
    FeedLord();
    FeedActivities();
    if (const auto window = UIManager::Instance().OpenWindow<ActivityCenterWindow>()) {
        window->Show();
    }
}

}  // namespace r47
