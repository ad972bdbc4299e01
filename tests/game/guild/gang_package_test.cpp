/*
 * Checks the guild's treasury window, with its page of stores and salary and its page of held
 * cities, and the guild shop. The Treasury fixture loads the guild and its house before it opens
 * the window. Some tests then push a new guild house and read the page without drawing it
 * themselves, while others press a button's method and follow the message, the answer and the
 * redraw. Purchases and claims are counted by the messages sent.
 */
#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/guild/windows/gang_package_window.h"
#include "game/guild/windows/gang_shop_window.h"
#include "game/world/contest/city_own_windows.h"
#include "net/wire/map_operations.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// Only 1 and 2 keep their own value; every other number in the table, negative ones and the
// smallest int among them, falls back to 0.
TEST(GangSalary, OnlyTheTwoKnownStatesHaveALook) {
    for (const auto& [salary, mask] :
         List<std::pair<int, int>>{{1, 1},
                                   {2, 2},
                                   {0, 0},
                                   {3, 0},
                                   {-1, 0},
                                   {40, 0},
                                   {std::numeric_limits<int>::min(), 0}}) {
        EXPECT_EQ(SalaryMask(salary), mask) << salary;
    }
}

// The order matters: the guild is entered first, its house is awaited next, and only then is the
// window opened and drawn, so the answer is in by the time ShowData() runs.
struct Treasury : GameTest {
    Treasury() {
        Enter<PlayerManager, GangManager, CityBetManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        Pilot::Await(Manager<GangManager>().GetGangHouse());
        window = UIManager::Instance().OpenWindow<GangPackageWindow>(PopUp);
        window->ShowData();
        Pilot::Wait(1);
    }

    Handle<GangPackageWindow> window;
};

// Both lists arrive out of order and must be drawn by item id: the stores 21, 11, 13 become 11,
// 13, 21, so the first cell shows the 7 of item 11, and in the salary item 12 comes first with its
// 2.
TEST_F(Treasury, StoresAndSalaryGoByItemIdAndNoDutyIsAPlainMember) {
    ASSERT_TRUE(window);
    const auto res = [](int item, int count) {
        return Share(wire::GangRes{.itemId = item, .itemNum = count});
    };
    // The next claim lies a minute ahead so that the countdown cannot run out while the test reads
    // it.
    Push(wire::SC_GangHouse{.salary = 2,
                            .stone = {res(21, 5), res(11, 7), res(13, 9)},
                            .dutyOld = 0,
                            .dutyRes = {res(13, 1), res(12, 2)},
                            .canTime = UIUtils::ClientTimeMillisecond() + 60'000});
    GangPackageView& page = *window->packView;
    const List<int> stores = page.AnalysisResourceIdAndNum().Select(
        [](const Ref<wire::GangRes>& item) { return item->itemId; });
    EXPECT_EQ(stores, (List<int>{11, 13, 21}));
    ASSERT_EQ(page.curGrid->ItemUsed.Count(), 3);
    EXPECT_EQ(page.curGrid->ItemUsed[0]->GetComponent<GangResCell>()->num->Text(), "7");
    EXPECT_EQ(page.gridCount->ItemUsed[0]->GetComponent<GangResCell>()->num->Text(), "2");
    EXPECT_EQ(page.gangDuty->Text(), "Member");
    EXPECT_EQ(page.select_->index, 2);
    EXPECT_TRUE(page.TimeObj->ActiveSelf()) << "claimed, it counts down to the next";
    // A salary of 1 takes the countdown away again, and the page follows the push without a call
    // to ShowData().
    Push(wire::SC_GangHouse{.salary = 1, .dutyOld = 2});
    EXPECT_EQ(page.gangDuty->Text(), "Deputy");
    EXPECT_FALSE(page.TimeObj->ActiveSelf());
}

TEST_F(Treasury, TheShopsGoodsFollowTheTableAndABuyIsSentOnce) {
    const auto shop = UIManager::Instance().OpenWindow<GangShopWindow>();
    ASSERT_TRUE(shop);
    // Null stands for no purchase record, which brings up the empty marker.
    shop->ShowData(nullptr);
    EXPECT_TRUE(shop->noRecordObj->ActiveSelf());
    ASSERT_EQ(shop->goods.Count(), 3);
    EXPECT_EQ(shop->goods[1]->typeTxt->Text(), "Grain crate");
    EXPECT_EQ(shop->goods[1]->costTxt->Text(), "200");
    EXPECT_EQ(shop->goods[1]->num_1->Text(), "+50000");
    shop->goods[1]->Buy();
    // The first purchase is still unanswered here, so this one must be dropped.
    shop->goods[1]->Buy();
    const List<Ref<wire::CS_GangBuyFund>> sent = Sent<wire::CS_GangBuyFund>();
    ASSERT_EQ(sent.Count(), 1);
    // The goods are counted from 0 in the list and from 1 in the table, so the second entry is
    // sent as 2.
    EXPECT_EQ(sent[0]->goodsId, 2);
    Pilot::Wait(1);
    EXPECT_FALSE(shop->noRecordObj->ActiveSelf()) << "the record asked again after the purchase";
}

// The question names the price, 200 of the guild's fund, and the good in its grade's colour; a
// cancel buys nothing and a confirm buys it.
TEST_F(Treasury, TheShopAsksForItsPriceInTheGuildFundAndTheGoodBeforeItBuys) {
    const auto shop = UIManager::Instance().OpenWindow<GangShopWindow>();
    ASSERT_TRUE(shop);
    shop->ShowData(nullptr);
    ASSERT_EQ(shop->goods.Count(), 3);
    // OnBuyGood() puts the question first, where Buy() sends straight away.
    shop->goods[1]->OnBuyGood();
    Pilot::Expect("MsgWindow");
    const std::string asked =
        Format("Spend 200 Guild fund on {0}?", ColorUtils::withColor("Grain crate", 5));
    List<std::string> texts;
    // The texts of all labels in the question are gathered, so that a failure can print what was
    // asked instead.
    for (const Handle<Label>& label :
         UIManager::Instance().FindWindow("MsgWindow")->node()->GetComponentsInChildren<Label>()) {
        texts.Add(label->Text());
    }
    EXPECT_TRUE(texts.Contains(asked)) << Join(" | ", texts);
    Pilot::Tap("MsgWindow/\"Cancel\"");
    Pilot::Wait(0.5F);
    EXPECT_TRUE(Sent<wire::CS_GangBuyFund>().IsEmpty());
    // Asking again after the cancel shows that a refusal does not block the good; the count of one
    // below then belongs to the confirm alone.
    shop->goods[1]->OnBuyGood();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Wait(0.5F);
    ASSERT_EQ(Sent<wire::CS_GangBuyFund>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_GangBuyFund>()[0]->goodsId, 2);
}

// Follows one held city through its whole round: the city's details, a claim, the redraw after it,
// and a second try when nothing is due.
TEST_F(Treasury, TheCitiesPageShowsTheHeldCitiesAndAClaimSendsThatCityOnceAndRedraws) {
    ASSERT_TRUE(window);
    window->ToggleGroup("2");
    Pilot::Wait(1);
    GangCityView& page = *window->cityView;
    EXPECT_TRUE(page.node()->ActiveSelf());
    EXPECT_FALSE(window->packView->node()->ActiveSelf());
    EXPECT_FALSE(page.noObj->ActiveSelf());
    EXPECT_EQ(page.info->Text(), "The guild's city score: 120");
    ASSERT_EQ(page.view->shown.Count(), 1) << "the guild holds the county town, not the small city";
    const int cityId = page.view->shown[0]->cityId;
    // This handle is read again after the claim, so the redraw has to keep the row and only change
    // what it shows.
    const Handle<HeldCityRow> row = page.view->node()->GetComponentInChildren<HeldCityRow>();
    ASSERT_TRUE(row);
    // Index 1 is the look of a reward that can be claimed; after the claim the same row must stand
    // at 2.
    EXPECT_EQ(row->data.btnNames->index, 1);

    row->ShowInfo();
    Pilot::Expect("CityInfoWindow");
    EXPECT_EQ(Sent<wire::CS_SeeCity>().Last()->cityId, cityId);
    // The details are closed before the claim so that the reward view comes up over the treasury
    // alone.
    UIManager::Instance().FindWindow<CityInfoWindow>()->FinishWindow();
    Pilot::Wait(0.5F);

    row->GetAward();
    Pilot::Expect("RewardView");
    Pilot::Tap("RewardView/\"Receive\"");
    const List<Ref<wire::CS_CityAward>> sent = Sent<wire::CS_CityAward>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->oper, 2);
    EXPECT_EQ(sent[0]->cityId, cityId);
    Pilot::Wait(1);
    ASSERT_EQ(page.view->shown.Count(), 1);
    EXPECT_FALSE(page.view->shown[0]->canGet) << "redrawn from the guild house asked again";
    EXPECT_EQ(row->data.btnNames->index, 2);

    // The reward view opens this time too and its button can be tapped, but the count of claims
    // has to stay at one.
    row->GetAward();
    Pilot::Expect("RewardView");
    Pilot::Tap("RewardView/\"Receive\"");
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_CityAward>().Count(), 1) << "a reward not due is shown, not claimed";
}

TEST_F(Treasury, AGuildWithoutCitiesShowsTheEmptyMarkerAndStillItsScore) {
    ASSERT_TRUE(window);
    window->ToggleGroup("2");
    Pilot::Wait(1);
    // The message is handed to the page directly and names no cities. Its score of 7 differs from
    // the sample's 120, so the text must come from this message and not from the one drawn before.
    window->cityView->ShowData(Share(wire::SC_GangHouse{.ciityScore = 7}));
    EXPECT_TRUE(window->cityView->noObj->ActiveSelf());
    EXPECT_EQ(window->cityView->view->shown.Count(), 0);
    EXPECT_EQ(window->cityView->info->Text(), "The guild's city score: 7");
}

}  // namespace
}  // namespace r47
