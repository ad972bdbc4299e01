// Keeps the windows of city functions closed until their functions open, and those that the build
// locks closed for good. A refusal tells the player why with a tip.
#pragma once

#include "config/table_lists.h"

namespace r47 {

namespace WindowsConditionRegister {

// Once, after the window stack has started. A window that the build locks is refused whatever
// the table says; of the rows that name one window, the first guards it.
void Init();
void SetUnlockWindow();
void SetLockWindow();
bool GetBtnUnlock(const Ref<CityBtnUnlockDefine>& define);

}  // namespace WindowsConditionRegister
}  // namespace r47
