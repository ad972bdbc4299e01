// What other features may ask of the guild: the windows they open over their own. Defined in
// game/guild/.
#pragma once

#include "net/wire/guild.h"

namespace r47::UIUtils {

// The guild's fund shop with the lord's purchases.
void OpenGangShopWindow(const Ref<wire::SC_GangBuyFundRecord>& record);

}  // namespace r47::UIUtils
