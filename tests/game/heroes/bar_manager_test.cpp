#include "game/common/heroes/bar_manager.h"

#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Tavern : GameTest {
    Tavern() { Enter<PlayerManager, HeroTrainManager, BarManager>("newcomer"); }

    // With GiveNull a failed request yields null, so a caller checks the result before reading it.
    static Ref<wire::SC_RollCard> Roll(int type, int ten) {
        return Pilot::Await(Request<wire::SC_RollCard>(wire::CS_RollCard{.type = type, .ten = ten},
                                                       OnFailure::GiveNull));
    }
};

TEST_F(Tavern, TheBanquetsPushesGoToWhoeverListens) {
    int heard = 0;
    Manager<BarManager>().PartyInfo.Add(Unowned([&](const Ref<wire::SC_PartyInfo>&) { ++heard; }));
    Push(wire::SC_PartyInfo{});
    EXPECT_EQ(heard, 1);
}

TEST_F(Tavern, TheFreeRollBringsANewHeroAndStartsItsTimer) {
    const Ref<wire::SC_RollCardInfo> info =
        Pilot::Await(Request<wire::SC_RollCardInfo>(wire::CS_RollCardInfo{}, OnFailure::GiveNull));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info.Count(), 3);
    EXPECT_EQ(info->info.First()->freeTime, 1);

    const Ref<wire::SC_RollCard> roll = Roll(1, 0);
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->result, 2);
    ASSERT_EQ(roll->reward.Count(), 1);
    EXPECT_EQ(roll->reward.First()->type, 1);
    // For this reward rwId is a hero id, and the hero must already be among the lord's own.
    EXPECT_TRUE(Manager<HeroTrainManager>().GetHeroById(roll->reward.First()->rwId));
    // The one free roll counted above, freeTime 1, is now spent.
    EXPECT_EQ(roll->info->freeTime, 0);
    EXPECT_GT(roll->info->nextFreeTime, 0);
}

TEST_F(Tavern, ARollThatCannotBePaidIsRefused) {
    Roll(1, 0);
    // A refusal still arrives as an answer, with result 0 where the free roll gave 2.
    EXPECT_EQ(Roll(2, 1)->result, 0);
    // The manager's own request is a single roll of type 0, which no table row has.
    Pilot::Await(Manager<BarManager>().RequestRoleCard());
}

}  // namespace
}  // namespace r47
