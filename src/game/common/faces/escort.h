// What other features may ask of the convoys: their windows, opened from the map and the chat.
// Defined in game/escort/.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/escort.h"

namespace r47::UIUtils {

// A convoy met on the map, as the server described it.
void OpenEscortInfoWindow(const Ref<wire::SC_SeeCar>& data);
// The guild's supply convoy, whose panel it asks of the server; false when none came.
Task<bool> OpenBreadcarActive();
// The guild's convoys, once the server says that the lord may join one now.
Task<> OpenGangEscortWindow();
// The cell of the best cart in the convoys' window, which the tutorial points at; null while the
// window is closed or has no cart.
Handle<Node> GetBestEscortItem();

}  // namespace r47::UIUtils
