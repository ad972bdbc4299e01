// A party of lords, a team's or a rally's, as it fights on the world map beside the lord's own
// army: the halls that gather it fill it, the world fights with it, and the mail reports a rally's
// fight as the rally's.
#pragma once

#include <optional>
#include <string>

#include "net/wire/common.h"
#include "net/wire/mail.h"

namespace r47::sandbox {

// A group of another lord's army, with the lord who commands it.
struct AlliedGroup {
    std::int64_t playerId = 0;
    Ref<wire::GroupInfo> group;
};
// The rally whose armies fight together, as its report names it: its leader's name and portrait,
// none for the lord's own, whom the report names.
struct RallyHead {
    std::string leader;
    std::string head;
};
// What fights beside the lord's army: his allies' groups, as strong as `allied`, how many armies
// march together, his with theirs, and the rally that they march in, if they do.
struct Party {
    List<AlliedGroup> allies;
    std::int64_t allied = 0;
    int armies = 1;
    std::optional<RallyHead> rally;
};

// The report of a rally's fight, from the lord's report of it: the rally's head, its armies
// against the one that held the cell, and the troops, losses and engagements of them all.
wire::MassFightMailInfo RallyReport(const Party& party, wire::FightMailInfo fight);

}  // namespace r47::sandbox
