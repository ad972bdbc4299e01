// The guild's rallies as the server last listed them, and the rally requests: start, join, cancel,
// one rally and the list. Every rally record that arrives, answer or push, is announced.
#pragma once

#include "app/base_manager.h"
#include "net/wire/rally.h"

namespace r47 {

class MassManager : public BaseManager {
public:
    // True when a list came; `massLists` keeps its rows otherwise.
    Task<bool> GetMassLists();
    // Null without an answer, or for a rally that no longer exists (a leader below 1).
    Task<Ref<wire::SC_MassInfo>> GetMassInfo(std::int64_t playerId, int armyId,
                                             std::int64_t massId);
    // The new rally, null without an answer or when the server started none.
    Task<Ref<wire::SC_MassInfo>> CreateMass(wire::CS_MassSend data);
    Task<bool> ApplyJoinMass(int armyId, std::int64_t tarPlayerId, int tarArmyId,
                             std::int64_t massId);
    Task<bool> CancelMass(int armyId, std::int64_t massId);

    // The running rallies in the server's order; refilled with every list that arrives.
    List<Ref<wire::MassUnitHall>> massLists;
    // Every rally record, whatever rally it tells of.
    Event<Ref<wire::SC_MassInfo>> OnMassInfoChange;
    Event<> OnMassListChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void MassInfo(const Ref<wire::SC_MassInfo>& info);
    void MassList(const Ref<wire::SC_MassList>& list);
};

// Whether a rally record names a rally: the server answers a gone one with no leader.
bool IsRally(const Ref<wire::SC_MassInfo>& info);

}  // namespace r47
