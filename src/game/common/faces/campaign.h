// What other features may ask of the campaigns: what the tutorial points at in their windows.
// Defined in game/campaign/.
#pragma once

#include "engine/scene/node.h"

namespace r47::UIUtils {

// The break-through's stage point that is chosen, else its unlocked one of the highest id; null
// while the window is closed or shows none.
Handle<Node> GetBreakThrougItem();

}  // namespace r47::UIUtils
