#include "sandbox/features/common/party.h"

#include <utility>

namespace r47::sandbox {

wire::MassFightMailInfo RallyReport(const Party& party, wire::FightMailInfo fight) {
    // The report's first side is the lord's.
    const Ref<wire::FightObjectInfo> lord =
        fight.infos.Count() > 0 ? fight.infos[0] : Share(wire::FightObjectInfo{});
    const RallyHead rally = party.rally.value_or(RallyHead{});
    const bool own = rally.leader.empty();
    return {.scType = fight.scType,
            .posx = fight.posx,
            .posy = fight.posy,
            .head = own ? lord->head : rally.head,
            .name = "Rally of " + (own ? lord->name : rally.leader),
            .myArmyNum = party.armies,
            .otherArmyNum = 1,
            .allSold = fight.allSold,
            .soldNum = fight.soldNum,
            .dieSold = fight.dieSold,
            .otherAllSold = fight.otherAllSold,
            .otherDieSold = fight.otherDieSold,
            .win = lord->win,
            .armyFightInfo = std::move(fight.armyFightInfo)};
}

}  // namespace r47::sandbox
