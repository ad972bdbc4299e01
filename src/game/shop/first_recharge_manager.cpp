/*
 * Registers the manager, which adds nothing of its own to BaseManager.
 */
#include "game/shop/first_recharge_manager.h"

#include "app/manager_registry.h"

namespace r47 {

R47_MANAGER(FirstRechargeManager);

}  // namespace r47
