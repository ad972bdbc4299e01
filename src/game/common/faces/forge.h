// What other features may ask of the forge: the windows they open over their own. Defined in
// game/forge/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// The forge's one-key window that takes apart the heroes' pieces, over the window below.
void OpenHeroEquipTakeApartWindow();
// The window that makes the next gem of the gem `gemId`, over the window below.
void OpenGemMakeWindow(std::int64_t gemId);
// Asks for the lord's treasures; false when the server refused.
Task<bool> SendLordTreasurePanel();
// The lord's treasures, on their first page.
void OpenTreasureMain();

}  // namespace r47::UIUtils
