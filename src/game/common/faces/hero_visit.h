// What other features may ask of the tavern's visits. Defined in game/hero_visit/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// The tiger-hero draw, over the window below.
void OpenRollTigerWindow();

}  // namespace r47::UIUtils
