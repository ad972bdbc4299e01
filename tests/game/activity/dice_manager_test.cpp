/*
 * Checks the dice manager without a window: what each play costs, when the badge shows, and how
 * its copies of the server's panels change. A roll is written into the board panel already held,
 * while a pushed wheel or activity message takes the place of the old one. Only one roll may wait
 * for its answer at a time. The tests await the manager's tasks or push messages from the server,
 * then count what was sent.
 */
#include "game/activity/dice_manager.h"

#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

DiceManager& Dice() { return Manager<DiceManager>(); }

struct DiceGames : GameTest {
    DiceGames() { Enter<PlayerManager, ItemManager, DiceManager>(); }
};

TEST_F(DiceGames, EachPlayIsPaidWithTheItemOfItsPriceAndTenSpinsTakeTen) {
    // A price reads as item id and count. The ten-spin play takes the id from it but sets the
    // count to 10 itself.
    const DiceItemInfo one(DiceItemType::TURNNORMAL, "50:1");
    const DiceItemInfo ten(DiceItemType::TURNHIGH, "50:1");
    EXPECT_EQ(one.id, 50);
    EXPECT_EQ(ten.id, 50);
    EXPECT_EQ(one.need, 1);
    EXPECT_EQ(ten.need, 10) << "whatever the price says";

    EXPECT_EQ(Dice().DiceItemDic.Keys().Count(), 8);
    // Both wheel plays draw on one item, whereas the two rolls of the board each have an item of
    // their own.
    EXPECT_EQ(Dice().Item(DiceItemType::TURNHIGH).id, Dice().Item(DiceItemType::TURNNORMAL).id);
    // The board's rolls are paid in dice, not gold.
    EXPECT_EQ(Dice().Item(DiceItemType::DICENORMAL).id, 3020);
    EXPECT_EQ(Dice().Item(DiceItemType::DICEHIGH).id, 3021);
    EXPECT_EQ(Dice().Item(DiceItemType::DICEHIGH).need, 1);
    EXPECT_EQ(Dice().Item(DiceItemType::TIGERNORMAL).need, 20);
}

TEST_F(DiceGames, TheMainBadgeWantsAllThreeNormalPlaysPaidFor) {
    const int dice = Dice().Item(DiceItemType::DICENORMAL).currentNum();
    // The dice have to suffice at the outset, so that the badge then depends on the two other
    // plays alone.
    ASSERT_GE(dice, Dice().Item(DiceItemType::DICENORMAL).need) << "the demo lord's dice";
    const bool points = Dice().Item(DiceItemType::TURNNORMAL).enough() &&
                        Dice().Item(DiceItemType::TIGERNORMAL).enough();
    EXPECT_EQ(Dice().mainredpoint(), points);
    // The need is raised rather than dice spent, which makes the play one short without a request.
    Dice().DiceItemDic[DiceItemType::DICENORMAL]->need = dice + 1;
    EXPECT_FALSE(Dice().mainredpoint()) << "one short is enough to keep it off";
}

TEST_F(DiceGames, ARollMovesTheBoardAndASecondWhileItIsUnansweredSendsNothing) {
    // The panel must be there before a roll, since the roll's answer is written into it.
    ASSERT_TRUE(Pilot::Await(Dice().Send_CS_DicePanel()));
    const Ref<wire::SC_DicePanel> board = Dice().Data_DicePanel;
    EXPECT_EQ(board->point, 4);

    // Not awaited yet, so its answer is still outstanding when the second roll is tried. The
    // second gives null at once instead of waiting its turn.
    const Task<Ref<wire::SC_Dice>> first = Dice().Send_CS_Dice(0);
    EXPECT_TRUE(Dice().IsRolling());
    const Ref<wire::SC_Dice> second = Pilot::Await(Dice().Send_CS_Dice(1));
    EXPECT_FALSE(second);
    const Ref<wire::SC_Dice> roll = Pilot::Await(first);
    ASSERT_TRUE(roll);
    EXPECT_FALSE(Dice().IsRolling());
    EXPECT_EQ(Sent<wire::CS_Dice>().Count(), 1);
    // The same object as before and not an equal one: whoever holds the panel sees the move.
    EXPECT_EQ(Dice().Data_DicePanel, board) << "the roll is written into the board";
    EXPECT_EQ(board->point, 4 + roll->rollPoint);
    EXPECT_EQ(board->reward, roll->reward);
    EXPECT_FALSE(Dice().diceTurnChange);

    // Bounded, so that a lap never noticed fails the check below instead of rolling for ever.
    for (int n = 0; n < 6 && !Dice().diceTurnChange; ++n) {
        ASSERT_TRUE(Pilot::Await(Dice().Send_CS_Dice(0)));
    }
    EXPECT_TRUE(Dice().diceTurnChange) << "a lap was passed";
    EXPECT_EQ(board->round, 2);
    // The flag speaks of the latest roll alone and has to be cleared by one that passes no end.
    ASSERT_TRUE(Pilot::Await(Dice().Send_CS_Dice(0)));
    EXPECT_FALSE(Dice().diceTurnChange) << "the next roll is of the same lap";
}

TEST_F(DiceGames, AWheelPushedUnaskedReplacesTheMirrorAndTellsTheListeners) {
    int told = 0;
    // Listening starts before the push, as the callback runs while the message is handled.
    Dice().action_turntablepanel.Add(&Dice(), [&] { ++told; });
    Push(wire::SC_DiceTurnTablePanel{.refreshTime = 2});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Dice().Data_DiceTurnTablePanel->refreshTime, 2);
    // The pushed panel counts as an answer already had, so asking for it gives a result without a
    // message to the server.
    EXPECT_TRUE(Pilot::Await(Dice().Send_CS_DiceTurnTablePanel())) << "served from the mirror";
    EXPECT_TRUE(Sent<wire::CS_DiceTurnTablePanel>().IsEmpty());
    ASSERT_TRUE(Dice().Data_DiceTurnInfo) << "the sample's board runs from the entry";
    EXPECT_EQ(Dice().Data_DiceTurnInfo->diceActId, 301);
    // The message replaces the whole info and is not merged into it: the board's id, not given
    // here, goes from 301 to 0.
    Push(wire::SC_DiceTurnRollActInfo{.turnActId = 5});
    EXPECT_EQ(Dice().Data_DiceTurnInfo->diceActId, 0);
    EXPECT_EQ(Dice().Data_DiceTurnInfo->turnActId, 5);
}

}  // namespace
}  // namespace r47
