// The chat's window, with lines of two other lords, the lord's own, a link and a server notice.
#include "devtools/gallery/gallery.h"
#include "game/chat/windows/chat_window.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/player.h"
#include "net/wire/social.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Gallery::Feed;
using enum wire::ChatChanel;

// Fixed rather than read from a clock, so the sample lines carry the same times on every run. It
// counts milliseconds, as Minute does.
constexpr std::int64_t Now = 1'767'000'000'000;
constexpr std::int64_t Minute = 60'000;
constexpr std::int64_t Lord = 10001;

Ref<wire::ChatMsgNotice> Line(wire::ChatChanel chanel, int minutesAgo, std::string msg,
                              Ref<wire::ChatPlayer> player, bool link = false) {
    // Taken before player is moved into the message, since sys is set after that move and can no
    // longer test player itself.
    const bool spoken = player != nullptr;
    return Share(wire::ChatMsgNotice{
        .chanel = chanel,
        .speakTime = Now - minutesAgo * Minute,
        .msg = std::move(msg),
        .link = link,
        .type = spoken ? wire::SpeakerType::PlayerSpk : wire::SpeakerType::SysSpk,
        .player = std::move(player),
        .sys = spoken ? nullptr : Share(wire::ChatSys{})});
}

// Feeds the sample lord unless player data is there already; gangId therefore counts only when
// this call is the one that feeds him.
void FeedLord(std::int64_t gangId) {
    if (Manager<PlayerManager>().mPlayerData()) {
        return;
    }
    Feed(wire::SC_PlayerBaseInfo{.playerData = Share(wire::PlayerData{.id = Lord,
                                                                      .name = "Lord of Xinye",
                                                                      .playerLevel = 22,
                                                                      .avatar = "Role03",
                                                                      .gangId = gangId})});
}

void FeedLines() {
    // Up to two lines in the world list do not stop the feed; with more, the sample is taken as
    // present and not added again.
    if (Manager<ChatManager>().worldChatMsgList.Count() > 2) {
        return;
    }
    const auto sunQuan = Share(wire::ChatPlayer{.name = "Sun Zhongmou",
                                                .head = "Role03",
                                                .gangSimple = "T",
                                                .vip = 6,
                                                .playerId = 20417,
                                                .guanzhi = 3,
                                                .playerTitle = 2});
    const auto maChao =
        Share(wire::ChatPlayer{.name = "Ma Mengqi", .head = "Role05", .vip = 2, .playerId = 20533});
    // Carries the same id as the player data from FeedLord, which ties this speaker to the lord
    // himself.
    const auto lord = Share(
        wire::ChatPlayer{.name = "Lord of Xinye", .head = "Role03", .vip = 3, .playerId = Lord});
    // Oldest first, from 40 minutes ago down to 12. Two lines hold the same kind of link markup,
    // but only Ma Mengqi's is flagged as a link; the other stands for markup that a player typed.
    Feed(wire::SC_ChatMsgRecord{
        .msg = {
            Line(SystemChanel, 40, "The gates of Luoyang open to every lord at dawn.", nullptr),
            Line(WorldChanel, 25, "Who holds the ford at Guandu? [smile]", sunQuan),
            Line(WorldChanel, 21,
                 "My riders hold it, and they will hold it through the winter whatever comes "
                 "across the river. Come and see for yourselves.",
                 maChao),
            Line(WorldChanel, 20, "{a href=pos|210,305}_i13268_ ( 210,305 ) _{/a}", maChao, true),
            Line(WorldChanel, 18, "Then we ride at dawn.", lord),
            Line(WorldChanel, 16, "{a href=pos|1,1}_i13268_typed_{/a}", sunQuan),
            Line(GangChanel, 12, "Gather at the guild's banner before the rally.", sunQuan),
        }});
}

}  // namespace

R47_GALLERY_IN(City, ChatWindow) {
    FeedLord(501);
    FeedLines();
    Manager<ChatManager>().chatChanel(WorldChanel);
    UIManager::Instance().OpenWindow<ChatWindow>();
}

// Differs from the first entry in the lord's guild id, 0 instead of 501, and in the channel, which
// is chosen before the window opens.
R47_GALLERY_IN(City, ChatWindow_GuildLocked) {
    FeedLord(0);
    FeedLines();
    Manager<ChatManager>().chatChanel(GangChanel);
    UIManager::Instance().OpenWindow<ChatWindow>();
}

R47_GALLERY_IN(City, ChatWindow_System) {
    FeedLord(501);
    FeedLines();
    Manager<ChatManager>().chatChanel(SystemChanel);
    UIManager::Instance().OpenWindow<ChatWindow>();
}

}  // namespace r47
