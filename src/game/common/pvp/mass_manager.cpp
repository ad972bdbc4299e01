/*
 * Sends the rally requests and turns incoming rally messages into events. A request for one rally,
 * or for a new one, passes its answer through IsRally, so the caller gets a record with a leader
 * or null. Joining and cancelling leave massLists as it is; its rows change when a list arrives.
 */
#include "game/common/pvp/mass_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(MassManager);

// Null is tested first, so a failed request's answer can be passed straight in; a leader of 0
// fails and 1 passes.
bool IsRally(const Ref<wire::SC_MassInfo>& info) { return info && info->playerId >= 1; }

void MassManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_MassInfo.Add(this, &MassManager::MassInfo);
    dispatcher.onSC_MassList.Add(this, &MassManager::MassList);
}

Task<bool> MassManager::GetMassLists() {
    const Ref<wire::SC_MassList> reply =
        co_await Request<wire::SC_MassList>(wire::CS_MassList{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The handler has refilled the list already; the answer is the same rows.
    if (const Handle<MassManager> mass = FindManager<MassManager>()) {
        // Written through the handle found after the wait, not through this, so a manager gone by
        // then is skipped and the call still gives true.
        mass->massLists = reply->att;
    }
    co_return true;
}

Task<Ref<wire::SC_MassInfo>> MassManager::GetMassInfo(std::int64_t playerId, int armyId,
                                                      std::int64_t massId) {
    const Ref<wire::SC_MassInfo> reply = co_await Request<wire::SC_MassInfo>(
        wire::CS_MassInfo{.playerId = playerId, .armyId = armyId, .massId = massId},
        OnFailure::GiveNull);
    co_return IsRally(reply) ? reply : nullptr;
}

Task<Ref<wire::SC_MassInfo>> MassManager::CreateMass(wire::CS_MassSend data) {
    const Ref<wire::SC_MassInfo> reply =
        co_await Request<wire::SC_MassInfo>(std::move(data), OnFailure::GiveNull);
    // An answer without a leader starts nothing: sharing it would link to no rally.
    co_return IsRally(reply) ? reply : nullptr;
}

Task<bool> MassManager::ApplyJoinMass(int armyId, std::int64_t tarPlayerId, int tarArmyId,
                                      std::int64_t massId) {
    return UIUtils::NormalRequest(wire::CS_MassApply{
        .myArmyId = armyId, .tarPlayerId = tarPlayerId, .tarArmyId = tarArmyId, .massId = massId});
}

Task<bool> MassManager::CancelMass(int armyId, std::int64_t massId) {
    return UIUtils::NormalRequest(wire::CS_MassCancel{.armyId = armyId, .massId = massId});
}

// Not filtered by IsRally, so listeners must expect records without a leader.
void MassManager::MassInfo(const Ref<wire::SC_MassInfo>& info) { OnMassInfoChange.Invoke(info); }

void MassManager::MassList(const Ref<wire::SC_MassList>& list) {
    // The rows are replaced before the event, which carries none, so listeners read the new list
    // from massLists.
    massLists = list->att;
    OnMassListChange.Invoke();
}

}  // namespace r47
