/*
 * Pushes whole sets of buffs at the entered manager and checks how it looks them up by type and
 * applies them to a number. A test calls Enter before its first push, and Manager() then reaches
 * the manager under test. One type is tracked per entry, and a later push leaves nothing of an
 * earlier one.
 */
#include "game/common/player/buff_manager.h"

#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/bonuses.h"

namespace r47 {
namespace {

using Buffs = GameTest;

BuffManager& Manager() { return r47::Manager<BuffManager>(); }

void PushBuffs(List<wire::Additive> buffs) {
    wire::SC_Additives message;
    for (const wire::Additive& buff : buffs) {
        message.all.Add(Share(buff));
    }
    GameTest::Push(message);
}

TEST_F(Buffs, EachPushReplacesTheWholeSetAndTheLaterEntryOfATypeWins) {
    Enter<BuffManager>();
    // valuePer counts in ten-thousandths, so 2000 reads as 0.2. The 5 of the earlier entry is
    // dropped, not added.
    PushBuffs(
        {{.type = 219, .value = 5}, {.type = 219, .valuePer = 2000}, {.type = 3, .value = 300}});
    EXPECT_EQ(Manager().GetBuffPairByType(219).Value, 0);
    EXPECT_FLOAT_EQ(Manager().GetValueByType(219), 0.2F);
    EXPECT_FLOAT_EQ(Manager().GetValueByType(3), 300);
    EXPECT_EQ(UIUtils::ToBuffValue(1000, 219, true), 1200);

    PushBuffs({{.type = 3, .value = 60}});
    EXPECT_EQ(Manager().GetBuffByType(219), nullptr);
    EXPECT_EQ(Manager().GetCurrentValueByType(3600, 219, true), 3600);
    EXPECT_FLOAT_EQ(Manager().GetValueByType(3), 60);
}

TEST_F(Buffs, ABuffRaisesOrLowersAValueWithTheShareRoundedUp) {
    Enter<BuffManager>();
    struct Case {
        int oldValue, value, valuePer;
        bool add;
        int expected;
    };
    // The result is rounded up, not the share alone: 999 + 50 + 149.85 = 1198.85 gives 1199, and
    // 999 - 50 - 149.85 = 799.15 gives 800.
    const Case cases[] = {{1000, 50, 1500, true, 1200}, {1000, 50, 1500, false, 800},
                          {999, 50, 1500, true, 1199},  {999, 50, 1500, false, 800},
                          {7, 0, 5000, false, 4},       {3600, 0, 2000, false, 2880},
                          {1000, 0, -1000, true, 900}};
    for (const Case& c : cases) {
        PushBuffs({{.type = 217, .value = c.value, .valuePer = c.valuePer}});
        EXPECT_EQ(Manager().GetCurrentValueByType(c.oldValue, 217, c.add), c.expected)
            << c.oldValue << " " << c.valuePer << " " << c.add;
    }
    // Type 217 still holds the last case's -1000, and setting type 4 this way leaves it alone.
    Manager().TestChangeBuff(4, 120);
    EXPECT_FLOAT_EQ(Manager().GetBuffPairByType(217).ValuePer, -0.1F);
    EXPECT_EQ(Manager().GetBuffPairByType(4).Value, 120);
}

}  // namespace
}  // namespace r47
