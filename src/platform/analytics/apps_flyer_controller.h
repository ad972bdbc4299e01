// The attribution service, which tells what brought the player to the game. Without a native layer
// it does nothing, and its ids are empty.
#pragma once

#include "base/base.h"

namespace r47::AppsFlyerController {

// Once, at start-up.
void StartAppsFlyer();

// The service's id of this installation.
std::string GetAppsFlyerID();
// The device's, on Android; "none" when it has none. Empty otherwise, and on any error.
std::string GetAdvertisingID(bool isAndroid);

}  // namespace r47::AppsFlyerController
