// The teams that stand against the map's bosses, for the boss's own answer.
#pragma once

#include "net/wire/rally.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The team formed against a boss of the map, or null.
Ref<wire::TeamInfoMsg> TeamAgainst(Session& session, std::int64_t bossId);

}  // namespace r47::sandbox
