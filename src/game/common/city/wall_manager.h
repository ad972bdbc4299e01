// The requests of the city wall: its defence, repairs, support and garrison. It keeps nothing; each
// reply goes to the window that shows it, the city's wall window, which opens through its jump
// target "OpenWallDefWindow" and hears of a repair on `OnRepaired`.
#pragma once

#include "app/base_manager.h"
#include "net/wire/city.h"
#include "net/wire/common.h"

namespace r47 {

class WallManager : public BaseManager {
public:
    // Fetches the wall's state and opens the wall window on it.
    Task<> Send_RequestData();
    // A repair that the server has taken raises OnRepaired with the wall's state after it.
    Task<> Send_Repair(int type);
    // Buys one step of the wall's fliers; true on the server's yes, taken while `asker` lives.
    static Task<bool> BuyFly(Handle<Object> asker);
    // -1 leaves a setting as it is.
    Task<> Send_WallSetting(int autoSoldier, int priority);
    // The garrison arrives as a push that the drill ground takes; the callback is never called.
    void Send_RequestWallArmy(int type, const Action<>& callback);
    // One garrison team: its id and its groups, in order.
    Task<> Send_SaveWallArmy(int teamId, List<Ref<wire::GroupInfo>> groups);

    Event<Ref<wire::WallDefenseData>> OnRepaired;
};

}  // namespace r47
