// The dice board of the sample week: twenty cells a lap, the piece on the fourth of the first lap.
// The dice fall in a fixed order, and a lap that is passed begins the next with nothing taken.
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "sandbox/features/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr int Cells = 20;

struct DiceBoard {
    explicit DiceBoard(const Account&) {}

    int round = 1;
    int point = 4;
    List<int> taken = {2};
    int rolls = 0;

    wire::SC_DicePanel Panel() const {
        return {.actId = 301,
                .turn = 1,
                .round = round,
                .point = point,
                .reward = taken,
                .diceType = 36};
    }
};

}  // namespace

// The board runs; the turntable and the slot machine of the event wait for their windows.
R47_SANDBOX_ON_ENTER(61) { session.Push(wire::SC_DiceTurnRollActInfo{.diceActId = 301}); }

R47_SANDBOX_ANSWER(CS_DicePanel) { session.Push(session.State<DiceBoard>().Panel()); }

R47_SANDBOX_ANSWER(CS_Dice) {
    DiceBoard& board = session.State<DiceBoard>();
    // The prices of the sample's table: 20 gold a roll, 100 a gold roll.
    if (!Spend(session, {{IdOf(wire::ItemResType::Gold), request.type == 1 ? 100 : 20}})) {
        session.Push(wire::SC_Dice{});
        return;
    }
    static constexpr int faces[] = {3, 5, 2, 6, 1, 4};
    const int face = faces[board.rolls++ % 6];
    wire::SC_Dice roll{.result = 1, .rollPoint = face, .diceType = 36};
    board.point += face;
    if (board.point > Cells) {
        board.point -= Cells;
        board.round = board.round % 3 + 1;
        board.taken.Clear();
        roll.newRound = true;
    }
    board.taken.Add(board.point);
    roll.firstMove = Share(wire::DiceMoveData{.round = board.round, .point = board.point});
    roll.secondMove = Share(wire::DiceMoveData{.round = board.round, .point = board.point});
    roll.reward = board.taken;
    roll.getReward = {Share(wire::DiceTurnTableReward{.itemId = 12, .itemNum = 1000 * face})};
    session.Push(roll);
}

}  // namespace r47::sandbox
