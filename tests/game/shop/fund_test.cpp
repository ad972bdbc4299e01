#include "game/player/player_manager.h"
#include "game/shop/windows/fund_view.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Funds : GameTest {
    Funds() { Enter<PlayerManager, FundManager>(); }
};

Ref<wire::FundRewardInfo> Reward(int id, int state) {
    return Share(wire::FundRewardInfo{.id = id, .state = state});
}

TEST_F(Funds, ClaimableRewardsComeFirstAndAClaimMovesItsRowToTheEnd) {
    FundManager& funds = Manager<FundManager>();
    funds.fundData = Share(wire::SC_GetFundPanel{
        .buy = true, .rewards = {Reward(1, -1), Reward(2, 1), Reward(3, 0), Reward(5, 1)}});
    const auto ids = [] {
        return FundView::Sorted().Select([](const Ref<FundDefine>& row) { return row->id; });
    };
    // Rows without a record wait with those not reached.
    EXPECT_EQ(ids(), (List<int>{2, 5, 3, 4, 6, 7, 8, 1}));
    EXPECT_EQ(funds.StateOf(4), 0);
}

}  // namespace
}  // namespace r47
