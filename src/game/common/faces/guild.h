// What other features may ask of the guild: the windows they open over their own. Defined in
// game/guild/.
#pragma once

#include "net/wire/guild.h"

namespace r47::UIUtils {

// The guild's fund shop with the lord's purchases.
void OpenGangShopWindow(const Ref<wire::SC_GangBuyFundRecord>& record);
// The lord's guild on its main page, closing the window below.
void OpenGangWindow();
// The lord's guild on the main page that the server sent, over the window below.
void OpenGangWindow(const Ref<wire::SC_GangMain>& main);
// The list of guilds that the lord may join.
void OpenGangJoinWindow();
// The window that renames the lord's guild.
void OpenChangeGangNameWindow();
// The flag and members of a guild, asked of the server; a refusal tipped when `tipWhenRefused`.
Task<> OpenGangFlagWindow(std::int64_t gangId, bool tipWhenRefused);
// The armies that can defend the guild's castle; `march` sends the chosen one.
Task<> OpenGangFlagTeamWindow(Action<int> march);

}  // namespace r47::UIUtils
