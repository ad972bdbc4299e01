// What other features may ask of the war chapters: the way back onto a running board. Defined in
// game/warboard/; whether a board runs is a fact of game/common/facts.h.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// Opens again the board of the chapter that the server says is still running.
void ReconnectToGodsWarMapWindow(int mapId);

}  // namespace r47::UIUtils
