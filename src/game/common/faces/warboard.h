// What other features may ask of the war chapters: whether a board is running, and the way back
// onto it. Defined in game/warboard/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// A board window is open, or the server has a board of the lord's still running.
bool InGodsWar();
// The server has a board of the lord's still running, to be reopened.
bool GodsWarNeedReconnect();
// Opens again the board of the chapter that the server says is still running.
void ReconnectToGodsWarMapWindow(int mapId);

}  // namespace r47::UIUtils
