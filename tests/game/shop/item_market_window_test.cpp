/*
 * Checks the market window, its cells and the amount window against slots made up by the tests.
 * Most tests open a market, file a hand-made answer in the manager and read the rows or cells that
 * the window builds from it. The limits on a purchase come together in the cells and the amount
 * window: what the player may still buy, what the market has in stock and what the lord can pay.
 * Where the fed data has to last over several steps, the server is stalled first, as its own copy
 * would replace it.
 */
#include "game/shop/windows/item_market_window.h"

#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/item_market_items.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

using wire::MarketType::MktpFortress;
using wire::MarketType::MktpGrocery;
using wire::MarketType::MktpTiejiangpu;

ItemMarketManager& Markets() { return Manager<ItemMarketManager>(); }

// goodsNum is what the player may still buy and goodsTotalNum what the market has in stock, and
// either can run out alone. A negative stock is no limit, which is the default here. In a cell, a
// goodsNum of -1 is no limit and -2 is a slot that is not open.
Ref<wire::GoodsData> Slot(int position, int index, int goodsNum, int goodsTotalNum = -1,
                          int lock = 0) {
    return Share(wire::GoodsData{.position = position,
                                 .index = index,
                                 .goodsNum = goodsNum,
                                 .lock = lock,
                                 .goodsTotalNum = goodsTotalNum});
}

struct ItemMarketWindows : GameTest {
    ItemMarketWindows() { Enter<PlayerManager, ItemManager, ItemMarketManager>(); }

    // Without a list, the window finds the markets to show from the type; with one, it shows those
    // listed. The window given is null if none is open once things have settled.
    static Handle<ItemMarketWindow> Open(wire::MarketType type,
                                         std::optional<List<int>> markets = std::nullopt) {
        UIUtils::OpenMarket(type, std::move(markets));
        Settle();
        return UIManager::Instance().FindWindow<ItemMarketWindow>();
    }

    static List<std::string> Toggles(const Handle<ItemMarketWindow>& window) {
        return window->LeftToggles->ToggleListDatas().Select(
            [](const Ref<IToggleListData>& data) { return data->Name(); });
    }

    // Files a market as the server would, and gives the window's rows of it at once, before the
    // server's own copy comes.
    static List<int> Filed(const Handle<ItemMarketWindow>& window, wire::MarketData data) {
        // The handler is called directly, so the market is filed and the window's rows are rebuilt
        // before the next statement reads them.
        Markets().OnScNewMarketInfo(
            Share(wire::SC_NewMarketInfo{.result = 2, .marketData = Share(std::move(data))}));
        // The rows are given by their goodsNum alone, in the order the window lists them, so a
        // test of the order needs a number that tells its slots apart.
        return window->ListViewData().Select(
            [](const Ref<ItemMarketPage1ListViewData>& row) { return row->GoodsData->goodsNum; });
    }
};

TEST_F(ItemMarketWindows, OpensTheMarketsOfTheBuildingOrOfItsList) {
    Handle<ItemMarketWindow> window = Open(MktpFortress);
    EXPECT_EQ(Toggles(window), (List<std::string>{"Market", "Fortress market", "Arena market"}));
    EXPECT_EQ(window->SelectedMarketType(), MktpFortress);
    window->FinishWindow();

    // The arena's market is one of the building's, which the arena opens without a list.
    window = Open(wire::MarketType::MktpJingji);
    EXPECT_EQ(window->SelectedMarketType(), wire::MarketType::MktpJingji);
    window->FinishWindow();

    window = Open(MktpTiejiangpu, List<int>{9});
    EXPECT_EQ(Toggles(window), List<std::string>{"Blacksmith's shop"});
    EXPECT_EQ(window->SelectedMarketType(), MktpTiejiangpu);
    // Market 4 is not in the list given with it, so there is no tab to select, and the call
    // throws.
    EXPECT_THROW(window->OpenMarket(static_cast<wire::MarketType>(4), List<int>{9}), Error);

    // The parameters are market numbers as text. Both become tabs, in the order given, and the
    // first one is selected.
    window->DynamicCall({"5", "2"});
    EXPECT_EQ(Toggles(window), (List<std::string>{"Recruits' market", "Fortress market"}));
    EXPECT_EQ(window->SelectedMarketType(), static_cast<wire::MarketType>(5));

    TestLog::ExpectError("商店打开失败");
    // Without a parameter there is no market to show: the error is logged and the window closes
    // itself.
    window->DynamicCall({});
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<ItemMarketWindow>());
}

TEST_F(ItemMarketWindows, ListsTheGoodsNotOpenLast) {
    const Handle<ItemMarketWindow> window = Open(MktpGrocery);
    // Only the slots at -2 move to the end. One that is sold out, at 0, and one without a limit,
    // at -1, keep the places the server gave them.
    EXPECT_EQ(Filed(window, {.marketType = MktpGrocery,
                             .goodsData = {Slot(0, 101, 5), Slot(1, 102, -2), Slot(2, 103, 0),
                                           Slot(3, 104, -2), Slot(4, 105, -1)},
                             .refreshTime = 600,
                             .handTime = 3}),
              (List<int>{5, 0, -1, -2, -2}));
}

TEST_F(ItemMarketWindows, TheRefreshButtonCountsTheRefreshesLeftAndRefusesWhenNoneIs) {
    const Handle<ItemMarketWindow> window = Open(MktpGrocery);
    // Each row is the refreshes left, the text expected and the tip for a refusal. An empty tip
    // means that the button is not pressed for that row, as the refresh would be allowed.
    for (const auto& [handTime, text, tip] : List<std::tuple<int, std::string, std::string>>{
             {5, "Refreshes left: 5/5", ""},
             {0, "Refreshes left: 0/5", "No refresh is left in this period."},
             // More than the period allows, as when a buff ran out: no row prices it.
             {7, "Refreshes left: 7/5", "No refresh is left in this period."}}) {
        Filed(window,
              {.marketType = MktpGrocery, .goodsData = {Slot(0, 101, 1)}, .handTime = handTime});
        EXPECT_EQ(window->LastRefreshCountTxt->Text(), text);
        if (!tip.empty()) {
            window->OnRefreshButton();
            Pilot::Expect(Format("\"{0}\"", tip));
        }
    }
    EXPECT_TRUE(Sent<wire::CS_RefreshMarket>().IsEmpty());

    // All five refreshes are left here, so the locks alone are the reason for the refusal.
    Filed(window, {.marketType = MktpGrocery,
                   .goodsData = {Slot(0, 101, 1, -1, 1), Slot(1, 102, 1, -1, 1)},
                   .handTime = 5});
    window->OnRefreshButton();
    Pilot::Expect("\"Every slot is locked. Unlock one to refresh the others.\"");

    // One unlocked slot is enough for a refresh to be offered, and the request goes out after the
    // question has been confirmed.
    Filed(window, {.marketType = MktpGrocery,
                   .goodsData = {Slot(0, 101, 1, -1, 1), Slot(1, 102, 1)},
                   .handTime = 4});
    window->OnRefreshButton();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    EXPECT_EQ(Sent<wire::CS_RefreshMarket>().Count(), 1);

    // The second refresh of the period costs 20 gold: exactly that is asked for, a gold less not.
    Session().server->stalls = true;
    // handTime is 4 of 5 in both rounds, so one refresh has been used and the price is that of the
    // second. The gold is pushed to the client just before each press, so that the price is
    // compared with exactly 19 and then 20.
    for (const auto& [gold, asked] : List<std::pair<int, bool>>{{19, false}, {20, true}}) {
        Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = gold})});
        Filed(window, {.marketType = MktpGrocery, .goodsData = {Slot(0, 101, 1)}, .handTime = 4});
        window->OnRefreshButton();
        if (asked) {
            Pilot::Expect("MsgWindow/\"Refresh the goods for 20 Gold?\"");
        } else {
            Pilot::Expect("\"Not enough Gold.\"");
            EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
        }
    }
}

TEST_F(ItemMarketWindows, ACellGreysWhatIsSoldOutAndPricesItsDiscount) {
    // The second argument is the discount in tenths of the full price, and the result is rounded
    // up: 100 at 8 tenths is 125, 10 at 3 tenths is 33.3 and gives 34, 40 at 7.5 tenths is 53.3
    // and gives 54.
    EXPECT_EQ(ItemMarketListViewItem::FullPrice(100, 8), 125);
    EXPECT_EQ(ItemMarketListViewItem::FullPrice(10, 3), 34);
    EXPECT_EQ(ItemMarketListViewItem::FullPrice(40, 7.5F), 54);
    EXPECT_EQ(ItemMarketListViewItem::FullPrice(100, 0), 100) << "no discount divides nothing";

    const Handle<ItemMarketWindow> window = Open(MktpFortress);
    // The server keeps its own copy to itself, and the fed one stays.
    Session().server->stalls = true;
    // One slot for each case: stock gone with five still allowed, no limit on the stock, and not
    // open.
    Filed(window, {.marketType = MktpFortress,
                   .goodsData = {Slot(0, 201, 5, 0), Slot(1, 202, 5, -1), Slot(2, 204, -2)}});
    Pilot::Step(2);
    List<Handle<ItemMarketListViewItem>> cells;
    for (const int index : {201, 202, 204}) {
        // Cells are found by the index of their goods and not by their place, because the window
        // sorts its rows. A cell in the list may have no data, so that is checked before its goods
        // are read.
        const Handle<ItemMarketListViewItem> cell =
            window->inshowItems.Find([index](const Handle<ItemMarketListViewItem>& shown) {
                return shown->MarketData() && shown->MarketData()->GoodsData->index == index;
            });
        ASSERT_TRUE(cell) << index;
        cells.Add(cell);
    }
    // Out of the market's stock, though the player could buy five.
    EXPECT_TRUE(cells[0]->SealOffObj->ActiveSelf());
    EXPECT_TRUE(cells[0]->LeftUperFlag->ActiveSelf());
    // The number shown is the market's stock, not the five that the player could still buy.
    EXPECT_EQ(cells[0]->GroupGoodNumText->Text(), "0");
    // Unlimited stock; a discount of 7.5 tenths on 200, a quarter off.
    EXPECT_FALSE(cells[1]->SealOffObj->ActiveSelf());
    EXPECT_TRUE(cells[1]->NotLimitText->node()->ActiveSelf());
    EXPECT_TRUE(cells[1]->DiscountObj->ActiveSelf());
    EXPECT_EQ(cells[1]->DiscountNumText->Text(), "25%");
    // 200 at 7.5 tenths is 266.7, rounded up to 267.
    EXPECT_EQ(cells[1]->DiscountPrice->Text(), "267");
    EXPECT_TRUE(cells[2]->NotOpenMask->ActiveSelf());
    EXPECT_EQ(cells[2]->OpenConditionText->Text(), "Hold Xiangyang to buy this.");
}

// The corner flag of a grey slot reads "Sold out" unless it gives the slot's discount, which it
// gives while the player could still buy some, though the market's stock is out.
TEST_F(ItemMarketWindows, AGreySlotsFlagSaysSoldOutWhereItGivesNoDiscount) {
    const Handle<ItemMarketWindow> window = Open(MktpFortress);
    Session().server->stalls = true;
    // flag is whether the corner flag shows at all; discount and soldOut are the two things it can
    // say. In the cases below it shows exactly when one of them is true, and they are never true
    // together.
    struct Case {
        int index;
        int goodsNum;
        int goodsTotalNum;
        bool flag;
        bool discount;
        bool soldOut;
    };
    // 201 sells at full price, 202 at 7.5 tenths of it.
    for (const auto& [index, goodsNum, goodsTotalNum, flag, discount, soldOut] :
         List<Case>{{201, 5, -1, false, false, false},
                    {201, 0, -1, true, false, true},
                    {201, 5, 0, true, false, true},
                    {202, 5, -1, true, true, false},
                    {202, 0, -1, true, false, true},
                    {202, 5, 0, true, true, false}}) {
        // Each case replaces the market with a single slot, and the steps after it let the cell
        // take the new data before it is looked up.
        Filed(window,
              {.marketType = MktpFortress, .goodsData = {Slot(0, index, goodsNum, goodsTotalNum)}});
        Pilot::Step(2);
        const Handle<ItemMarketListViewItem> cell =
            window->inshowItems.Find([&](const Handle<ItemMarketListViewItem>& shown) {
                return shown->MarketData() && shown->MarketData()->GoodsData->index == index;
            });
        ASSERT_TRUE(cell) << index;
        const std::string what = Format("{0} with {1} of {2}", index, goodsNum, goodsTotalNum);
        EXPECT_EQ(cell->LeftUperFlag->ActiveSelf(), flag) << what;
        EXPECT_EQ(cell->DiscountObj->ActiveSelf(), discount) << what;
        ASSERT_TRUE(cell->SoldOutFlagText);
        EXPECT_EQ(cell->SoldOutFlagText->ActiveSelf(), soldOut) << what;
        // The words are checked in every case, also where the object that carries them is hidden.
        EXPECT_EQ(cell->SoldOutFlagText->GetComponent<Label>()->Text(), "Sold out");
    }
}

// A cell buys with its price held, exactly the price too, and is refused with a word for a coin
// less; with one left it asks first, with more or no limit it opens the amount window.
TEST_F(ItemMarketWindows, ACellBuysWithExactlyThePriceAndAsksOrCountsByWhatIsLeft) {
    const Handle<ItemMarketWindow> window = Open(MktpGrocery);
    Session().server->stalls = true;
    // The cell is looked up anew at each use, since filing the market again may put the goods into
    // another cell.
    const auto cell = [&](int index) {
        return window->inshowItems.Find([index](const Handle<ItemMarketListViewItem>& shown) {
            return shown->MarketData() && shown->MarketData()->GoodsData->index == index;
        });
    };
    // One left for 101, no limit for 105 and two left for 107: the three ways in which what is
    // left decides which window opens.
    const auto fill = [&] {
        Filed(window, {.marketType = MktpGrocery,
                       .goodsData = {Slot(0, 101, 1), Slot(1, 105, -1), Slot(2, 107, 2)}});
        Pilot::Step(2);
    };
    // Tells which of the two windows a click brought up. Both are looked for before either is
    // closed, and both are closed so that the next row starts with none open.
    const auto opened = [] {
        const bool asked = static_cast<bool>(UIManager::Instance().FindWindow("MsgWindow"));
        const bool counted =
            static_cast<bool>(UIManager::Instance().FindWindow<ItemMarketChooseNumWindow>());
        for (const char* name : {"MsgWindow", "ItemMarketChooseNumWindow"}) {
            if (const auto shown = UIManager::Instance().FindWindow(name)) {
                shown->FinishWindow();
            }
        }
        Settle();
        return std::pair{asked, counted};
    };
    // The sample lord holds 2400 silver.
    for (const auto& [spent, index, asked, counted] :
         List<std::tuple<int, int, bool, bool>>{{0, 101, true, false},
                                                {0, 105, false, true},
                                                {0, 107, false, false},
                                                {400, 101, true, false},
                                                {1, 101, false, false}}) {
        // Spending adds up over the rows: the lord holds 2400 for the first three, 2000 after 400
        // is spent and 1999 after one more. 101 can be bought at 2000 and not at 1999, so its
        // price is 2000; 107 is refused at 2400 although two are left.
        if (spent > 0) {
            ASSERT_TRUE(sandbox::Spend(Session(), {{11, spent}}));
            Settle();
        }
        // Filed again for each row, so that every click meets the same three slots.
        fill();
        ASSERT_TRUE(cell(index)) << index;
        cell(index)->OnBuyButtonClicked();
        // Read for the failure message alone; the expected result comes from the row.
        const int held = UIUtils::GetItemNumByConfigId(11);
        EXPECT_EQ(opened(), std::pair(asked, counted)) << index << " with " << held;
        if (!asked && !counted) {
            Pilot::Expect(R"("You cannot pay for this.")");
        }
    }
    // Opening a question or the amount window must not buy anything by itself.
    EXPECT_TRUE(Sent<wire::CS_BuyGoods>().IsEmpty());
}

TEST_F(ItemMarketWindows, TheTutorialPointsAtEquipmentFirst) {
    const Handle<ItemMarketWindow> window = Open(MktpTiejiangpu, List<int>{9});
    Pilot::Step(2);
    const Handle<ItemMarketListViewItem> cell = window->GetEquipItem();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->MarketData()->GoodsDefine->id, 40101);
    // The number falls by one for each row down the list, so of two cells the one listed higher
    // has the greater number.
    EXPECT_EQ(cell->GetCompareNum(), 1000 - cell->MarketData()->index);
    // The tutorial finds its target through UIUtils, without a handle to the window, and has to
    // arrive at the buy button of this same cell.
    EXPECT_EQ(UIUtils::GetBlackManGoodItem(), cell->BuyButton->node());
}

TEST_F(ItemMarketWindows, TheAmountRunsToWhatMayBeBoughtOrAfforded) {
    Open(MktpGrocery);
    // Builds a row by hand with a price of 1000 silver, so the amounts below do not depend on the
    // table's price. The goods still have to be in the table, as the definition found is
    // dereferenced.
    const auto row = [](int goodsNum) {
        const auto data = New<ItemMarketPage1ListViewData>();
        data->GoodsData = Slot(0, 105, goodsNum);
        data->GoodsDefine = *Markets().MarketGoodsDefines.Find(105);
        data->MarketType = MktpGrocery;
        data->CoinItemId = 11;
        data->CoinNum = 1000;
        return data;
    };
    // The sample lord holds 2400 silver: two at 1000 without a limit, and up to the five left with
    // one.
    for (const auto& [goodsNum, max] : List<std::pair<int, int>>{{-1, 2}, {5, 5}}) {
        const auto window = UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp);
        window->Show(row(goodsNum));
        // Without a limit, the maximum is what the silver pays for: 2400 / 1000 gives 2. With five
        // left it is 5, although no more than two can be paid for, so the window has to check the
        // money apart from the slider.
        EXPECT_EQ(window->Slider->Max(), max) << goodsNum;
        EXPECT_EQ(window->Slider->Num.Value(), 1);
        window->Slider->Num.SetValue(2);
        // The text is the silver held over the silver needed, here for two at 1000.
        EXPECT_EQ(window->CoinNeedText->Text(), "2400/2000");
        EXPECT_NE(window->CoinNeedText->color(), ColorUtils::RED);
        // Only this row's slider can go past what the lord can pay: three cost 3000 of the 2400
        // held, so the text turns red and the button refuses.
        if (max == 5) {
            window->Slider->Num.SetValue(3);
            EXPECT_EQ(window->CoinNeedText->color(), ColorUtils::RED);
            window->OnBuyButtonClicked();
            Pilot::Expect("\"You cannot pay for that many.\"");
        }
        window->FinishWindow();
        Settle();
    }
    EXPECT_TRUE(Sent<wire::CS_BuyGoods>().IsEmpty());

    int bought = 0;
    const auto window = UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp);
    // Here the window sells an item that is no market slot, for 250 silver each: 2400 / 250 is
    // 9.6, so at most 9. The line for the market's stock has no meaning then and is hidden.
    window->ShowBuyAndUse(2101, 11, 250, Unowned([&](int count) { bought = count; }));
    EXPECT_EQ(window->Slider->Max(), 9);
    EXPECT_FALSE(window->InStockNum->node()->Parent()->ActiveSelf());
    window->Slider->Num.SetValue(4);
    window->OnBuyButtonClicked();
    // The amount goes to the callback, which decides what to do with it; the window itself sends
    // no purchase.
    EXPECT_EQ(bought, 4);
    EXPECT_TRUE(Sent<wire::CS_BuyGoods>().IsEmpty());
}

// What is left and what is in stock: a count below zero of either is no limit, a stock of 0 hides
// its line; the price of exactly what the lord holds is paid, and nothing or a unit more is not.
TEST_F(ItemMarketWindows, TheAmountWindowTellsTheLimitsAndTakesExactlyTheMoneyHeld) {
    Open(MktpGrocery);
    // left and stock are the texts expected for the two numbers, and max is the end of the slider.
    // max follows goodsNum where that is a limit and the silver where it is not.
    struct Case {
        int goodsNum;
        int goodsTotalNum;
        std::string left;
        std::string stock;
        bool stockShown;
        int max;
    };
    // The sample lord holds 2400 silver: two at 1200 without a limit.
    for (const Case& c : List<Case>{{-1, -1, "", "Unlimited", true, 2},
                                    {-2, 7, "", "7", true, 2},
                                    {5, -5, "5", "Unlimited", true, 5},
                                    {3, 0, "3", "0", false, 3},
                                    {4, 12000, "4", "12K", true, 4}}) {
        const auto data = New<ItemMarketPage1ListViewData>();
        // Both numbers vary by case, while the price stays at 1200, so that two units cost exactly
        // the 2400 held.
        data->GoodsData = Slot(0, 105, c.goodsNum, c.goodsTotalNum);
        data->GoodsDefine = *Markets().MarketGoodsDefines.Find(105);
        data->MarketType = MktpGrocery;
        data->CoinItemId = 11;
        data->CoinNum = 1200;
        const auto window = UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp);
        window->Show(data);
        const std::string shown = Format("{0} left, {1} in stock", c.goodsNum, c.goodsTotalNum);
        EXPECT_EQ(window->CanBuyNum->Text(), c.left) << shown;
        // The text is checked even where the line is hidden: a stock of 0 still writes "0". From
        // the last case, 12000 is shortened to "12K".
        EXPECT_EQ(window->InStockNum->Text(), c.stock) << shown;
        EXPECT_EQ(window->InStockNum->node()->Parent()->ActiveSelf(), c.stockShown) << shown;
        EXPECT_EQ(window->Slider->Max(), c.max) << shown;
        // Five left is the case whose slider reaches past the two that can be paid for, so it can
        // show both sides of the money limit.
        if (c.goodsNum == 5) {
            for (const auto& [count, taken] :
                 List<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {3, false}}) {
                window->Slider->Num.SetValue(count);
                // The button takes touches for 1 and for 2, where the cost is exactly the 2400
                // held, but not for 0 or for 3, which costs 3600.
                EXPECT_EQ(window->ButtonEffect->graphic->raycastTarget, taken) << count;
                // The colour speaks of the money alone: at 0 there is nothing to pay, so the text
                // is not red although the button is off.
                EXPECT_EQ(window->CoinNeedText->color() != ColorUtils::RED, count < 3) << count;
            }
        }
        // Closed before the next case, so that each one starts from a freshly opened window.
        window->FinishWindow();
        Settle();
    }
}

}  // namespace
}  // namespace r47
