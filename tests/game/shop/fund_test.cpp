#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/player/windows/player_vip_window.h"
#include "game/shop/windows/fund_view.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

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

struct FundPage : GameTest {
    FundPage() {
        Enter<PlayerManager, ItemManager, ActivityManager, FundManager>();
        TabPageHub::Init();
        TabPageHub::Open(2202);
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        page = window ? window->GetPage<FundView>() : nullptr;
    }

    static void Vip(int level) {
        Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = level})});
    }

    Handle<FundView> page;
};

// Below VIP 3 the fund is not offered but the way to it; from there, its price is asked for when
// the gold is there, and told when it is not.
TEST_F(FundPage, TheFundIsBoughtFromVipThreeAfterAQuestion) {
    ASSERT_TRUE(page);
    Vip(2);
    Pilot::Wait(1);
    page->BuyFund();
    Pilot::Expect("\"Reach VIP 3 to buy the growth fund.\"");
    Settle();
    const auto vip = UIManager::Instance().FindWindow<PlayerVipWindow>();
    ASSERT_TRUE(vip);
    vip->FinishWindow();
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));

    Vip(3);
    Pilot::Wait(1);
    page->BuyFund();
    Pilot::Expect("MsgWindow/\"Buy the growth fund for 1000 gold?\"");
    EXPECT_TRUE(Sent<wire::CS_BuyFund>().IsEmpty()) << "not before the answer";
    UIManager::Instance().FindWindow("MsgWindow")->FinishWindow();
    Settle();

    // With too little gold, the price is told and nothing asked.
    Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 999})});
    page->BuyFund();
    Pilot::Expect("\"The growth fund costs 1000 gold.\"");
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    // Exactly the price is enough to be asked.
    Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 1000})});
    page->BuyFund();
    Pilot::Expect("MsgWindow/\"Buy the growth fund for 1000 gold?\"");
}

}  // namespace
}  // namespace r47
