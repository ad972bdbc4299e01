// The spring window's packs, limited visits and visit reward, and the gift bags, against the
// sample account: seven visits made, one free visit left, and the gift bags of the day with the
// first bought out.
#include "config/table_lookups.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_visit_reward.h"
#include "game/spring/spring_active_manager.h"
#include "game/spring/spring_openers.h"
#include "game/spring/windows/giftbag_views.h"
#include "game/spring/windows/limited_views.h"
#include "game/spring/windows/spring_active_main_window.h"
#include "game/spring/windows/spring_gift_view.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Activity ids, which decide the view that the window shows: SpringGiftView for Packs,
// LimitedRollCardView for Visit and LimitedSearchView for VisitReward.
constexpr int Packs = 1904;
constexpr int Visit = 1901;
constexpr int VisitReward = 1902;

struct SpringViews : GameTest {
    SpringViews() {
        Enter<PlayerManager, ItemManager, ActivityManager, RmbShopManager, SpringActiveManager>();
    }

    // Whether the button takes taps.
    static bool Takes(const Handle<ButtonEffect>& button) { return button->graphic->raycastTarget; }

    // The first activity of the list is the one shown on return. The waiting at the end lets the
    // view receive its data and lay out its cells, which the tests read straight away.
    static Handle<SpringActiveMainWindow> Open(const List<int>& activities) {
        const Handle<SpringActiveMainWindow> window =
            UIManager::Instance().OpenWindow<SpringActiveMainWindow>();
        window->ShowUI(238001, activities, true);
        Settle();
        Pilot::Step(2);
        return window;
    }

    // Gives null when the window shows no view, so callers assert the handle before they use it.
    template <class View>
    static Handle<View> Shown(const Handle<SpringActiveMainWindow>& window) {
        const Handle<SpringViewBase> view = window->ShownView();
        return view ? view.As<View>() : nullptr;
    }

    // Counts just the cells that are active in the hierarchy, so a cell that the list keeps hidden
    // for reuse neither adds to the count nor shifts the indexes.
    template <class Cell>
    static List<Handle<Cell>> Cells(const Handle<RecyclingList>& list) {
        return list->node()->GetComponentsInChildren<Cell>().Where(
            [](const Handle<Cell>& cell) { return cell->node()->ActiveInHierarchy(); });
    }

    // Reaches the wanted amount by spending the difference of goods 10, the gold: with 8600 held,
    // SetGold(3000) spends 5600 and a following SetGold(2999) spends 1. The waiting lets the new
    // amount reach the client before the next tap.
    static void SetGold(int gold) {
        ASSERT_TRUE(sandbox::Spend(Session(), {{10, sandbox::Held(Session(), 10) - gold}}));
        Settle();
        Pilot::Step();
    }

    // Type 3 is also the type that the visit page sends in its request. With no luck entries there
    // is no guarantee to show.
    static Ref<wire::RollTypeInfo> Info(int freeTime, List<Ref<wire::RollLuckInfo>> luck = {}) {
        return Share(wire::RollTypeInfo{.type = 3, .freeTime = freeTime, .luck = std::move(luck)});
    }

    // A guarantee entry: time is the number of visits shown in the text, and type 3 marks the gold
    // general's.
    static Ref<wire::RollLuckInfo> Luck(int type, int time) {
        return Share(wire::RollLuckInfo{.time = time, .type = type});
    }

    // A pack of the day whose goods are these.
    // A pack of the day whose goods are these, with ids of its own from 90 and 790 on.
    static Ref<ClientShopTriggerInfo> DayPack(const std::string& goods, int bought = 0) {
        // Static, so the count runs on through all tests of the process and no id is added to the
        // tables twice: the first pack gets 90 and 790, the next 91 and 791.
        static int made = 0;
        const int id = 90 + made++;
        TabtoyLoader::Config().RmbShop.Add(Share(RmbShopDefine{
            .id = 700 + id, .region = 2, .channel = "Orv", .nameId = 238020, .goods = goods}));
        // The time row ties the pack to its goods through shopId and to the day's tab through
        // activity 1801.
        TabtoyLoader::Config().RmbShopTime.Add(
            Share(RmbShopTimeDefine{.id = id, .type = 1, .shopId = 700 + id, .activityId = 1801}));
        // The order matters: both rows are in the tables before they are baked, and the pack is
        // made last, when its id can be looked up.
        TabtoyLoaderExtension::Bake();
        return New<ClientShopTriggerInfo>(
            Share(wire::RMBShopInfo{.id = id, .buyNum = bought, .buyNumMax = 2}));
    }
};

TEST_F(SpringViews, TheFestivalsPacksShowTheirLimitsAndOldPricesAndGreyOnceBoughtOut) {
    // The part that is not a number is dropped, and the ids around it keep their order.
    EXPECT_EQ(SpringGiftPacks("101,abc,102"), (List<int>{101, 102}));
    const Handle<SpringActiveMainWindow> window = Open({Packs});
    const Handle<SpringGiftView> view = Shown<SpringGiftView>(window);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->currentList, (List<int>{701, 702, 703}));
    List<Handle<SpringGiftItem>> cells = Cells<SpringGiftItem>(view->listview);
    ASSERT_EQ(cells.Count(), 3);
    // 701 has no limit, 702 one purchase and 703 two.
    EXPECT_FALSE(cells[0]->obj_zhekou->ActiveSelf());
    EXPECT_EQ(cells[1]->text_zhekou->Text(), "Limit: 1 times");
    // The store has named no price here: none is shown, nor any crossed out.
    EXPECT_EQ(cells[0]->text_price->Text(), "");
    EXPECT_FALSE(cells[0]->text_oldprice->node()->ActiveSelf());
    // One item cell is in use for each of the goods in pack 703.
    EXPECT_EQ(cells[2]->pool->GetInUseList().Count(), 4);
    EXPECT_TRUE(Takes(cells[1]->btn_buy));

    // The shop hears of purchases: 702 is bought out, 703 once of twice, 701 as often as any.
    Push(wire::SC_GetRmbShopInfo{
        .goodsInfo = {Share(wire::GoodsLimitStruct{.id = 701, .buyNum = 9}),
                      Share(wire::GoodsLimitStruct{.id = 702, .buyNum = 1}),
                      Share(wire::GoodsLimitStruct{.id = 703, .buyNum = 1})}});
    Pilot::Step();
    // The cells are fetched again because the list may have rebuilt or reassigned them when the
    // purchases came in.
    cells = Cells<SpringGiftItem>(view->listview);
    // Nine purchases do not close 701, since a pack without a limit is never bought out; 702 has
    // reached 1 of 1 and 703 stands at 1 of 2.
    EXPECT_TRUE(Takes(cells[0]->btn_buy));
    EXPECT_FALSE(Takes(cells[1]->btn_buy));
    EXPECT_TRUE(Takes(cells[2]->btn_buy));
}

TEST_F(SpringViews, AVisitButtonShowsItsPriceOrItsFreeMarkAndTheGuarantee) {
    const Handle<LimitedRollCardView> page = Shown<LimitedRollCardView>(Open({Visit}));
    ASSERT_TRUE(page);
    // Both buttons get the same panel data, and the second argument is the number of visits that a
    // tap makes. The free visits count for the single button alone.
    page->lrcBtn_One.SetData(Info(3), 1);
    page->lrcBtn_Ten.SetData(Info(3), 10);
    EXPECT_TRUE(page->lrcBtn_One.text_free->ActiveSelf());
    EXPECT_EQ(page->lrcBtn_One.text_desc->Text(), "Free visits left today: 3");
    EXPECT_EQ(page->lrcBtn_One.consume(), 0);
    EXPECT_FALSE(page->lrcBtn_Ten.text_free->ActiveSelf());
    // Ten visits at 300 each. The three free visits take nothing off the price.
    EXPECT_EQ(page->lrcBtn_Ten.text_need->Text(), "3000");
    EXPECT_EQ(page->lrcBtn_Ten.text_desc->Text(), "");
    EXPECT_EQ(page->lrcBtn_One.text_label->Text(), "Invite once");
    EXPECT_EQ(page->lrcBtn_Ten.text_label->Text(), "Invite ten times");

    // The last guarantee of a gold general is shown; a paid visit after free ones is free no more.
    page->lrcBtn_Ten.SetData(Info(0, {Luck(3, 40), Luck(1, 5), Luck(3, 12)}), 10);
    EXPECT_THAT(page->lrcBtn_Ten.text_desc->Text(), testing::StartsWith("12 more visits"));
    // The same button is filled again, so each SetData has to undo what the one before it left:
    // the free text must go and the price must come back, and the other way round below.
    page->lrcBtn_One.SetData(Info(0), 1);
    EXPECT_EQ(page->lrcBtn_One.consume(), 300);
    EXPECT_EQ(page->lrcBtn_One.text_desc->Text(), "");
    page->lrcBtn_One.SetData(Info(1), 1);
    EXPECT_EQ(page->lrcBtn_One.consume(), 0) << "free again, nothing is asked for";
}

TEST_F(SpringViews, AFreeVisitGoesAtOnceAndAPaidOneWithinTheGoldAsksFirst) {
    const Handle<SpringActiveMainWindow> window = Open({Visit});
    const Handle<LimitedRollCardView> view = Shown<LimitedRollCardView>(window);
    ASSERT_TRUE(view && view->info);
    // The top counter shows the gold held, which the price checks further down compare with the
    // cost.
    EXPECT_EQ(window->ui.text_itemnum->Text(), "x8600");
    EXPECT_EQ(window->ui.img_item->ShownSprite()->name, "item_gold");

    // A second tap while the first visit is out sends nothing.
    view->OnClick_One();
    view->OnClick_One();
    Settle();
    // The sample account has one free visit, so the first tap sends without a question. The second
    // comes before the answer and must not spend gold on a visit nobody confirmed.
    ASSERT_EQ(Sent<wire::CS_RollCard>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_RollCard>()[0]->type, 3);
    // The rewards open some time after the answer, so the test waits for the window itself and not
    // for a fixed number of steps.
    Pilot::WaitUntil([] { return UIManager::Instance().FindWindow<HeroVisitReward>() != nullptr; },
                     "the rewards");
    UIManager::Instance().FindWindow<HeroVisitReward>()->FinishWindow();
    Pilot::Step(2);
    // The free visit is used up, so the single button now asks its full price.
    EXPECT_EQ(view->lrcBtn_One.consume(), 300);

    // With the gold at the very price the question comes; a cost above the gold is refused.
    SetGold(3000);
    view->OnClick_Ten();
    Pilot::Expect("MsgWindow/\"Spend 3000 gold?\"");
    Pilot::Tap("MsgWindow/\"Cancel\"");
    SetGold(2999);
    view->OnClick_Ten();
    Pilot::Expect("\"You lack the gold.\"");
    // Neither the cancelled question nor the refusal sent a request; the one counted is the free
    // visit from above.
    EXPECT_EQ(Sent<wire::CS_RollCard>().Count(), 1);
}

TEST_F(SpringViews, AVisitThatTheServerRefusesOpensNoRewards) {
    const Handle<SpringActiveMainWindow> window = Open({Visit});
    const Handle<LimitedRollCardView> view = Shown<LimitedRollCardView>(window);
    ASSERT_TRUE(view);
    // The answer is handed to the view directly, without a request, so that a result other than
    // success can be tried.
    view->ShowResult(Share(wire::SC_RollCard{.result = 1}));
    Pilot::Expect("\"The visit did not take place.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroVisitReward>());
    // The one free visit is still there, because a refused answer does not touch the view's info.
    EXPECT_EQ(view->info->freeTime, 1) << "the state stays";
}

TEST_F(SpringViews, TheVisitRewardFollowsThePanelAndItsButtonTheState) {
    const Handle<SpringActiveMainWindow> window = Open({Visit, VisitReward});
    // Visit comes first in the list and is shown on opening, so the reward's view has to be chosen
    // before Shown can find it.
    window->JumpToActive(VisitReward);
    Settle();
    Pilot::Step();
    const Handle<LimitedSearchView> view = Shown<LimitedSearchView>(window);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text_progress->Text(), "7/10");
    EXPECT_EQ(view->text_times->Text(), "Make 10 visits during the event to win:");
    EXPECT_EQ(view->pool->GetInUseList().Count(), 2);
    // State 1 alone opens the button. State 0 keeps the label but takes no taps, and 2 and the
    // unknown 5 both read as received.
    for (const auto& [state, label, open] :
         List<std::tuple<int, std::string, bool>>{{0, "Claim", false},
                                                  {1, "Claim", true},
                                                  {2, "Received", false},
                                                  {5, "Received", false}}) {
        // Each pushed panel redraws the view at once, so no step is needed before the checks.
        Push(wire::SC_SpringRollPanel{.time = 12, .state = state});
        EXPECT_EQ(view->text_label->Text(), label) << state;
        EXPECT_EQ(Takes(view->btn_award), open) << state;
    }
    // The progress is not cut off at the goal of ten.
    EXPECT_EQ(view->text_progress->Text(), "12/10");

    // The claim is refused: the visits are seven.
    Pilot::Await(view->OnClick_award());
    Pilot::Expect("\"The reward could not be claimed.\"");
    view->OnClick_jump();
    Pilot::Step();
    EXPECT_EQ(window->activeId, Visit);
}

TEST_F(SpringViews, ADayPackTakesItsGoldApartAndListsTheRestTwoToARow) {
    // The view is built by itself, without the spring window, since the cell needs nothing but the
    // pack given to it.
    const Handle<Item_DayView> cell =
        Build("<Giftbag_DayView/>")->GetComponent<Giftbag_DayView>()->item;
    // Goods are written as id:count pairs. Goods 10 goes to the text for gold received at once,
    // and the other three stay in the list.
    cell->SetData(DayPack("10:300,2001:5,2002:1,2003:2"));
    Pilot::Step();
    EXPECT_EQ(cell->text_getnow->Text(), "300");
    EXPECT_EQ(cell->currentList.Count(), 3);
    // Three goods at two to a row make two rows, so the second cell of the last row has nothing to
    // show and is hidden.
    EXPECT_EQ(cell->listView->Count(), 2);
    const List<Handle<LineItem_DayView>> rows = Cells<LineItem_DayView>(cell->listView);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0]->mItemList[1]->ItemConfigID, 2002);
    EXPECT_FALSE(rows[1]->mItemList[1]->node()->ActiveSelf());
    EXPECT_EQ(cell->text_times->Text(), "Bought: 0/2");
    EXPECT_TRUE(Takes(cell->btn_buy));

    // Goods without gold first; then goods that say nothing, which empty the list all the same,
    // and a pack bought out.
    cell->SetData(DayPack("2001:5,2002:1"));
    Pilot::Step();
    // The cell is reused, so a pack without gold has to reset the 300 left by the pack before it.
    EXPECT_EQ(cell->text_getnow->Text(), "0");
    EXPECT_EQ(cell->listView->Count(), 1);
    TestLog::ExpectError("商品配置不对 id:");
    // Two bought of the two allowed closes the button and puts the sold-out text where the price
    // stands. The list is already empty when SetData returns, so no step is needed.
    cell->SetData(DayPack("", 2));
    EXPECT_EQ(cell->listView->Count(), 0);
    EXPECT_FALSE(Takes(cell->btn_buy));
    EXPECT_EQ(cell->text_price->Text(), "Sold out");
}

TEST_F(SpringViews, WithoutPacksOfAKindTheGiftBagsHaveOnlyTheDaysTab) {
    // The opener picks the activities itself, and a kind without packs gets no tab. With the
    // sample packs the day's activity 1801 is the one left, and its view is shown.
    UIUtils::OpenSpringMainWindow_Gift();
    Pilot::Step(2);
    const Handle<SpringActiveMainWindow> window =
        UIManager::Instance().FindWindow<SpringActiveMainWindow>();
    ASSERT_EQ(window->tablist.Count(), 1);
    EXPECT_EQ(window->tablist[0]->activeId(), 1801);
    EXPECT_EQ(window->ui.text_title->Text(), "Gift Bags");
    EXPECT_TRUE(Shown<Giftbag_DayView>(window));
}

}  // namespace
}  // namespace r47
