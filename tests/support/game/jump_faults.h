// Whether the jump data of a table's go button lead where they say.
#pragma once

#include <string>

#include "base/list.h"

namespace r47 {

// Empty where the data lead to a window that there is, a search of the map's with a level that its
// monsters have, or a building's level-up; else what is wrong with them.
std::string JumpFault(const List<std::string>& data);

}  // namespace r47
