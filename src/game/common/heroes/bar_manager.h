// The tavern: it hands the banquet's pushes to the banquet window, and sends the requests of the
// banquet and of recruitment.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct SC_PartyHeroInfo;
struct SC_PartyInfo;
struct SC_RollCard;
struct SC_RollCardInfo;
}  // namespace wire

// What the tavern keeps of hero visits: nothing yet.
class HeroVisitManager : public Object {
public:
    void Init() {}
    void Reset() { Init(); }
};

class BarManager : public BaseManager {
public:
    BarManager();

    // The state of every roll type, written to the log.
    Task<> RequestRoleCardInfo();
    // A single roll of type 0.
    Task<> RequestRoleCard();

    // The state of every kind of roll, and one (`ten` 0) or ten (1) of a kind; none when no
    // answer comes.
    static Task<Ref<wire::SC_RollCardInfo>> AskRollCards();
    static Task<Ref<wire::SC_RollCard>> RollCards(int type, int ten);
    // The banquet: its guests, a new list of them for the token, a gift to a guest and taking one
    // into service. The guests come with the pushes.
    static void AskParty();
    static void RefreshParty(int tokenId);
    static Task<bool> GiveGift(int heroId, int itemId);
    static Task<bool> TakeGuest(int heroId);

    Ref<HeroVisitManager> heroVisitManager;
    Event<Ref<wire::SC_PartyInfo>> PartyInfo;
    Event<Ref<wire::SC_PartyHeroInfo>> PartyHeroInfo;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void OnPartyInfo(const Ref<wire::SC_PartyInfo>& message) { PartyInfo.Invoke(message); }
    void OnPartyHeroInfo(const Ref<wire::SC_PartyHeroInfo>& message) {
        PartyHeroInfo.Invoke(message);
    }
};

}  // namespace r47
