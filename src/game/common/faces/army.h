// What other features may ask of the army. Defined in game/army/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// Where the regular army that the hero leads stands: 0 when he leads none, 1 while it is idle at
// home, 2 while it is out.
int HeroArmyState(int heroId);

}  // namespace r47::UIUtils
