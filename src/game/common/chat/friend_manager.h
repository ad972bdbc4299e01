// The lord's relations as the server keeps them: one list of the other players, each with every
// relation he has to the lord (friend, black list, enemy, application, recent contact), the
// private conversations fetched so far, the badges of the friend screens, and the friend requests.
// The server decides every relation; the list changes only by its pushes.
#pragma once

#include "app/base_manager.h"
#include "net/wire/social.h"

namespace r47 {

class FriendManager : public BaseManager {
public:
    // One gift waiting to be claimed, with its sender.
    struct FriendGiftClientData : Object {
        void InitData(const Ref<wire::FriendData>& fData, int giftIn);

        std::int64_t PlayerId = 0;
        std::string Name;
        int Level = 0;
        int Guanzhi = 0;
        std::string Head;
        // The sender's own entry.
        Ref<wire::FriendGiftData> GiftInfo;
    };

    // Online first; the order among equals is not kept.
    List<Ref<wire::FriendData>> GetFriendDataByType(wire::FriendType type) const;
    // Online ones and all, of one relation.
    std::pair<int, int> GetFriendNumByType(wire::FriendType type) const;
    Ref<wire::FriendData> GetFriendDataById(std::int64_t playerId) const;
    bool isFriend(std::int64_t playerId) const;
    // Friends online, the closest first.
    List<Ref<wire::FriendData>> onlineFriends() const;
    // Friends not yet given a gift.
    List<Ref<wire::FriendData>> sendGiftDatas() const;
    // The gifts that can still be claimed, the one that stays longest first; those whose time has
    // run out leave their records for good.
    List<Ref<FriendGiftClientData>> giftDatas();

    bool red_AddFriend() const;
    bool red_Gift();
    bool red_MainBtn();
    // The relation of the first player with unread messages, else friends.
    wire::FriendType redType() const;

    void OnSC_FriendList(const Ref<wire::SC_FriendList>& response);
    void OnSC_FriendInfoOne(const Ref<wire::SC_FriendInfoOne>& response);
    void OnSC_FriendChatInfo(const Ref<wire::SC_FriendChatInfo>& response, std::int64_t playerId);
    void OnSC_FriendNewChat(const Ref<wire::SC_FriendNewChat>& response);
    void MarkChatRead(std::int64_t playerId);

    // Each is true only when the server accepted it; none changes the list by itself.
    Task<bool> Send_CS_FriendList();
    Task<bool> Send_CS_FriendApply(List<std::int64_t> playerId);
    Task<bool> Send_CS_FriendDealApply(List<std::int64_t> playerId, int _type);
    Task<bool> Send_CS_FriendBlack(std::int64_t playerId);
    Task<bool> Send_CS_FriendDelete(wire::FriendType _type, std::int64_t playerId);
    Task<bool> Send_CS_FriendSendGift(int _type, std::int64_t playerId);
    Task<bool> Send_CS_FriendGetGift(List<Ref<wire::FriendGetGift>> giftList);
    // True at once for a conversation already held.
    Task<bool> Send_CS_FriendChatInfo(std::int64_t playerId);
    Task<bool> Send_CS_FriendChat(std::int64_t _playerId, wire::FriendChatType _type,
                                  std::string _msg, bool _link);
    Task<bool> Send_CS_FriendChatRead(std::int64_t playerId);
    Task<Ref<wire::SC_GetFriendDayPanel>> Send_CS_GetFriendDayPanel();
    // Null when nobody has the name.
    Task<Ref<wire::SC_SearchFriend>> Send_CS_SearchFriend(std::string _name);
    Task<Ref<wire::SC_RandomFriend>> Send_CS_RandomFriend();

    List<Ref<wire::FriendData>> friendDatas;
    // Oldest first, by the other player's id.
    Dict<std::int64_t, List<Ref<wire::FriendChatData>>> chatDic;

    Event<> updateList;
    Event<> red_NewCheck;
    Event<std::int64_t, std::int64_t> newFriendMsg;
    Event<std::int64_t, int> red_NewMsg;
    Event<std::int64_t> red_NewMsgCancel;
    Event<bool, int> qingyiTips;
    Event<> updateGift_Get;
    Event<> updateGift_Send;
    Event<> updateGift_TimeOut;
    Event<std::int64_t> addFriendSuccess;
    Event<std::int64_t> applyFriendSuccess;
    Event<> oneKeyAdd;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

// Whether a record holds a relation.
bool HasType(const wire::FriendData& data, wire::FriendType type);

}  // namespace r47
