// What other features may ask of the lord's own windows. Defined in game/player/.
#pragma once

#include "core/pairs.h"

namespace r47::UIUtils {

// The rise of the lord's power with the properties that raised it, each a value and its name;
// closes by itself after `autoTime` seconds when `autoClose`.
void OpenPowerChangeWindow(List<Vec2<int, std::string>> property, int deltPower, float autoTime,
                           bool autoClose);

}  // namespace r47::UIUtils
