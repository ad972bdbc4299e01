// What other features may ask of the wish pool. Defined in game/wish/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// The wish pool, asked of the server first; nothing opens while it does not answer.
Task<> OpenWishWindow();

}  // namespace r47::UIUtils
