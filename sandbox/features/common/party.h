// A party of lords, a team's or a rally's, as it fights on the world map beside the lord's own
// army: the halls that gather it fill it, the world fights with it, and the mail reports a rally's
// fight as the rally's.
#pragma once

#include <optional>
#include <string>

#include "net/wire/common.h"
#include "net/wire/mail.h"
#include "sandbox/features/battle/battle.h"

namespace r47::sandbox {

// Another lord's army: the lord who commands it, his name and portrait, its strength and its
// groups.
struct AlliedArmy {
    std::int64_t playerId = 0;
    std::string name;
    std::string head;
    std::int64_t power = 0;
    List<Ref<wire::GroupInfo>> groups;
};
// The rally whose armies fight together, as its report names it: its leader's name and portrait,
// none for the lord's own, whom the report names.
struct RallyHead {
    std::string leader;
    std::string head;
};
// What fights beside the lord's army: his allies' armies, how many armies march together, his
// with theirs, and the rally that they march in, if they do.
struct Party {
    List<AlliedArmy> allies;
    int armies = 1;
    std::optional<RallyHead> rally;
};

// Another lord's army of id `armyId`: each of his `heroes`, at his `level`, with `soldiers`
// swordsmen.
Ref<wire::ArmyInfoOne> ArmyOf(int armyId, const List<int>& heroes, int level, int soldiers);

// Fights the `armies` in turn against what is left of the `defenders`, whose squares tell what the
// whole fight fells of them: each army fells an even share of that, the last the rest, and loses
// one part in `share` of each group's soldiers, whose heroes gain `exp`. Each engagement, under
// the lord of its army with his heroes at their levels, and the replay of it, fought as `battle`
// is, go into the report `fight` with the troops and losses of the armies.
void FightInTurn(Session& session, const List<AlliedArmy>& armies,
                 const BattleOutline::Side& defenders, int share, int exp,
                 const BattleOutline& battle, wire::FightMailInfo& fight);

// The report of a rally's fight, from the lord's report of it: the rally's head, its armies
// against the one that held the cell, and the troops, losses and engagements of them all.
wire::MassFightMailInfo RallyReport(const Party& party, wire::FightMailInfo fight);

}  // namespace r47::sandbox
