// Takes the lord to the place that a go button's jump data name (quests_quick_open.cpp).
#pragma once

#include "base/base.h"

namespace r47::QuestsQuickOpen {

// False, with an error in the log, for data without a kind.
bool IsQuickOpenEnable(const List<std::string>& data);
void Open(const List<std::string>& data);

}  // namespace r47::QuestsQuickOpen
