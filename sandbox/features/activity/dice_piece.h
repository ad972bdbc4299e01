// The piece on a board of dice, which the sample week's board and the spring festival's move alike.
#pragma once

#include "net/wire/draws.h"

namespace r47::sandbox {

struct DicePiece {
    int round = 1;
    int point = 1;
    // The cells taken on this lap.
    List<int> taken;
    int rolls = 0;

    // Moves the piece `face` cells on a board of `cells` a lap and `laps` laps; a lap that is
    // passed begins the next with nothing taken. The answer of the roll, with no reward yet.
    wire::SC_Dice Move(int face, int cells, int laps, int diceType) {
        wire::SC_Dice roll{.result = 1, .rollPoint = face, .diceType = diceType};
        point += face;
        if (point > cells) {
            point -= cells;
            round = round % laps + 1;
            taken.Clear();
            roll.newRound = true;
        }
        taken.Add(point);
        roll.firstMove = Share(wire::DiceMoveData{.round = round, .point = point});
        roll.secondMove = Share(wire::DiceMoveData{.round = round, .point = point});
        roll.reward = taken;
        return roll;
    }

    wire::SC_DicePanel Panel(int actId, int diceType) const {
        return {.actId = actId,
                .turn = 1,
                .round = round,
                .point = point,
                .reward = taken,
                .diceType = diceType};
    }
};

}  // namespace r47::sandbox
