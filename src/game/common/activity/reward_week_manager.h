// The weekly themed event: a score, a ranking, spending rewards and a five-element exchange, whose
// theme changes every week. The manager keeps the week's panel, wraps the event's requests,
// answers the badges of its entry, and decides which time-limited goods of the gold shop the week
// sells.
#pragma once

#include "app/base_manager.h"
#include "net/wire/activities.h"

namespace r47 {

// The entries of the five-element exchange of one element.
class ClientRWFiveInfo : public Object {
public:
    explicit ClientRWFiveInfo(const Ref<wire::RewardFivePanel>& entry) { AddData(entry); }
    void AddData(const Ref<wire::RewardFivePanel>& entry);

    int id = 0;
    List<Ref<wire::RewardFivePanel>> nums;
    // That of the last entry added: 1 when it is not 0.
    int state = 0;

    // By element, in the order in which they first come.
    static Dict<int, Ref<ClientRWFiveInfo>> Group(const wire::SC_RewardFivePanel& panel);
};

class RewardWeekManager : public BaseManager {
public:
    // The badges of the event's tabs.
    static constexpr int ActiveBadge = 2015;
    static constexpr int SpendingBadge = 2016;
    static constexpr int ExchangeBadge = 2017;

    RewardWeekManager();

    // The views add to these and raise them.
    Event<> action_UpdateType2;
    Event<Ref<wire::SC_RewardWeekPanel>> action_UpdateType0;
    Event<> action_UpdateType1;

    // Null until the first panel.
    Ref<wire::SC_RewardWeekPanel> RewardWeekPanel;
    // The end of the week, from the last panel asked for; 0 before.
    std::int64_t nexttime = 0;
    List<int> RmbActiveId;
    Dict<std::pair<int, int>, int> RmbActiveItem;

    void OnSC_RewardWeekPanel(const Ref<wire::SC_RewardWeekPanel>& panel);
    // Null, or false, when no answer comes.
    Task<Ref<wire::SC_RewardWeekPanel>> Send_CS_RewardWeekPanel();
    Task<bool> Send_CS_RewardWeekReward(int score);
    Task<Ref<wire::SC_RewardWeekRankPanel>> Send_CS_RewardWeekRankPanel();
    Task<Ref<wire::SC_RewardFivePanel>> Send_CS_RewardFivePanel();
    Task<Ref<wire::SC_RewardWeekFiveReward>> Send_CS_RewardWeekFiveReward(int id, int num);
    Task<Ref<wire::SC_RewardWeekCostPanel>> Send_CS_RewardWeekCostPanel();
    Task<bool> Send_CS_RewardWeekCostReward(int score);

    // The week type's way to its theme: recruitment, the wish pool or the soldier camp.
    Task<> JumpUI(int type);

    void InitRmbShopItem();
    // A row of the gold shop that no week lists is always on sale; a listed one only in the
    // first week that lists it.
    bool CanShopItemSold(int rmbItemId) const;

    // Kept for each player on the device.
    bool RedPoint_First() const;
    void SetRedPoint_First(bool on);
    bool RedPoint_Active() const { return BadgeOn(ActiveBadge); }
    bool RedPoint_XFYL() const { return BadgeOn(SpendingBadge); }
    bool RedPoint_WXDH() const { return BadgeOn(ExchangeBadge); }

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    static bool BadgeOn(int type);
    static std::string FirstKey();
};

}  // namespace r47
