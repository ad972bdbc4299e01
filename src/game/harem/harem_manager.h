// The lord's harem as the server tells it: his beauties, the houses they live in, the cards and
// dance parties of other lords to which he is invited, with who joined them and what was said, and
// the requests of all the harem's screens. Every change is announced by an event of its own.
#pragma once

#include "app/base_manager.h"
#include "base/dict.h"
#include "net/wire/common.h"
#include "net/wire/harem.h"

namespace r47 {

// What a house of the lord's is, as its buttons show it.
enum class HaremHouseState {
    None = 0,
    Lock = 1,        // Not in the house list.
    Unlock = 2,      // Open, with nobody in it.
    Normal = 3,      // A beauty lives there.
    InviteTime = 4,  // The lord's own card runs there.
    DanceTime = 5,   // The lord's own dance party runs there.
};

// One line of a house's messages: a chat line or a guest who joined, never both.
struct HaremMainMessage {
    Ref<wire::HaremBlessing> chatData;
    Ref<wire::HaremSpread> joinData;

    std::int64_t EndTime() const {
        return chatData ? chatData->time : joinData ? joinData->time : 0;
    }
    // The very same records, not equal ones.
    bool operator==(const HaremMainMessage& other) const {
        return chatData == other.chatData && joinData == other.joinData;
    }
};

class HaremManager : public BaseManager {
public:
    // The operations of the table that the client prices.
    static constexpr int TitleOper = 3;
    static constexpr int DanceOper = 8;
    static constexpr int EnticeOper = 12;
    static constexpr int HelpOper = 13;
    static constexpr int Friendliness = 10004;
    static constexpr int Mood = 10005;

    void OnGameDocInit() override;

    // The lord's beauties by their model id, in the order they came.
    Dict<int, Ref<wire::HaremBeautyInfo>> beautyHaveDic;
    // The owners of the unique beauties, by model id.
    Dict<int, Ref<wire::HaremOnlyInfo>> beautyOnlyDic;
    // Cards and dance parties received, oldest first; those that ended go when a new one comes.
    List<Ref<wire::SC_HaremCard>> haremCards;
    List<Ref<wire::SC_HaremDanceInvite>> danceInvite;
    // Who joined a host's card or dance, and what was said there, by the host.
    Dict<std::int64_t, List<Ref<wire::HaremSpread>>> HaremEnterAVSpreadData;
    Dict<std::int64_t, List<Ref<wire::HaremSpread>>> HaremDanceInviteData;
    Dict<std::int64_t, List<Ref<wire::HaremBlessing>>> ChatMessageData;
    // The last house list, the lord's own or the one he visits; null before the first.
    Ref<wire::SC_HaremHouse> houseData;

    Event<> OnHaremHaveChanged;
    Event<Ref<wire::SC_HaremAVPic>> OnHaremAVPicChange;
    Event<Ref<wire::SC_HaremCard>> OnHaremCardChange;
    Event<> OnHaremEnterAvSpread;
    Event<Ref<wire::SC_HaremAVBreakOff>> OnHaremAVBreakOff;
    Event<> OnHaremChatChange;
    Event<> OnHaremChatSuccess;
    Event<> OnHaremHouseChange;
    Event<Ref<wire::SC_HaremDanceInvite>> OnHaremDanceInviteChange;
    Event<> OnHaremDanceInviteSpread;
    Event<Ref<wire::SC_HaremDanceBreakOff>> OnHaremDanceBreakOff;

    // The bag item that stands for each beauty, by her model id; made from the item table, and
    // anew once the tables are baked again.
    static const Dict<int, int>& BeautyIdMapItemId();

    void ChangeHaremBeautyOne(const Ref<wire::HaremBeautyInfo>& info);
    void AddToChatMessage(const Ref<wire::SC_HaremBlessing>& message);

    // The running card or dance of the host in the house; null when none runs.
    Ref<wire::SC_HaremCard> GetHaremCard(std::int64_t playerId, int houseId) const;
    Ref<wire::SC_HaremDanceInvite> GetDanceInvite(std::int64_t playerId, int houseId) const;
    Ref<wire::HaremKV> GetHouseData(int houseId) const;
    HaremHouseState GetHouseState(int houseId) const;
    Ref<wire::HaremBeautyInfo> GetBeautyInfoBtHouseId(int houseId) const;
    // The house that the lord sees first: that of his running card, else of his dance, else the
    // first of the table.
    int GetCurrentHouse() const;
    std::int64_t GetStartTime(std::int64_t playerId, int houseId, bool isDance) const;
    // What was said since the host's event began, in the order it came.
    List<HaremMainMessage> GetChatMessage(std::int64_t playerId, int houseId, bool isDance) const;
    // A card's chat lines and then its guests; a dance's guests alone.
    List<HaremMainMessage> GetAllMessage(std::int64_t playerId, int houseId, bool isDance) const;

    void ClearCard(std::int64_t playerId);
    void ClearDanceInvite(std::int64_t playerId);
    void ClearHaremEnterAV(std::int64_t playerId);
    void ClearHaremDanceInvite(std::int64_t playerId);
    void ClearChatMessage(std::int64_t playerId);

    // The requests. Those answered yes or no give false for a refusal and when no answer comes;
    // those answered by a message give null then.
    Task<bool> NormalRequest(AnyMessage message);
    Task<bool> HaremAVPicGet(int pos);
    Task<bool> EnterAVRemote(std::int64_t playerId);
    Task<bool> EnterDancePartyRemote(std::int64_t playerId);
    Task<bool> LeaveAV(std::int64_t playerId);
    Task<bool> LeaveDance(std::int64_t playerId);
    Task<bool> StartLight(std::int64_t playerId);
    Task<bool> StartAnswerQuestions(std::int64_t id, int modelId);
    Task<bool> StartCommunity(std::int64_t id, int modelId);
    // A prisoner of another lord's, won over with the free tries or with gold, or set free.
    Task<bool> HaremOperEntice(int modelId, std::int64_t id, std::int64_t playerId, bool withGold);
    Task<bool> HaremOperRelease(int modelId, std::int64_t id, std::int64_t playerId);

    Task<Ref<wire::SC_HaremBeauty>> AskHarem();
    Task<Ref<wire::SC_HaremAVPic>> GetHaremFind();
    Task<Ref<wire::SC_HaremAVPic>> HaremAVPicStart(int pos);
    Task<Ref<wire::SC_HaremAVPic>> HaremAVPicBuyTime(int pos);
    Task<Ref<wire::SC_HaremHouse>> GetHaremHouse(std::int64_t playerId);
    Task<Ref<wire::SC_HaremAVGetJion>> GetAVJoinIds(int modelId, std::int64_t id);
    Task<Ref<wire::SC_HaremDanceGetJion>> GetDanceJoinIds(int modelId, std::int64_t id);
    Task<Ref<wire::SC_HaremBlessing>> SendChat(std::int64_t playerId, std::string chatMessage);
    Task<Ref<wire::SC_HaremEnterPrison>> AskHaremSlaves();
    Task<Ref<wire::SC_HaremIds>> AskHaremIds(std::int64_t playerId);
    // True when the lord's own dance invitation came back.
    Task<bool> StartDanceParty(int modelId, std::int64_t beautyId);

    // Sent without waiting: what they change comes as pushes.
    void AvInviteFirend(int modelId, std::int64_t beautyId, List<std::int64_t> ids);
    void DanceInviteFirend(List<std::int64_t> ids);
    void HaremOperRevoke(int modelId, std::int64_t id, int houseId);
    void HaremOperHouseOpen(int houseId);
    void HaremBlessing(std::int64_t playerId, std::string text);
    void HaremOperHelp(int modelId, std::int64_t id, bool withGold);

    // Confers a beauty a title, which moves her into the house, once the lord has accepted its
    // price; true when the server did.
    Task<bool> SetBeautyToHouse(int beatyId, int houseId);
    // Enters a host's card or dance; his house opens when the server lets the lord in.
    Task<> EnterAV(std::int64_t playerId, int houseId);
    Task<> EnterDanceParty(std::int64_t playerId, int houseId);
    void EnterHarem(std::int64_t playerId, int houseId);

    void OnSC_HaremBeauty(const Ref<wire::SC_HaremBeauty>& data);
    void OnSC_HaremBeautyOne(const Ref<wire::SC_HaremBeautyOne>& data);
    void OnSC_HaremAVPic(const Ref<wire::SC_HaremAVPic>& data);
    void OnSC_HaremHouse(const Ref<wire::SC_HaremHouse>& data);
    void OnSC_HaremCard(const Ref<wire::SC_HaremCard>& data);
    void OnSC_HaremEnterAVSpread(const Ref<wire::SC_HaremEnterAVSpread>& data);
    void OnSC_HaremAVBreakOff(const Ref<wire::SC_HaremAVBreakOff>& data);
    void OnSC_HaremBlessingAll(const Ref<wire::SC_HaremBlessingAll>& data);
    void OnSC_HaremBlessing(const Ref<wire::SC_HaremBlessing>& data);
    void OnSC_HaremDanceInvite(const Ref<wire::SC_HaremDanceInvite>& data);
    void OnSC_HaremDanceInviteSpread(const Ref<wire::SC_HaremDanceInviteSpread>& data);
    void OnSC_HaremDanceBreakOff(const Ref<wire::SC_HaremDanceBreakOff>& data);
    void OnHaremGetTC(const Ref<wire::SC_HaremGetTC>& data);
    void OnSC_HaremOperAsk(const Ref<wire::SC_HaremOperAsk>& data);
    void OnSC_HaremOperMeeting(const Ref<wire::SC_HaremOperMeeting>& data);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
