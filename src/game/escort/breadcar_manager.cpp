/*
 * Keeps the last state of the convoy that the server pushed and sends the two requests about it.
 * The state is replaced whole before OnStateChange fires, so a listener that asks showBreadCarBtn
 * or the times sees the new one.
 */
#include "game/escort/breadcar_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(BreadcarManager);

void BreadcarManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_GangSystemCarState.Add(this, &BreadcarManager::OnSC_GangSystemCarState);
}

void BreadcarManager::OnSC_GangSystemCarState(const Ref<wire::SC_GangSystemCarState>& message) {
    breadCarState = message;
    OnStateChange.Invoke();
}

bool BreadcarManager::showBreadCarBtn() const {
    if (!breadCarState) {
        return false;
    }
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // With a start of 1000 and an end of 2000, the button shows at 1000 and no longer at 2000; the
    // state's have must be 1 as well.
    return now >= breadCarState->startTime && now < breadCarState->endTime &&
           breadCarState->have == 1;
}

Task<Ref<wire::SC_GangSystemCarPanel>> BreadcarManager::Send_CS_GangSystemCarPanel() {
    return Request<wire::SC_GangSystemCarPanel>(wire::CS_GangSystemCarPanel{}, OnFailure::GiveNull);
}

Task<bool> BreadcarManager::Send_CS_GangSystemCarFight(int armyId) {
    return UIUtils::NormalRequest(wire::CS_GangSystemCarFight{.armyId = armyId});
}

}  // namespace r47
