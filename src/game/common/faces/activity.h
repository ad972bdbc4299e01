// What other features may ask of the events: what the tutorial points at in their windows.
// Defined in game/activity/.
#pragma once

#include "engine/scene/node.h"

namespace r47::UIUtils {

// The button of today's cell on the sign-in page of the daily events' window; null while the
// window or its page is not shown.
Handle<Node> GetCurrentSignIn();
// The entry of an event in the events' centre; null while the centre or the entry is missing.
Handle<Node> GetActiveItem(int activeId);

}  // namespace r47::UIUtils
