// The friend screens, with the lord's friends online and not, a black list, an enemy, requests,
// gifts waiting to be claimed and a conversation.
#include "devtools/gallery/gallery.h"
#include "game/chat/friends/windows/friend_add_window.h"
#include "game/chat/friends/windows/friend_choose_window.h"
#include "game/chat/friends/windows/friend_gift_window.h"
#include "game/chat/friends/windows/friend_main_window.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "texts/chat.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Gallery::Feed;

constexpr std::int64_t Lord = 10001;
constexpr std::int64_t Minute = 60'000;

// Rank and VIP level follow from the level, so that records vary without more arguments. Level 26
// gives guanzhi 3 and vip 5; level 20 is not above the bound and gives guanzhi 0 and vip 4; level
// 19 gives 0 and, by whole division, 3. A record may carry several types at once, as Zhao Zilong
// does with 1 and 5.
Ref<wire::FriendData> Record(std::int64_t id, std::string name, std::string head, int level,
                             int online, List<int> types, int love = 0) {
    return Share(wire::FriendData{.base = Share(wire::FriendDataBase{.playerId = id,
                                                                     .name = std::move(name),
                                                                     .level = level,
                                                                     .guanzhi = level > 20 ? 3 : 0,
                                                                     .head = std::move(head),
                                                                     .vip = level / 5,
                                                                     .online = online,
                                                                     .gangSimpleName = "SHU"}),
                                  .type = std::move(types),
                                  .love = love});
}

// Sets up what the entries below share, in two independent steps. The lord is fed only when there
// is no player data; the friends, their gifts and the conversation are fed together, and only
// while the friend list is empty. An entry that runs after another one therefore reuses the first
// one's records and times.
void FeedFriends() {
    if (!Manager<PlayerManager>().mPlayerData()) {
        Feed(wire::SC_PlayerBaseInfo{.playerData = Share(wire::PlayerData{.id = Lord,
                                                                          .name = "Lord of Xinye",
                                                                          .playerLevel = 22,
                                                                          .avatar = "Role03",
                                                                          .vipLv = 3})});
    }
    FriendManager& friends = Manager<FriendManager>();
    if (!friends.friendDatas.IsEmpty()) {
        return;
    }
    // Taken once from the game server's clock, so that gifts and messages are placed around the
    // same moment: gift times lie 60 and 20 minutes ahead of it, messages lie behind it.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    const Ref<wire::FriendData> zhao = Record(20601, "Zhao Zilong", "Role01", 26, 1, {1, 5}, 320);
    // Read already: a read would go to a server that the gallery does not have.
    zhao->sendgift = 1;
    zhao->giftInfo = {Share(wire::FriendGiftData{.id = 1, .type = 1, .time = now + 60 * Minute})};
    const Ref<wire::FriendData> huang = Record(20602, "Huang Hansheng", "Role03", 23, 1, {1}, 140);
    huang->giftInfo = {Share(wire::FriendGiftData{.id = 2, .type = 2, .time = now + 20 * Minute})};
    // Each type from 1 to 5 has at least one record, and types 1, 4 and 5 mix lords online and
    // offline.
    Feed(wire::SC_FriendList{.friend_ = {zhao, huang,
                                         Record(20603, "Pang Shiyuan", "Role05", 19, 0, {1}, 60),
                                         Record(20604, "Dong Zhongying", "Role05", 30, 0, {2}),
                                         Record(20605, "Lu Fengxian", "Role01", 33, 1, {3}),
                                         Record(20606, "Zhang Wenyuan", "Role03", 17, 1, {4}),
                                         Record(20607, "Xu Gongming", "Role05", 20, 0, {4}),
                                         Record(20533, "Ma Mengqi", "Role05", 16, 1, {5})}});
    // Makes one message of the conversation, dated back from now: 95 minutes ago becomes now -
    // 5'700'000. Sender and receiver swap places when the lord answers.
    const auto said = [&](std::int64_t from, std::int64_t to, int minutesAgo, std::string msg) {
        return Share(wire::FriendChatData{.sender = from,
                                          .receivePlayer = to,
                                          .msg = std::move(msg),
                                          .time = now - minutesAgo * Minute});
    };
    // Handed straight to the friend manager instead of going through Feed, because this handler
    // also takes the id of the friend whose conversation it is. That id must match the other party
    // in the messages, here 20601, Zhao Zilong. The messages run from the oldest to the newest.
    friends.OnSC_FriendChatInfo(
        Share(wire::SC_FriendChatInfo{
            .chatData = {said(20601, Lord, 95, "My lord, the granaries at Xinye are full."),
                         said(Lord, 20601, 90, "Good. Keep the men fed and the gates shut."),
                         said(20601, Lord, 41, "Cao Ren is drilling cavalry beyond the river."),
                         said(Lord, 20601, 38, "How many?"),
                         said(20601, Lord, 36, "Five thousand at least, perhaps more."),
                         said(20601, Lord, 12,
                              "Scouts saw smoke at the ford this morning, and more riders "
                              "gathering on the northern bank than we have seen all winter. "
                              "Shall I ride ahead?")}}),
        20601);
}

}  // namespace

R47_GALLERY_IN(City, FriendMainWindow) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendMainWindow>(PopUp)) {
        // The manager is asked for the type only after the feed, when the sample records are in
        // place.
        window->InitData(Manager<FriendManager>().redType());
    }
}

// The same window as above, but with the type fixed to the black list instead of taken from the
// manager.
R47_GALLERY_IN(City, FriendMainWindow_BlackList) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendMainWindow>(PopUp)) {
        window->InitData(wire::FriendType::FtBlack);
    }
}

R47_GALLERY_IN(City, FriendAddWindow) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendAddWindow>(PopUp)) {
        window->ShowUI(3);
    }
}

// Differs from the entry above only in the number given to ShowUI, 1 instead of 3, which picks
// what the window shows.
R47_GALLERY_IN(City, FriendAddWindow_Find) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendAddWindow>(PopUp)) {
        window->ShowUI(1);
    }
}

R47_GALLERY_IN(City, FriendGiftWindow) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp)) {
        // The panel's reply is built here and passed to the window directly, so its counts, 3 of
        // 50 received and 1 sent, need no server. The last argument chooses the page: 1 here, 2 in
        // the entry for giving.
        window->InitUI(
            Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50, .todaySend = 1}), 1);
    }
}

R47_GALLERY_IN(City, FriendGiftWindow_Give) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp)) {
        window->InitUI(
            Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50, .todaySend = 1}), 2);
    }
}

R47_GALLERY_IN(City, FriendGiftDescWindow) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendGiftDescWindow>(PopUp)) {
        // The same value as Zhao Zilong's love in the sample records.
        window->ShowUI(320);
    }
}

R47_GALLERY_IN(City, FriendChooseWindow) {
    FeedFriends();
    if (const auto window = UIManager::Instance().OpenWindow<FriendChooseWindow>(PopUp)) {
        window->ShowUI(Texts::FriendInviteTitle, 2, {}, nullptr);
    }
}

}  // namespace r47
