// The question whether to go back into a scenario that the server still runs: yes continues it,
// or starts it afresh when its clock never ran; no lets it go.
#pragma once

#include "base/base.h"

namespace r47 {

// Asks when the server has told of such a scenario; `done` runs once it is answered, before the
// scene is entered.
Task<> AskToResume(Action<> done);
Task<> AskToResume();

}  // namespace r47
