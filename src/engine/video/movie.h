// Shows a movie over the whole screen, without controls.
#pragma once

#include "base/task.h"

namespace r47::Movie {

// `fileName` lies in the content folder. The movie fills the screen, losing what does not fit. A
// missing file is passed over, and a damaged one logs an error; either way the task completes.
Task<> PlayFullScreen(std::string fileName);

}  // namespace r47::Movie
