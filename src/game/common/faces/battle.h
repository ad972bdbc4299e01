// What other features may ask of the battle. Defined in game/battle/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// Plays the record that the server keeps under the name, and returns when it has been watched.
Task<> PlayBattleRecord(std::string recordName);

}  // namespace r47::UIUtils
