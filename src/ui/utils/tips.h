// Shortcuts to the floating tips. Without a canvas root they do nothing.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

void SimpleTips(std::string msg, float durationTime = 0.6F, float fadeOutTime = 1.2F);
// Takes a text id.
void SimpleTips(int textId);

void StopTips();
void StopItemTips();

}  // namespace r47::UIUtils
