// Starts the client. A process may do so again after each ResetAppState.
#pragma once

#include "app/setting_overrides.h"

namespace r47::Client {

// `settings` name fields of BuildConfig or AppSettings; a bad one throws at once. The task runs
// with the frames. It gives true once the login has begun, and false when the player has been told
// why the game cannot start.
Task<bool> Start(const SettingOverrides& settings = {});

}  // namespace r47::Client
