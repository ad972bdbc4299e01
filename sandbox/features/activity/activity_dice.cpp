// The dice board of the sample week: twenty cells a lap, the sample lord's piece on the fourth of
// the first lap, another lord's on the first. The dice fall in a fixed order, and a lap that is
// passed begins the next with nothing taken.
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "sandbox/features/activity/dice_piece.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr int Cells = 20;
constexpr int Die = 3020;
constexpr int GoldenDie = 3021;

struct DiceBoard : DicePiece {
    explicit DiceBoard(const Account& account) {
        if (account.IsDemo()) {
            point = 4;
            taken = {2};
        }
    }

    wire::SC_DicePanel Panel() const { return DicePiece::Panel(301, 36); }
};

}  // namespace

// All three games run.
R47_SANDBOX_ON_ENTER(61) {
    session.Push(
        wire::SC_DiceTurnRollActInfo{.diceActId = 301, .turnActId = 302, .rollActId = 303});
}

R47_SANDBOX_ANSWER(CS_DicePanel) { session.Push(session.State<DiceBoard>().Panel()); }

R47_SANDBOX_ANSWER(CS_Dice) {
    DiceBoard& board = session.State<DiceBoard>();
    // The prices of the sample's table: a die a roll, a golden die a gold roll.
    if (!Spend(session, {{request.type == 1 ? GoldenDie : Die, 1}})) {
        session.Push(wire::SC_Dice{});
        return;
    }
    static constexpr int faces[] = {3, 5, 2, 6, 1, 4};
    const int face = faces[board.rolls++ % 6];
    wire::SC_Dice roll = board.Move(face, Cells, 3, 36);
    roll.getReward = {Share(wire::DiceTurnTableReward{.itemId = 12, .itemNum = 1000 * face})};
    session.Push(roll);
}

namespace {

// The turntable of the sample week: eight prizes, ten dice points a spin and ten for ten spins,
// twice that for double prizes. A refresh brings the next wheel of a fixed round.
struct Wheel {
    explicit Wheel(const Account&) {}

    int refreshTime = 0;
    int spins = 0;

    static constexpr std::pair<int, int> Prizes[] = {{12, 2000}, {10, 20},  {2101, 1},  {12, 5000},
                                                     {10, 50},   {2101, 2}, {12, 8000}, {10, 100}};
    // The slots that the spins fall on, in turn.
    static constexpr int Stops[] = {3, 6, 1, 0, 5, 2, 7, 4, 6, 1, 3};

    Ref<wire::DiceTurnTablePanelData> Slot(int i) const {
        const auto& [itemId, itemNum] = Prizes[(i + refreshTime) % 8];
        return Share(wire::DiceTurnTablePanelData{
            .type = 1,
            .reward = Share(wire::DiceTurnTableReward{.itemId = itemId, .itemNum = itemNum})});
    }

    wire::SC_DiceTurnTablePanel Panel() const {
        wire::SC_DiceTurnTablePanel panel{.actId = 302, .turn = 1, .refreshTime = refreshTime};
        for (int i = 0; i < 8; ++i) {
            panel.reward.Add(Slot(i));
        }
        return panel;
    }
};

}  // namespace

R47_SANDBOX_ANSWER(CS_DiceTurnTablePanel) { session.Push(session.State<Wheel>().Panel()); }

R47_SANDBOX_ANSWER(CS_DiceTurnTable) {
    Wheel& wheel = session.State<Wheel>();
    const int count = request.time == 1 ? 10 : 1;
    if (!Spend(session, {{50, request.double_ ? 20 : 10}})) {
        session.Push(wire::SC_DiceTurnTable{});
        return;
    }
    wire::SC_DiceTurnTable reply{.result = 1};
    for (int i = 0; i < count; ++i) {
        const Ref<wire::DiceTurnTablePanelData> slot =
            wheel.Slot(Wheel::Stops[wheel.spins++ % std::size(Wheel::Stops)]);
        Grant(session, {{slot->reward->itemId, slot->reward->itemNum * (request.double_ ? 2 : 1)}});
        reply.reward.Add(slot);
    }
    session.Push(reply);
}

R47_SANDBOX_ANSWER(CS_DiceTurnTableRef) {
    Wheel& wheel = session.State<Wheel>();
    ++wheel.refreshTime;
    session.ReplyState();
    session.Push(wheel.Panel());
}

// The slot machine of the sample week: the table's five reels of four prizes, 20 dice points a
// pull and 100 a gold pull. The reels stop in a fixed round, with a multiplier of its own.
namespace {

struct Reels {
    explicit Reels(const Account&) {}

    int pulls = 0;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_DiceTiggerPanel) {
    session.Push(wire::SC_DiceTiggerPanel{.actId = 303, .turn = 1});
}

R47_SANDBOX_ANSWER(CS_DiceTigger) {
    Reels& reels = session.State<Reels>();
    const bool gold = request.type == 1;
    if (!Spend(session, {{50, gold ? 100 : 20}})) {
        session.Push(wire::SC_DiceTigger{});
        return;
    }
    static constexpr int pers[] = {2, 1, 3, 1, 6, 10};
    const int pull = reels.pulls++;
    wire::SC_DiceTigger reply{.result = 1, .per = pers[pull % std::size(pers)]};
    for (int reel = gold ? 0 : 1; reel < (gold ? 5 : 4); ++reel) {
        // Reel r holds the rows 4r + 1 to 4r + 4.
        reply.index.Add(4 * reel + 1 + (pull + reel) % 4);
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
