// What other features may ask of the lord's own windows. Defined in game/player/.
#pragma once

#include "base/base.h"
#include "core/pairs.h"
#include "ui/framework/ui_manager.h"

namespace r47::UIUtils {

// The rise of the lord's power with the properties that raised it, each a value and its name;
// closes by itself after `autoTime` seconds when `autoClose`.
void OpenPowerChangeWindow(List<Vec2<int, std::string>> property, int deltPower, float autoTime,
                           bool autoClose);
// A window that asks for a text, checked against `regexPatten`; `onConfirm` gets the text and
// whether it was given for free, `onByItemConfirm` the text given for `itemNum` of the item. The
// pattern counts characters; a text of more than `longestUnits` 16-bit units, as the server counts
// them (an emoji is two), is refused as one that does not match, and 0 sets no such bound.
void OpenTextInputWindow(std::string tittle, std::string textDescripton, std::string regexPatten,
                         Action<std::string, bool> onConfirm, int itemConfigId,
                         Action<std::string, bool> onByItemConfirm, bool isLine,
                         std::string defaultString, int itemNum, int longestUnits = 0);
// The lord's VIP levels, over the window below unless `flags` say otherwise.
void OpenPlayerVipWindow(OpenFlags flags = PopUp);
// The lord's signature to edit.
void OpenSignatureWindow();
// The lord's new level and what it brought, over the window below.
void OpenPlayerLevelUpWindow(int level);

}  // namespace r47::UIUtils
