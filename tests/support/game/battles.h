// Battles for the tests of the battle's scene and of the ways into it and back.
#pragma once

#include "sandbox/features/battle/battle.h"

namespace r47 {

// A short battle of one general on each side, Guan Yu with his swordsmen against the same.
sandbox::GeneratedBattle OneGeneralOnEachSide();

}  // namespace r47
