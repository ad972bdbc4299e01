/*
 * Drives the first-recharge window, the city's button that leads to it and the queue that waits
 * for it to close. The tests hand the window a tier and an amount paid, from which it picks the
 * tier's row and the state of its one button. Charge then acts by that state: it claims the reward
 * or opens the shop.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/scrollbar.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/first_recharge_manager.h"
#include "game/shop/link_pack_manager.h"
#include "game/shop/windows/first_recharge_window.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "tests/support/game/game_test.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/routines.h"

namespace r47 {
namespace {

struct FirstRecharge : GameTest {
    FirstRecharge() {
        Enter<PlayerManager, ItemManager, RmbShopManager, LinkPackManager, FirstRechargeManager>();
    }

    // Hands the panel straight to the window, so the tier and the amount are the test's own and
    // not what the server holds for the lord.
    static Handle<FirstRechargeWindow> Show(int tier, float rmb) {
        const auto window = UIManager::Instance().OpenWindow<FirstRechargeWindow>(Unmasked);
        window->ShowData(Share(wire::SC_OpenFirstPayPannel{.rewardIndex = tier, .rmb = rmb}));
        return window;
    }
};

TEST_F(FirstRecharge, TheButtonRechargesUntilTheTierIsPaidForThenClaims) {
    // Each row is the tier and the amount paid, then the state, the caption and the id of the row
    // shown. An amount of 6 pays for tier 1; for tier 2, 12 is too little and 30 is enough.
    for (const auto& [tier, rmb, state, caption, shown] :
         List<std::tuple<int, float, int, std::string, int>>{
             {1, 0, FirstRechargeWindow::StateRecharge, "Recharge", 1},
             {1, 6, FirstRechargeWindow::StateClaim, "Receive", 1},
             {2, 12, FirstRechargeWindow::StateRecharge, "Recharge", 2},
             {2, 30, FirstRechargeWindow::StateClaim, "Receive", 2},
             // Past the last tier: the last one, claimed.
             {9, 0, FirstRechargeWindow::StateDone, "Received", 3}}) {
        const Handle<FirstRechargeWindow> window = Show(tier, rmb);
        EXPECT_EQ(window->state, state) << tier << " " << rmb;
        EXPECT_EQ(window->data.chargeName->Text(), caption) << tier << " " << rmb;
        EXPECT_EQ(window->define->id, shown);
    }
    // The first tier brings its general first, and then its three rewards.
    const Handle<FirstRechargeWindow> window = Show(1, 0);
    ASSERT_EQ(window->data.gridCount->ItemUsed.Count(), 4);
    EXPECT_TRUE(Pilot::Expect("FirstRechargeWindow/\"Ma Chao\""));
}

TEST_F(FirstRecharge, AClaimTappedTwiceIsSentOnce) {
    const Handle<FirstRechargeWindow> window = Show(1, 6);
    ASSERT_EQ(window->state, FirstRechargeWindow::StateClaim);
    // Nothing runs between the two calls, so the second comes before the first claim can have been
    // answered.
    window->Charge();
    window->Charge();
    Settle();
    EXPECT_EQ(Sent<wire::CS_GetFirstPayReward>().Count(), 1);
}

// Rewards that fit in their box show no scrollbar beside them, nor do they scroll.
TEST_F(FirstRecharge, RewardsThatFitShowNoScrollbar) {
    const Handle<FirstRechargeWindow> window = Show(1, 0);
    Settle();
    ASSERT_EQ(window->data.gridCount->ItemUsed.Count(), 4);
    EXPECT_FALSE(window->data.scroll->Enabled());
    // The bar must exist, or the next check could not tell a hidden bar from a missing one.
    ASSERT_TRUE(window->data.scroll->verticalBar);
    EXPECT_FALSE(window->data.scroll->verticalBar->node()->ActiveInHierarchy());
}

TEST_F(FirstRecharge, TheShopOpensOnItsPacksForATierNotPaidFor) {
    // Nothing has been paid, so the button is in its recharge state and Charge opens the shop
    // instead of claiming.
    Show(1, 0)->Charge();
    // The steps leave time for a change of page that comes after the shop has opened, which the
    // check below would catch.
    Pilot::Step(3);
    const auto shop = UIManager::Instance().FindWindow<RmbShopWindow>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->CurType, RmbShopManager::TypeNormal) << "not turned back to the gold page";
}

TEST_F(FirstRecharge, HoweverTheWindowClosesTheCitysQueueGoesOnOnce) {
    int completed = 0;
    // The callback is a single slot that is assigned, not a list that is added to. Here the test
    // takes the place of the city's queue and counts how often it is released.
    const auto wait = [&] {
        Manager<LinkPackManager>().OnFirstChargeOpenComplet = Unowned([&] { ++completed; });
    };
    wait();
    // The flag marks an opening that the queue is waiting for. Closing the window has to lower it
    // and call back once, here by the back key; the second closing goes through CloseWindow with
    // the flag down and must not call again.
    UIUtils::FirstChargeState().firstRechargeInOpenning = true;
    Show(1, 0)->CloseByBackKey();
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(UIUtils::FirstChargeState().firstRechargeInOpenning);
    // A later opening from the city's button has no queue to release.
    Show(1, 0)->CloseWindow();
    Settle();
    EXPECT_EQ(completed, 1);
}

TEST_F(FirstRecharge, TheCitysButtonNamesTheTierAndGoesOnceNoneIsLeft) {
    const Handle<Node> button = Build(R"(<Node><Label name="caption" class="FirstRechargeBtn"
                                                       btnName="#"/></Node>)");
    // The button is already inactive here, as the next check shows, so the search has to take in
    // inactive nodes too.
    const Handle<FirstRechargeBtn> caption =
        button->GetComponentInChildren<FirstRechargeBtn>(Search::All);
    EXPECT_FALSE(button->ActiveSelf()) << "every tier is claimed";
    button->SetActive(true);
    Push(wire::SC_FirstPayRewardIndex{.rewardIndex = 2});
    caption->SetActive(true);
    EXPECT_EQ(caption->btnName->Text(), "Second recharge");
    // A later index renames the caption in place, without its being switched on again.
    Push(wire::SC_FirstPayRewardIndex{.rewardIndex = 3});
    EXPECT_EQ(caption->btnName->Text(), "Third recharge");
}

}  // namespace
}  // namespace r47
