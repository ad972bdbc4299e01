// Whether the jump data of a table's go button lead where they say.
#pragma once

#include <string>

#include "base/list.h"

namespace r47 {

// Empty where the data lead somewhere: a window that there is, a search of the map's with a level
// that its monsters have, a building's level-up, an item's window, an army for a battle, the bag at
// a kind, a tutorial that there is, the chapter's quests' close or the downloaded scripts; else
// what is wrong with them.
std::string JumpFault(const List<std::string>& data);

}  // namespace r47
