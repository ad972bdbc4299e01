// What other features of the sample server know of its guilds.
#pragma once

#include "net/wire/guild.h"

namespace r47::sandbox {

// The guild of the list that a lord of that name leads, or null: the lords on the map who lead
// one of them wear its name.
Ref<wire::GangBaseSideInfo> GuildLedBy(std::string_view lord);

}  // namespace r47::sandbox
