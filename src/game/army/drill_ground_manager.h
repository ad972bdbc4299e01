// The drill ground: the soldiers' level-ups and dismissals. Its teams, formations and soldier pool
// are still to come.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct CS_SoldCastOff;
struct CS_SoldUpLevel;
}  // namespace wire

class DrillGroundManager : public BaseManager {
public:
    // Each tells the player how it went, and runs the callback once the server has agreed.
    Task<> Send_SoldierLevelUp(wire::CS_SoldUpLevel message, Action<> callback);
    Task<> Send_SoldierDismiss(wire::CS_SoldCastOff message, Action<> callback);
};

}  // namespace r47
