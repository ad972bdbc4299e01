/*
 * Keeps friendDatas, the one list from which the relation queries, gift lists and badges are
 * worked out afresh on each call. Server pushes replace, add or remove records there, and the two
 * handlers that do so let in no record without a base. Requests only report whether the server
 * agreed, except that a fetched conversation is stored in chatDic and a confirmed read clears the
 * unread count. Screens follow the changes through the events, chiefly red_NewCheck for the
 * badges.
 */
#include "game/common/chat/friend_manager.h"

#include "app/manager_registry.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(FriendManager);

namespace {

using enum wire::FriendType;

// Gives 0 while there is no player data; OnSC_FriendNewChat then takes a line from any real player
// as someone else's and files it under its sender.
std::int64_t OwnId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->id : 0;
}

std::int64_t IdOf(const Ref<wire::FriendData>& data) {
    return data && data->base ? data->base->playerId : 0;
}

// A record without a base counts as offline, but the record itself must not be null.
bool IsOnline(const Ref<wire::FriendData>& data) { return data->base && data->base->online == 1; }

}  // namespace

bool HasType(const wire::FriendData& data, wire::FriendType type) {
    return data.type.Contains(static_cast<int>(type));
}

// giftIn must be a current index of giftInfo. giftDatas calls this before a later removal can
// shift the entries.
void FriendManager::FriendGiftClientData::InitData(const Ref<wire::FriendData>& fData, int giftIn) {
    const Ref<wire::FriendDataBase>& sender = fData->base;
    PlayerId = sender ? sender->playerId : 0;
    Name = sender ? sender->name : "";
    Level = sender ? sender->level : 0;
    Guanzhi = sender ? sender->guanzhi : 0;
    Head = sender ? sender->head : "";
    GiftInfo = fData->giftInfo[giftIn];
}

// OnSC_FriendChatInfo is not registered here: it needs the id of the player asked about, so
// Send_CS_FriendChatInfo calls it with its own reply.
void FriendManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_FriendList.Add(this, &FriendManager::OnSC_FriendList);
    dispatcher.onSC_FriendInfoOne.Add(this, &FriendManager::OnSC_FriendInfoOne);
    dispatcher.onSC_FriendNewChat.Add(this, &FriendManager::OnSC_FriendNewChat);
}

// Sorts a filtered copy, so the order of friendDatas stays as it was, but the records in it are
// shared: a change to one shows in both lists.
List<Ref<wire::FriendData>> FriendManager::GetFriendDataByType(wire::FriendType type) const {
    List<Ref<wire::FriendData>> found = friendDatas.Where(
        [type](const Ref<wire::FriendData>& data) { return HasType(*data, type); });
    found.Sort([](const Ref<wire::FriendData>& a, const Ref<wire::FriendData>& b) {
        return (a->base ? a->base->online : 0) > (b->base ? b->base->online : 0);
    });
    return found;
}

// Three friends of whom one is online give {1, 3}.
std::pair<int, int> FriendManager::GetFriendNumByType(wire::FriendType type) const {
    const List<Ref<wire::FriendData>> found = GetFriendDataByType(type);
    return {found.Count(IsOnline), found.Count()};
}

Ref<wire::FriendData> FriendManager::GetFriendDataById(std::int64_t playerId) const {
    return friendDatas.Find(
        [playerId](const Ref<wire::FriendData>& data) { return IdOf(data) == playerId; });
}

// Being in the list is not enough, since it also holds players with other relations, such as
// applicants.
bool FriendManager::isFriend(std::int64_t playerId) const {
    const Ref<wire::FriendData> data = GetFriendDataById(playerId);
    return data && HasType(*data, FtNormal);
}

List<Ref<wire::FriendData>> FriendManager::onlineFriends() const {
    List<Ref<wire::FriendData>> found = friendDatas.Where([](const Ref<wire::FriendData>& data) {
        return HasType(*data, FtNormal) && IsOnline(data);
    });
    found.Sort([](const Ref<wire::FriendData>& a, const Ref<wire::FriendData>& b) {
        return a->love > b->love;
    });
    return found;
}

List<Ref<wire::FriendData>> FriendManager::sendGiftDatas() const {
    return GetFriendDataByType(FtNormal).Where(
        [](const Ref<wire::FriendData>& data) { return data->sendgift == 0; });
}

// Builds the list anew and prunes the records on the way, which is why neither this nor red_Gift
// is const. An entry whose time equals the current one already counts as expired.
List<Ref<FriendManager::FriendGiftClientData>> FriendManager::giftDatas() {
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    List<Ref<FriendGiftClientData>> gifts;
    for (const Ref<wire::FriendData>& data : friendDatas) {
        for (int i = 0; i < data->giftInfo.Count();) {
            // This refers into the list itself, so it must not be read again after RemoveAt.
            const Ref<wire::FriendGiftData>& gift = data->giftInfo[i];
            if (!gift || gift->time <= now) {
                // The index stays put because the next entry slides into its place: with times 50,
                // 200 and 300 at time 100, the 50 goes and 200 is looked at next, again at index
                // 0.
                data->giftInfo.RemoveAt(i);
                continue;
            }
            const Ref<FriendGiftClientData> item = New<FriendGiftClientData>();
            item->InitData(data, i);
            gifts.Add(item);
            ++i;
        }
    }
    gifts.Sort([](const Ref<FriendGiftClientData>& a, const Ref<FriendGiftClientData>& b) {
        return a->GiftInfo->time > b->GiftInfo->time;
    });
    return gifts;
}

bool FriendManager::red_AddFriend() const { return !GetFriendDataByType(FtApply).IsEmpty(); }

bool FriendManager::red_Gift() { return !giftDatas().IsEmpty(); }

// The checks stop at the first hit, so expired gifts are pruned here only when there is neither an
// unread message nor an application.
bool FriendManager::red_MainBtn() {
    const bool unread =
        friendDatas.Count([](const Ref<wire::FriendData>& data) { return data->newmsg > 0; }) > 0;
    return unread || red_AddFriend() || red_Gift();
}

// Goes by list order, not by the newest message, and of several relations takes the first in the
// record's own list.
wire::FriendType FriendManager::redType() const {
    const Ref<wire::FriendData> first =
        friendDatas.Find([](const Ref<wire::FriendData>& data) { return data->newmsg > 0; });
    // A record without relations opens on the friends.
    return first && !first->type.IsEmpty() ? static_cast<wire::FriendType>(first->type[0])
                                           : FtNormal;
}

// Replaces the whole list and raises no event, unlike OnSC_FriendInfoOne.
void FriendManager::OnSC_FriendList(const Ref<wire::SC_FriendList>& response) {
    friendDatas.Clear();
    for (const Ref<wire::FriendData>& data : response->friend_) {
        if (data && data->base) {
            friendDatas.Add(data);
        }
    }
}

// An empty relation list means the player is to be removed; otherwise the record replaces the one
// with the same id or is added at the end. A replacement swaps the whole object, unread count and
// gifts included, so a reference taken earlier still shows the old state. The events fire even
// when the record was unusable.
void FriendManager::OnSC_FriendInfoOne(const Ref<wire::SC_FriendInfoOne>& response) {
    const Ref<wire::FriendData>& record = response->friend_;
    if (record && record->base) {
        const std::int64_t id = record->base->playerId;
        const int at = friendDatas.FindIndex(
            [id](const Ref<wire::FriendData>& data) { return IdOf(data) == id; });
        if (record->type.IsEmpty()) {
            if (at >= 0) {
                friendDatas.RemoveAt(at);
            }
        } else if (at >= 0) {
            friendDatas[at] = record;
        } else {
            friendDatas.Add(record);
        }
    }
    updateList.Invoke();
    red_NewCheck.Invoke();
}

// Replaces what was held for this player. Null lines are dropped here, as in OnSC_FriendNewChat,
// so neither handler puts one into a conversation.
void FriendManager::OnSC_FriendChatInfo(const Ref<wire::SC_FriendChatInfo>& response,
                                        std::int64_t playerId) {
    chatDic.Set(playerId, response->chatData.Where([](const Ref<wire::FriendChatData>& chat) {
        return chat != nullptr;
    }));
}

void FriendManager::OnSC_FriendNewChat(const Ref<wire::SC_FriendNewChat>& response) {
    const Ref<wire::FriendChatData>& chat = response->chatData;
    if (!chat) {
        return;
    }
    const std::int64_t me = OwnId();
    // The key is the other side of the talk: if the lord is 7, a line from 7 to 9 and one from 9
    // to 7 both belong to 9.
    const std::int64_t key = chat->sender == me ? chat->receivePlayer : chat->sender;
    // A line for a conversation not yet fetched is not stored. Starting an entry with it would
    // make Send_CS_FriendChatInfo take the conversation as held and not fetch the earlier lines.
    if (List<Ref<wire::FriendChatData>>* conversation = chatDic.Find(key)) {
        conversation->Add(chat);
    }
    // The lord's own lines come through here too and must not count as unread. A sender who is not
    // in the list has no counter to raise.
    if (chat->sender != me) {
        if (const Ref<wire::FriendData> sender = GetFriendDataById(chat->sender)) {
            ++sender->newmsg;
        }
    }
    newFriendMsg.Invoke(chat->sender, chat->receivePlayer);
    red_NewCheck.Invoke();
}

// Works on local state alone. The count is cleared before the events fire, so a listener that asks
// red_MainBtn gets the new answer.
void FriendManager::MarkChatRead(std::int64_t playerId) {
    if (const Ref<wire::FriendData> data = GetFriendDataById(playerId)) {
        data->newmsg = 0;
    }
    red_NewMsgCancel.Invoke(playerId);
    red_NewCheck.Invoke();
}

// The reply is only tested for null here; filling friendDatas is the work of OnSC_FriendList.
Task<bool> FriendManager::Send_CS_FriendList() {
    co_return co_await Request<wire::SC_FriendList>(wire::CS_FriendList{}, OnFailure::GiveNull) !=
        nullptr;
}

Task<bool> FriendManager::Send_CS_FriendApply(List<std::int64_t> playerId) {
    // An empty selection gives false without asking the server.
    if (playerId.IsEmpty()) {
        co_return false;
    }
    co_return co_await UIUtils::NormalRequest(wire::CS_FriendApply{.playerId = playerId});
}

Task<bool> FriendManager::Send_CS_FriendDealApply(List<std::int64_t> playerId, int _type) {
    if (playerId.IsEmpty()) {
        co_return false;
    }
    co_return co_await UIUtils::NormalRequest(
        wire::CS_FriendDealApply{.playerId = playerId, .type = _type});
}

Task<bool> FriendManager::Send_CS_FriendBlack(std::int64_t playerId) {
    co_return co_await UIUtils::NormalRequest(wire::CS_FriendBlack{.playerId = playerId});
}

Task<bool> FriendManager::Send_CS_FriendDelete(wire::FriendType _type, std::int64_t playerId) {
    co_return co_await UIUtils::NormalRequest(
        wire::CS_FriendDelete{.type = _type, .playerId = playerId});
}

Task<bool> FriendManager::Send_CS_FriendSendGift(int _type, std::int64_t playerId) {
    co_return co_await UIUtils::NormalRequest(
        wire::CS_FriendSendGift{.type = _type, .playerId = playerId});
}

Task<bool> FriendManager::Send_CS_FriendGetGift(List<Ref<wire::FriendGetGift>> giftList) {
    co_return co_await UIUtils::NormalRequest(wire::CS_FriendGetGift{.gift = giftList});
}

Task<bool> FriendManager::Send_CS_FriendChatInfo(std::int64_t playerId) {
    // Once held, a conversation is not fetched again; OnSC_FriendNewChat keeps it up to date from
    // then on.
    if (chatDic.ContainsKey(playerId)) {
        co_return true;
    }
    const Ref<wire::SC_FriendChatInfo> reply = co_await Request<wire::SC_FriendChatInfo>(
        wire::CS_FriendChatInfo{.playerId = playerId}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    OnSC_FriendChatInfo(reply, playerId);
    co_return true;
}

Task<bool> FriendManager::Send_CS_FriendChat(std::int64_t _playerId, wire::FriendChatType _type,
                                             std::string _msg, bool _link) {
    co_return co_await UIUtils::NormalRequest(wire::CS_FriendChat{
        .playerId = _playerId, .chatType = _type, .msg = std::move(_msg), .link = _link});
}

Task<bool> FriendManager::Send_CS_FriendChatRead(std::int64_t playerId) {
    // The unread count is cleared only after the server agrees, so a refusal leaves the badge
    // standing.
    if (!co_await UIUtils::NormalRequest(wire::CS_FriendChatRead{.playerId = playerId})) {
        co_return false;
    }
    MarkChatRead(playerId);
    red_NewMsgCancel.Invoke(playerId);
    co_return true;
}

Task<Ref<wire::SC_GetFriendDayPanel>> FriendManager::Send_CS_GetFriendDayPanel() {
    co_return co_await Request<wire::SC_GetFriendDayPanel>(wire::CS_GetFriendDayPanel{},
                                                           OnFailure::GiveNull);
}

Task<Ref<wire::SC_SearchFriend>> FriendManager::Send_CS_SearchFriend(std::string _name) {
    const Ref<wire::SC_SearchFriend> reply = co_await Request<wire::SC_SearchFriend>(
        wire::CS_SearchFriend{.name = std::move(_name)}, OnFailure::GiveNull);
    // A reply without a player becomes null as well, so callers have one thing to test but cannot
    // tell a failed request from an unknown name.
    co_return reply && reply->data ? reply : nullptr;
}

Task<Ref<wire::SC_RandomFriend>> FriendManager::Send_CS_RandomFriend() {
    co_return co_await Request<wire::SC_RandomFriend>(wire::CS_RandomFriend{}, OnFailure::GiveNull);
}

}  // namespace r47
