#include "game/activity/siege_task_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(SiegeTaskManager);

void SiegeTaskManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_CityAwardAct.Add(this, &SiegeTaskManager::Push_ActivityInfo);
}

void SiegeTaskManager::Send_GetActivityInfo(int cityType) {
    Send(wire::CS_CityAwardAct{.cityType = cityType});
}

void SiegeTaskManager::Send_GetReward(int cityType) {
    Send(wire::CS_CityAwardActGet{.cityType = cityType});
}

// The reply comes through the dispatcher; the wait only keeps the request's time-out.
Task<> SiegeTaskManager::Send(AnyMessage request) {
    co_await Request<wire::SC_CityAwardAct>(request, OnFailure::GiveNull);
}

}  // namespace r47
