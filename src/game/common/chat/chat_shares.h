// The links that other features share in the chat, each with the tip that a sent one shows, and
// the guild line of a tip of the tip table.
#pragma once

#include "base/base.h"
#include "net/wire/city.h"
#include "net/wire/rally.h"
#include "net/wire/social.h"

namespace r47::ChatShares {

// A call for help against the attack of a watchtower's warning, to the guild.
Task<> HelpHref(std::string tarName, Ref<wire::SC_WarnHelpInfoMore> resultInfo);
// A rally against its target, to the guild.
Task<> MassHref(Ref<wire::SC_MassInfo> resultInfo);
// A call for members of the lord's guild, to the world.
Task<> JoinGangHref(std::int64_t gangId, std::string gangname);
// A team against a boss, on the channel given.
Task<> JoinTeamHref(std::int64_t teamId, int bossNameId, std::int64_t power,
                    wire::ChatChanel chatChanel);
// The tip's text, filled, as a plain line of the guild; nothing for an empty one.
Task<> SendTipsToChat(int tipId, List<std::string> params);

}  // namespace r47::ChatShares
