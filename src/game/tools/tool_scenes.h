// The editors' scenes, which the game's own scene flow never enters.
#pragma once

#include "base/task.h"

namespace r47::ToolScenes {

// Leaves the editor's scene for the one that the developer came from: the scene that the jump
// "OpenToolScene" left, or, where the console's scene command loaded the editor in place of the
// open scenes, the scene director's own, entered anew.
Task<> Leave();

}  // namespace r47::ToolScenes
