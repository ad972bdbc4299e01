#include "game/shop/windows/reward_list_views.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct RewardLists : GameTest {
    RewardLists() { Enter<CostRewardManager, TotalRechargeManager>(); }
};

TEST_F(RewardLists, TheBarShowsASliverOfAStartAndIsFullAtTheThreshold) {
    for (const auto& [amount, threshold, fill] : List<std::tuple<float, int, float>>{
             {0, 200, 0}, {1, 1000, 0.01F}, {100, 200, 0.5F}, {620, 500, 1}, {12.5F, 0, 1}}) {
        EXPECT_FLOAT_EQ(CostAndRechargeBaseListItem::Fill(amount, threshold), fill)
            << amount << "/" << threshold;
    }
}

TEST_F(RewardLists, AGrantedClaimMarksItsRowClaimedAtOnce) {
    CostRewardManager& costs = Manager<CostRewardManager>();
    ASSERT_TRUE(Pilot::Await(costs.GetWeekCostPanel()));
    int heard = 0;
    costs.OnRewardChange.Add(Unowned([&](const Ref<wire::SC_GetWeekCostPanel>&) { ++heard; }));
    const Ref<wire::SC_GetWeekCostReward> refused = Pilot::Await(costs.GetWeekCostReward(3));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->result) << "620 gold spent of 1000";
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Pilot::Await(costs.GetWeekCostReward(1))->result);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(costs.costData->rewards[0]->state, -1);
    EXPECT_EQ(costs.costData->rewards[1]->state, 1);

    TotalRechargeManager& recharges = Manager<TotalRechargeManager>();
    ASSERT_TRUE(Pilot::Await(recharges.GetTatolRechargePanel()));
    EXPECT_FLOAT_EQ(recharges.chargeData->num, 30);
}

}  // namespace
}  // namespace r47
