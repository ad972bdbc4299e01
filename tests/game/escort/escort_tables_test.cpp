/*
 * Checks the figures and texts that the escort windows take from the carts' tables: what a cart's
 * deposit costs, how it reads, how a rest is written and how a count stands against its limit. The
 * first three depend on the sample tables alone, the last also on the lord's buffs, so the two
 * fixtures differ in whether they enter a session.
 */
#include "game/escort/escort_tables.h"

#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using EscortTables::CoolDownText;
using EscortTables::DepositAmount;
using EscortTables::DepositText;

struct CartTables : StageTest {};

// The sample's iron cart asks "1:0,2:500,3:1000,4:2000", the stone cart "1:1000,2:2000,...".
TEST_F(CartTables, ADepositIsTheAmountOfTheGradesEntryAndNothingWhereThereIsNone) {
    // Type 3 is the stone cart and 4 the iron one. Grade 1 of the iron cart gives 0 because its
    // entry says so, the last four cases because there is nothing to find.
    struct Case {
        int type;
        int grade;
        int amount;
    };
    const Case cases[] = {
        {3, 1, 1000},
        {3, 3, 4000},
        {4, 2, 500},
        {4, 1, 0},
        // A grade that the list has no entry for, none at all, and a type without a row.
        {3, 5, 0},
        {3, 0, 0},
        {4, -1, 0},
        {9, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DepositAmount(c.type, c.grade), c.amount) << c.type << ", grade " << c.grade;
    }
}

TEST_F(CartTables, ADepositReadsAsItsAmountAndResourceOrAsDashes) {
    EXPECT_EQ(DepositText(3, 2), "2000 Stone");
    // A deposit of 0 and a cart without a row read the same, as dashes.
    EXPECT_EQ(DepositText(4, 1), "--");
    EXPECT_EQ(DepositText(9, 1), "--");
}

TEST_F(CartTables, TheRestBetweenAttacksCountsMinutesWithoutHours) {
    EXPECT_EQ(CoolDownText(125), "00:02:05");
    EXPECT_EQ(CoolDownText(3), "00:00:03");
    EXPECT_EQ(CoolDownText(0), "00:00:00");
    // 6000 seconds are 100 minutes, whose digits are split into 01 and 00. The first pair is thus
    // hundreds of minutes, not hours; 10000 minutes give 100 and 00.
    EXPECT_EQ(CoolDownText(6000), "01:00:00");
    EXPECT_EQ(CoolDownText(600'000), "100:00:00");
}

struct EscortCounts : GameTest {
    EscortCounts() { Enter<PlayerManager, BuffManager>(); }
};

TEST_F(EscortCounts, ALimitTakesTheFlatBonusOfItsBuff) {
    EXPECT_EQ(EscortTables::CountText(3, 5, AdditiveTypeDefine::PersonRobTime), "3/5");
    // The bonus of 2 is added to the limit and not to the count, so 5 becomes 7. It belongs to
    // escorting, and the limit for robbing in the last line stays as given.
    Manager<BuffManager>().TestChangeBuff(AdditiveTypeDefine::PersonEscortTime, 2);
    EXPECT_EQ(EscortTables::CountText(3, 5, AdditiveTypeDefine::PersonEscortTime), "3/7");
    EXPECT_EQ(EscortTables::CountText(0, 3, AdditiveTypeDefine::PersonRobTime), "0/3");
}

}  // namespace
}  // namespace r47
