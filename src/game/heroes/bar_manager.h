// The tavern: it hands the banquet's pushes to the banquet window, and offers the plain requests of
// recruitment. The roll panels send their rolls themselves.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct SC_PartyHeroInfo;
struct SC_PartyInfo;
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
