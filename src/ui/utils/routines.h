// Showing something once a day, and waiting until the player is back in the city.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// IsCurrentDay is true when the key has *not* been saved today. Days change at midnight UTC.
void SaveCurrentDay(std::string_view saveKey);
bool IsCurrentDay(std::string_view saveKey);

std::string firstChargeSaveKey();
void SaveFirstChargeTime();
// TODO(shop): add ShowFirstChargeWindow with firstRechargeInOpenning, and OpenShopWindow.

// Whether the main city window is on top.
bool IsCityWindow();
// Ends once it is and no tutorial runs; it closes nothing itself.
Task<> BackMaincityWindow();
// Gives it a frame to settle if it is on top, and otherwise ends at once.
Task<> WaitCityWindow();

// Opens the notice board, which only a script supplies.
void OpenNoticeBoad(const std::string& text);

}  // namespace r47::UIUtils
