// Whether an activity is open, and whether the player may take part.
#pragma once

#include "base/base.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

// The sub-types of the activities that double the wish pool and the dial.
constexpr int WishDoubleSubType = 30;
constexpr int DialDoubleSubType = 31;

// Whether it is listed and within its period.
bool CheckActivityIsOpen(int code);
bool CheckActivityIsOpenBySubType(int subType);
inline bool WishDoubleActive() { return CheckActivityIsOpenBySubType(WishDoubleSubType); }
inline bool DialDoubleActive() { return CheckActivityIsOpenBySubType(DialDoubleSubType); }

// One condition "kind:value"; a malformed one holds. `str` gets its lock text either way.
bool AnalysisUnlockLevel(std::string_view item, std::string& str);
std::string GetUnlockString(IntPair pair);

// All of the row's `unlock`, or else all of its `orUnlock`, which an empty list always satisfies.
// `str` gets the lock texts of the former that failed.
bool AnalysisAllUnlockLevel(const Ref<ActivityDefine>& define, std::string& str);
bool AnalysisAllUnlockLevel(const Ref<ActivityDefine>& define);

}  // namespace r47::UIUtils
