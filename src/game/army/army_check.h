// Fits a saved army to the heroes and soldiers the player has now.
#pragma once

#include "base/base.h"

namespace r47 {
namespace wire {
struct ArmyInfoOne;
}  // namespace wire
}  // namespace r47

namespace r47::UIUtils {

// Changes `army` in place and returns it: an unknown soldier id becomes the first soldier row with
// no soldiers, groups whose hero the player lacks go, and each group keeps at most the soldiers
// still free and what its hero can lead.
Ref<wire::ArmyInfoOne> CheckArmy(Ref<wire::ArmyInfoOne> army);

}  // namespace r47::UIUtils
