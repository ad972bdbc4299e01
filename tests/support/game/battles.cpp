/*
 * Outlines two sides that differ only in their player, 1 and 2, and lets the sandbox generate the
 * battle.
 */
#include "tests/support/game/battles.h"

namespace r47 {

sandbox::GeneratedBattle OneGeneralOnEachSide() {
    sandbox::BattleOutline outline;
    outline.formationHp = 600;
    for (int side = 0; side < 2; ++side) {
        outline.sides[side].playerId = side + 1;
        outline.sides[side].heroes = {1003};
        outline.sides[side].soldiers = {101};
    }
    return sandbox::GenerateBattle(outline);
}

}  // namespace r47
