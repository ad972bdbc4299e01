/*
 * Covers two lists of rewards that are reached by amount, one for gold spent in a week and one for
 * money recharged, from the managers' requests to the text in the cells. RewardLists enters just
 * the two managers, while RewardListPages also enters what the windows need and opens the pages by
 * code, 2203 for spending and 2204 for recharge. Two of the page tests alter the data held by a
 * manager and call ShowData again, so the page has to be open and filled first.
 */
#include "engine/canvas/label.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/reward_list_views.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

struct RewardLists : GameTest {
    RewardLists() { Enter<CostRewardManager, TotalRechargeManager>(); }
};

struct RewardListPages : GameTest {
    RewardListPages() {
        Enter<PlayerManager, ItemManager, ActivityManager, RmbShopManager, CostRewardManager,
              TotalRechargeManager>();
        TabPageHub::Init();
    }

    // Opens the page by its code and fetches it from the activity window after a wait. The result
    // is null when that window is not found, so callers assert it before use.
    template <class Page>
    static Handle<Page> Open(int code) {
        TabPageHub::Open(code);
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        return window ? window->GetPage<Page>() : nullptr;
    }

    // Reads the cells through the base class that both lists share, which lets one helper serve
    // both pages. The texts keep the order of the grid.
    static List<std::string> Progress(const Handle<UIGridCount>& grid) {
        return grid->ItemUsed.Select([](const Handle<Node>& cell) {
            return cell->GetComponent<CostAndRechargeBaseListItem>()->progresText->Text();
        });
    }
};

TEST_F(RewardLists, TheBarShowsASliverOfAStartAndIsFullAtTheThreshold) {
    // A start of 1 in 1000 would be 0.001 and is raised to 0.01, while 0 stays empty. An amount of
    // 620 against 500 is capped at 1, and a threshold of 0 counts as full, so nothing is divided
    // by it.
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
    // A refusal is still an answer: the message arrives with a false result, and listeners are not
    // told because no row has changed.
    const Ref<wire::SC_GetWeekCostReward> refused = Pilot::Await(costs.GetWeekCostReward(3));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->result) << "620 gold spent of 1000";
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Pilot::Await(costs.GetWeekCostReward(1))->result);
    EXPECT_EQ(heard, 1);
    // Claim 1 belongs to the row at index 0. Its state turns to -1 without the panel being asked
    // for again, and the next row keeps its state.
    EXPECT_EQ(costs.costData->rewards[0]->state, -1);
    EXPECT_EQ(costs.costData->rewards[1]->state, 1);

    TotalRechargeManager& recharges = Manager<TotalRechargeManager>();
    ASSERT_TRUE(Pilot::Await(recharges.GetTatolRechargePanel()));
    EXPECT_FLOAT_EQ(recharges.chargeData->num, 30);
}

// The total recharge counts in real amounts and has a title of its own for an event that is over;
// the weekly spending counts whole gold.
TEST_F(RewardListPages, ProgressIsCappedAtEachThresholdAndAnEndedEventSaysSo) {
    const Handle<TotalRechargeView> recharge = Open<TotalRechargeView>(2204);
    ASSERT_TRUE(recharge);
    // With 30 recharged, the first row is cut to its threshold of 6, the second is met exactly,
    // and the others show the amount as it is.
    EXPECT_EQ(Progress(recharge->gridCount),
              (List<std::string>{"6/6", "30/30", "30/98", "30/328", "30/648"}));
    EXPECT_EQ(recharge->timeSelect->index, 1);

    TotalRechargeManager& recharges = Manager<TotalRechargeManager>();
    // The manager's own data is changed in place: 12.5 shows that a fraction survives in the text,
    // and a time of 0 means that the event is over.
    recharges.chargeData->num = 12.5F;
    recharges.chargeData->time = 0;
    recharge->ShowData(recharges.chargeData);
    Pilot::Step();
    EXPECT_EQ(Progress(recharge->gridCount),
              (List<std::string>{"6/6", "12.5/30", "12.5/98", "12.5/328", "12.5/648"}));
    EXPECT_EQ(recharge->timeTitle->Text(), "The event is over!");
    EXPECT_EQ(recharge->time->Text(), "");
    // The index picks the look of the time line: 1 while the event runs, 2 once it has ended.
    EXPECT_EQ(recharge->timeSelect->index, 2);

    const Handle<CostView> cost = Open<CostView>(2203);
    ASSERT_TRUE(cost);
    EXPECT_EQ(Progress(cost->gridCount).First(), "200/200");
    CostRewardManager& costs = Manager<CostRewardManager>();
    costs.costData->time = 0;
    cost->ShowData(costs.costData);
    Pilot::Step();
    EXPECT_EQ(cost->timeTitle->Text(), "The event has ended.");
}

// Whole gold is written with every digit: as a real amount 12,000,000 would read "1.2E+07", and
// 16,777,217 would lose its last.
TEST_F(RewardListPages, TheWeeklySpendingWritesItsAmountWithAllItsDigits) {
    const Handle<CostView> cost = Open<CostView>(2203);
    ASSERT_TRUE(cost);
    const Handle<CostListItem> cell =
        cost->gridCount->ItemUsed.First()->GetComponent<CostListItem>();
    // The row is copied so that the new threshold does not reach the definition the cell holds. At
    // 20,000,000 it lies above both amounts, so the cap cannot hide their digits.
    const Ref<CostRewardDefine> row = Share(*cell->define);
    row->costNum = 20'000'000;
    CostRewardManager& costs = Manager<CostRewardManager>();
    for (const auto& [spent, progress] : List<std::pair<int, std::string>>{
             {12'000'000, "12000000/20000000"}, {16'777'217, "16777217/20000000"}}) {
        // The cell takes the amount from the manager and the threshold from the row it is given,
        // so both must be set before ShowData. The second amount is the first whole number that a
        // 32-bit float cannot hold.
        costs.costData->num = spent;
        cell->ShowData(Any(row));
        EXPECT_EQ(cell->progresText->Text(), progress);
    }
}

TEST_F(RewardListPages, BothPagesOpenTheGoldShopToRecharge) {
    for (const int code : {2203, 2204}) {
        TabPageHub::Open(code);
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        ASSERT_TRUE(window);
        if (code == 2203) {
            window->GetPage<CostView>()->OpenRechargeWindow();
        } else {
            window->GetPage<TotalRechargeView>()->OpenRechargeWindow();
        }
        Settle();
        const auto shop = UIManager::Instance().FindWindow<RmbShopWindow>();
        ASSERT_TRUE(shop) << code;
        // The shop is closed before the next turn; otherwise the second page's check could find
        // the window that the first one opened.
        shop->FinishWindow();
        Settle();
    }
}

// The stand-in's sums are each lord's own: the sample lord's gold spent this week and money
// recharged during the event, and a new lord's nothing.
TEST_F(RewardLists, TheServerGivesANewLordNoneOfTheSampleLordsSpendingOrRecharge) {
    // Asks for both panels anew and returns the two sums in whole numbers. A missing answer gives
    // -1, which cannot be mistaken for a new lord's 0.
    const auto sums = [] {
        const Ref<wire::SC_GetWeekCostPanel> cost =
            Pilot::Await(Manager<CostRewardManager>().GetWeekCostPanel());
        const Ref<wire::SC_GetTotalChargePanel> total =
            Pilot::Await(Manager<TotalRechargeManager>().GetTatolRechargePanel());
        EXPECT_TRUE(cost && total);
        return std::tuple(cost ? static_cast<int>(cost->num) : -1,
                          total ? static_cast<int>(total->num) : -1);
    };
    EXPECT_EQ(sums(), std::tuple(620, 30));
    Enter<CostRewardManager, TotalRechargeManager>("new lord");
    EXPECT_EQ(sums(), std::tuple(0, 0));
}

}  // namespace
}  // namespace r47
