// Starts the hot-update scripts. Code calls into them through ScriptHost and ScriptSlots.
#pragma once

#include "base/base.h"

namespace r47::HotMgr {

// The class whose functions the client asks for by name.
constexpr std::string_view HotUtils = "hot.HotUtils";

// Runs the signed scripts of the ILAssembly container, and then hot.HotApp.Init. False, with the
// reason in the log, when they are refused or fail, or when that does not answer true.
bool Start();
bool Start(std::string_view package);

}  // namespace r47::HotMgr
