// What other features may ask of the chat and the friends. Defined in game/chat/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// Some of the friends online, picked by the lord: at most `most`, none of `leaveOut`; their ids go
// to `chosen`. Over the window below.
void OpenFriendChooseWindow(int titleId, int most, List<std::int64_t> leaveOut,
                            Action<List<std::int64_t>> chosen);

}  // namespace r47::UIUtils
