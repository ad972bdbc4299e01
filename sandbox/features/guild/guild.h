// What other features of the sample server know of its guilds.
#pragma once

#include "net/wire/guild.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The guild of the list that a lord of that name leads, or null: the lords on the map who lead
// one of them wear its name.
Ref<wire::GangBaseSideInfo> GuildLedBy(std::string_view lord);
// The other members of the lord's guild, the strongest first; none when he is in none.
List<Ref<wire::GangUnitMsg>> GuildMates(Session& session);

}  // namespace r47::sandbox
