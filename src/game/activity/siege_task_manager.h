// The city siege tasks: a reward for a period, for one type of map city. Every state the server
// sends goes to the page that last prepared to show.
#pragma once

#include "app/base_manager.h"
#include "net/wire/map_operations.h"

namespace r47 {

class SiegeTaskManager : public BaseManager {
public:
    // The page that last prepared to show; it ends with that page.
    Action<Ref<wire::SC_CityAwardAct>> push_callback;

    void Push_ActivityInfo(const Ref<wire::SC_CityAwardAct>& message) { push_callback(message); }
    // Both are answered through Push_ActivityInfo.
    void Send_GetActivityInfo(int cityType);
    void Send_GetReward(int cityType);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    Task<> Send(AnyMessage request);
};

}  // namespace r47
