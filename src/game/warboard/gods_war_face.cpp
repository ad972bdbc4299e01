#include "app/manager_registry.h"
#include "game/common/faces/warboard.h"
#include "game/warboard/gods_war_manager.h"

namespace r47 {

bool UIUtils::InGodsWar() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    return manager && manager->InGodsWar();
}

bool UIUtils::GodsWarNeedReconnect() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    return manager && manager->NeedReconnect();
}

}  // namespace r47
