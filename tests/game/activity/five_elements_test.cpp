/*
 * Checks the exchange of star stones for goods of the five elements, in the exchange window and in
 * two views of the elements. Entries made by the tests go to the window, which shares them with
 * its caller, so an exchange shows in the test's own list. The manager's update action then tells
 * the views, and the flat view answers it by asking the server for a fresh panel.
 */
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/activity/windows/rw_exchange_window.h"
#include "game/activity/windows/rw_view_type1.h"
#include "game/activity/windows/rw_view_type3.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

// The item that the goods are paid with; the number held decides the colour of a price.
constexpr int Stone = 49;

struct FiveElements : GameTest {
    FiveElements() { Enter<PlayerManager, ItemManager, RewardWeekManager>(); }

    // State 0 is locked, 1 can be exchanged and 2 has been exchanged.
    static Ref<wire::RewardFivePanel> Entry(int id, int num, int state) {
        return Share(wire::RewardFivePanel{.id = id, .num = num, .state = state});
    }

    Handle<RWExchangeWindow> Open(const List<Ref<wire::RewardFivePanel>>& list) {
        const auto window = UIManager::Instance().OpenWindow<RWExchangeWindow>(PopUp);
        window->ShowUI(list);
        Pilot::Wait(0.5F);
        return window;
    }

    List<Handle<RWExchangeItem>> Cells(const Handle<RWExchangeWindow>& window) {
        // Cells without data are dropped first, since the sort reads the data. Sorting by number
        // makes the indexes follow the goods, whatever their order in the hierarchy.
        List<Handle<RWExchangeItem>> cells =
            window->node()->GetComponentsInChildren<RWExchangeItem>().Where(
                [](const Handle<RWExchangeItem>& cell) { return cell->data != nullptr; });
        cells.SortBy([](const Handle<RWExchangeItem>& cell) { return cell->data->num; });
        return cells;
    }
};

TEST_F(FiveElements, ADragComesToRestOnTheNextPlaceItWasMovingTowards) {
    // Five places lie 72 degrees apart, so 100 is between place 1 at 72 and place 2 at 144: a
    // positive delta rests on 1, a negative one on 2, and none on the nearer, 1. An angle of -100
    // is 260, between 216 and 288, and moving up rests on place 3.
    for (const auto& [angle, delta, rest] : List<std::tuple<float, float, int>>{
             {100, 3, 1}, {100, -3, 2}, {100, 0, 1}, {350, -2, 1}, {-30, 0, 0}, {-100, 1, 3}}) {
        EXPECT_EQ(RW_ViewType3::RestOf(angle, delta, 5), rest) << angle << " " << delta;
    }
}

TEST_F(FiveElements, APriceIsRedWhenTheStonesFallShortAndGreyOutOfReach) {
    // The sample lord holds 60 star stones; the goods cost 10, 20 and 30.
    const Handle<RWExchangeWindow> window = Open({Entry(3, 1, 2), Entry(3, 2, 1), Entry(3, 3, 0)});
    const List<Handle<RWExchangeItem>> cells = Cells(window);
    ASSERT_EQ(cells.Count(), 3);
    EXPECT_TRUE(cells[0]->obj_slodout->ActiveSelf()) << "exchanged";
    // A good that is taken or locked has a grey price, however many stones are held; the 60 held
    // here would pay for each of them.
    EXPECT_EQ(cells[0]->text_costnum->color(), Color::FromBytes(170, 170, 170, 255));
    EXPECT_EQ(cells[1]->text_costnum->color(), Color::FromBytes(75, 46, 0, 255));
    EXPECT_FALSE(cells[2]->obj_slodout->ActiveSelf()) << "locked";
    EXPECT_EQ(cells[2]->text_costnum->color(), Color::FromBytes(170, 170, 170, 255));
    // Set only while no good of the element has been taken, when an exchange would open the next
    // element.
    EXPECT_FALSE(cells[1]->nextUnlock) << "a good of the element was taken";
    window->FinishWindow();
    // Stones can only be spent here, so the larger holding comes first: 40 are spent to reach 20,
    // then 1 more. Exactly the cost of 20 is enough, and 19 turns the price red.
    for (const auto& [held, color] : List<std::pair<int, Color>>{
             {20, Color::FromBytes(75, 46, 0, 255)}, {19, Color::FromBytes(255, 0, 0, 255)}}) {
        const int now = UIUtils::GetItemNumByConfigId(Stone);
        if (now > held) {
            ASSERT_TRUE(sandbox::Spend(Session(), {{Stone, now - held}}));
        }
        // Lets the new count reach the client before the window reads it.
        Settle();
        const Handle<RWExchangeWindow> again = Open({Entry(2, 2, 1)});
        EXPECT_EQ(Cells(again)[0]->text_costnum->color(), color) << held;
        again->FinishWindow();
    }
}

TEST_F(FiveElements, AFirstExchangeClosesTheWindowAndALaterOneMarksTheGoodInPlace) {
    // No entry is in state 2, which makes this the element's first exchange.
    const List<Ref<wire::RewardFivePanel>> first = {Entry(1, 1, 1), Entry(1, 2, 1)};
    Handle<RWExchangeWindow> window = Open(first);
    Cells(window)[0]->OnItemClick();
    Settle();
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy()) << "the next element opens";
    const List<Ref<wire::RewardFivePanel>> later = {Entry(1, 1, 2), Entry(1, 2, 1)};
    window = Open(later);
    int told = 0;
    Manager<RewardWeekManager>().action_UpdateType1.Add(&Manager<RewardWeekManager>(),
                                                        [&told] { ++told; });
    Cells(window)[1]->OnItemClick();
    Settle();
    ASSERT_TRUE(window && window->node()->ActiveInHierarchy());
    // The window marks the very entry it was given, so the list of its caller is up to date
    // without a new panel.
    EXPECT_EQ(later[1]->state, 2) << "the element's own entry";
    EXPECT_TRUE(Cells(window)[1]->obj_slodout->ActiveSelf());
    EXPECT_EQ(told, 1);
}

TEST_F(FiveElements, TheFlatViewJoinsTheOpenElementsAndRefreshesAfterAnExchange) {
    // The view is placed on the canvas without its window, and is therefore given its arguments by
    // hand.
    const Handle<Node> node =
        AC_UI::GetAssetFromUI<Node>("RW_ViewType1", UICanvasRoot::Instance()->StaticUI);
    const Handle<RW_ViewType1> view = node->GetComponent<RW_ViewType1>();
    view->Init(Any());
    Settle();
    // The sample opens the metal alone: nothing to join yet.
    EXPECT_EQ(view->lastOpenIn, 0);
    for (const Handle<Node>& join : view->obj_effs) {
        EXPECT_FALSE(join->ActiveSelf());
    }
    EXPECT_TRUE(view->items[0]->img_redpoint->node()->ActiveSelf());
    EXPECT_FALSE(view->items[1]->img_redpoint->node()->ActiveSelf()) << "locked";
    // Sent through the manager and not by a click, so the view learns of it only from the action
    // below.
    Pilot::Await(Manager<RewardWeekManager>().Send_CS_RewardWeekFiveReward(1, 1));
    // The second call comes before the first one's answer and must not ask again. The two requests
    // counted are the one from Init and one refresh.
    Manager<RewardWeekManager>().action_UpdateType1.Invoke();
    Manager<RewardWeekManager>().action_UpdateType1.Invoke();
    Settle();
    EXPECT_EQ(Sent<wire::CS_RewardFivePanel>().Count(), 2) << "one refresh at a time";
    // Effect i stands between elements i and i + 1, so with two open only the first shows.
    EXPECT_TRUE(view->obj_effs[0]->ActiveSelf()) << "the metal now joins the wood";
    EXPECT_FALSE(view->obj_effs[1]->ActiveSelf());
    Pilot::Wait(0.5F);
    EXPECT_EQ(view->lastOpenIn, 1);
}

}  // namespace
}  // namespace r47
