// The smaller item windows, played by taps against the sandbox.
#include "core/formula/void_lisp.h"
#include "engine/canvas/label.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/items/windows/item_by_and_use_window.h"
#include "game/items/windows/item_detail_window.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "game/items/windows/reward_view.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using sandbox::IdOf;

// Config ids of the sandbox's goods. The counts, prices and ways expected below belong to these
// items there, so changing an id or the sandbox's goods changes the numbers in the tests.
constexpr int CopperPouch = 2012;
constexpr int GrainSack = 2013;
constexpr int CityMove = 3001;

ItemManager& Items() { return Manager<ItemManager>(); }
// Reads the count anew on each call, so a test keeps the value from before a purchase and compares
// by difference instead of relying on a starting stock.
int Held(int itemId) { return Items().GetItemNumByConfigId(itemId); }

struct ItemWindows : GameTest {
    // googletest builds a new fixture for each test, so both managers are entered before the body
    // runs. Items() and Held() need ItemManager entered first.
    ItemWindows() { Enter<PlayerManager, ItemManager>(); }
};

TEST_F(ItemWindows, TheRewardPanelHandsBackItsListOnlyOnReceiving) {
    // Each call of the callback adds one list, so the last comparison checks the items and also
    // that there was exactly one call.
    List<List<IntPair>> received;
    const Action<List<IntPair>> recieve =
        Unowned([&](List<IntPair> items) { received.Add(items); });
    // The third argument lets Receive be pressed and the fourth hides it; the next test turns each
    // of them round.
    UIUtils::OpenRewardView({{GrainSack, 5}, {CityMove, 1}}, recieve, true, false);
    Pilot::Expect("RewardView/\"x5\"");
    Pilot::Expect("RewardView/\"Rewards\"");
    Pilot::Tap("RewardView/closeBtn");
    Pilot::ExpectGone("RewardView");
    // Leaving by the close button must not count as receiving, though the callback was given.
    EXPECT_TRUE(received.IsEmpty());

    // A title passed in takes the place of the default "Rewards" seen above.
    UIUtils::OpenRewardView({{GrainSack, 5}}, recieve, true, false, "Quest reward");
    Pilot::Expect("RewardView/\"Quest reward\"");
    Pilot::Tap("RewardView/\"Receive\"");
    Pilot::ExpectGone("RewardView");
    EXPECT_EQ(received, (List<List<IntPair>>{{{GrainSack, 5}}}));
}

TEST_F(ItemWindows, AGreyedOrHiddenReceiveButtonDoesNothing) {
    const auto panel = UIUtils::OpenRewardView({{GrainSack, 5}}, nullptr, false, false);
    Pilot::Tap("RewardView/\"Receive\"");
    Pilot::Expect("RewardView");
    // Here the third argument would allow the button, so its absence comes from the fourth alone.
    UIUtils::OpenRewardView({{GrainSack, 5}}, nullptr, true, true);
    Pilot::ExpectGone("RewardView/recieveBtn");
}

TEST_F(ItemWindows, TheDetailListsItsWaysAndBuysForGold) {
    UIUtils::OpenItemDetailWindow(GrainSack, false);
    // The sack has one way and that way has no jump, so its text shows without a PathButton.
    // CityMove below has no way at all and shows the Empty node instead.
    Pilot::Expect("ItemDetailWindow/\"Gathered on the world map.\"");
    Pilot::ExpectGone("ItemDetailWindow/PathButton");
    UIUtils::OpenItemDetailWindow(CityMove, false);
    Pilot::Expect("ItemDetailWindow/Empty");

    // Both counts are taken before the window opens, because the purchase is checked as a change:
    // 10 pouches more and 200 gold less, which is 20 gold apiece.
    const int held = Held(CopperPouch);
    const int gold = Held(IdOf(wire::ItemResType::Gold));
    UIUtils::OpenItemDetailWindow(CopperPouch, true);
    Pilot::Expect("ItemDetailWindow/\"200\"");
    Pilot::Tap("ItemDetailWindow/goldObj[1]/\"Buy\"");
    Pilot::ExpectGone("ItemDetailWindow");
    EXPECT_EQ(Held(CopperPouch), held + 10);
    EXPECT_EQ(Held(IdOf(wire::ItemResType::Gold)), gold - 200);
}

// What the city's buildings make is also gathered on the world map; neither way has a jump.
TEST_F(ItemWindows, TheCitysResourcesNameTheBuildingThatMakesThemAndTheWorldMap) {
    const struct {
        wire::ItemResType resource;
        const char* building;
    } cases[] = {
        {wire::ItemResType::Copper, "Struck by the mint in your city."},
        {wire::ItemResType::Food, "Grown by the farms in your city."},
        {wire::ItemResType::Wood, "Felled by the lumber camps in your city."},
        {wire::ItemResType::Stone, "Cut by the quarries in your city."},
        {wire::ItemResType::Iron, "Dug by the iron mines in your city."},
    };
    for (const auto& [resource, building] : cases) {
        UIUtils::OpenItemDetailWindow(IdOf(resource), false);
        Pilot::Expect(Format("ItemDetailWindow/\"{0}\"", building));
        Pilot::Expect("ItemDetailWindow/\"Gathered on the world map.\"");
        // Empty stands for an item without ways, so it must be gone as soon as one way is listed.
        Pilot::ExpectGone("ItemDetailWindow/Empty");
        Pilot::ExpectGone("ItemDetailWindow/PathButton");
        // The window must be closed before the next case. The world map line is the same for all
        // five resources, so a window left open could satisfy the next round's check.
        UIManager::Instance().FinishWindow<ItemDetailWindow>();
        Pilot::ExpectGone("ItemDetailWindow");
    }
}

// Each refill takes the rows in their order on screen: the ways stay above the gold rows, and a
// row keeps its kind.
TEST_F(ItemWindows, ARefilledDetailKeepsItsRowsInOrder) {
    // Writes the visible rows as letters in child order, 'w' for a way and 'g' for a gold row, so
    // that one string shows both order and kind.
    const auto kinds = [] {
        const Handle<ItemDetailWindow> window =
            UIManager::Instance().FindWindow<ItemDetailWindow>();
        std::string order;
        // The rows are siblings of Mod, so the walk goes over its parent's children. Children
        // without the row component and inactive rows are passed over.
        for (const Ref<Node>& child : window->Mod->node()->Parent()->Children()) {
            const Handle<ItemDetailVIewItem> row = child->GetComponent<ItemDetailVIewItem>();
            if (row && child->ActiveSelf()) {
                order += row->goldObj->ActiveSelf() ? 'g' : 'w';
            }
        }
        return order;
    };
    // A first opening alone would not show a disorder that comes from filling the rows again, so
    // the same item is opened three times. The sack gives one way and two gold rows, hence "wgg".
    for (int round = 0; round < 3; ++round) {
        UIUtils::OpenItemDetailWindow(GrainSack, true);
        Pilot::Expect("ItemDetailWindow/\"Gathered on the world map.\"");
        EXPECT_EQ(kinds(), "wgg") << "round " << round;
        UIManager::Instance().FinishWindow<ItemDetailWindow>();
        Pilot::ExpectGone("ItemDetailWindow");
    }
}

TEST_F(ItemWindows, TheUseDialogStaysWithinTheBatchAndTheCount) {
    const auto dialog = UIManager::Instance().OpenWindow<ItemUseDialogWindow>(PopUp);
    // -1 is no count that the slider can give, so a callback that never ran cannot be taken for a
    // choice.
    int used = -1;
    dialog->Show(Items().GetItemBaseByModelID(GrainSack), Unowned([&](int count) { used = count; }),
                 nullptr, 50, false);
    // The batch is 50 but only 3 sacks are held, so the smaller number is both the slider's
    // maximum and its starting value.
    EXPECT_EQ(dialog->InputSlider->Max(), 3);
    EXPECT_EQ(dialog->InputSlider->Num.Value(), 3);
    // Three taps take the slider from 3 down to 0. Using none brings the hint and leaves the
    // dialog open, so the two taps to the right can then raise it to 2.
    for (int tap = 0; tap < 3; ++tap) {
        Pilot::Tap("ItemUseDialogWindow/LeftButton");
    }
    Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
    Pilot::Expect("~\"Choose how many first.\"");
    Pilot::Tap("ItemUseDialogWindow/RightButton");
    Pilot::Tap("ItemUseDialogWindow/RightButton");
    Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
    Pilot::ExpectGone("ItemUseDialogWindow");
    EXPECT_EQ(used, 2);
    // The dialog hands the chosen count to the callback and spends nothing itself. This callback
    // just notes the number, so all 3 sacks remain.
    EXPECT_EQ(Held(GrainSack), 3);
}

TEST_F(ItemWindows, ThePurposeListPutsTheBestFirstAndBuysWhatIsLacking) {
    List<int> ids = {2101, 2102, 3004};
    UIManager::Instance().OpenWindow<ItemByAndUseWindow>(PopUp)->Show(ids);
    // Show reorders the caller's own list, which is how the test reads the order of the rows.
    EXPECT_EQ(ids, (List<int>{2102, 3004, 2101}));
    Pilot::Expect("ItemByAndUseWindow/\"Use items\"");
    const int orders = Held(3004);
    Pilot::Tap("ItemByAndUseWindow/NotHaveItem/\"Buy\"");
    // The purchase is not awaited by the tap, so wait for the count to rise. The bought item's row
    // must then have changed from NotHaveItem to HaveItem.
    Pilot::WaitUntil([&] { return Held(3004) == orders + 1; }, "the forced march");
    Pilot::Expect("ItemByAndUseWindow/mod[1]/HaveItem");
}

TEST_F(ItemWindows, TheCostQuestionOffersGoldForWhatIsLacking) {
    const auto hint = UIManager::Instance().OpenWindow<UseItemHint>(PopUp);
    bool confirmed = false;
    // The cost is written as id:count. Init may be called again on the open window, and each call
    // below replaces the question, cost and callback of the one before.
    hint->Init("Move?", "3001:1", Unowned([&] { confirmed = true; }));
    Pilot::Expect("UseItemHint/\"1/1\"");
    // One is held and three are asked for, so a gold price appears. The empty cost after it hides
    // the whole layout.
    hint->Init("Move?", "3001:3", nullptr);
    Pilot::Expect("UseItemHint/\"1500\"");
    hint->Init("Move?", "", nullptr);
    Pilot::ExpectGone("UseItemHint/layout");
    // The two calls before passed no callback, so one is given again for "Yes" to have something
    // to call.
    hint->Init("Move?", "3001:1", Unowned([&] { confirmed = true; }));
    Pilot::Tap("UseItemHint/\"Yes\"");
    EXPECT_TRUE(confirmed);
    Pilot::ExpectGone("UseItemHint");
}

TEST_F(ItemWindows, AGotoBlockListsItsWaysAsWritten) {
    // An attribute such as itemName="#name" ties a field of the component to the node of that
    // name, so the two must agree. The markup has a single row, and Show must provide a second for
    // the second way.
    const Handle<ItemGotoView> block = Build(R"(
        <Column class="ItemGotoView" itemName="#name" _gotoMod="#row" size="400 300">
          <Label name="name"/>
          <Node name="row" class="ItemDetailVIewItem" Des="#des" PathButton="#go" normaObj="#look"
                goldObj="#gold" goldObjTxt="#goldTxt" goldNumTxt="#goldNum" height="40">
            <Row name="look" anchor="fill"><Label name="des"/><Button name="go"/></Row>
            <Row name="gold" anchor="fill"><Label name="goldTxt"/><Label name="goldNum"/></Row>
          </Node>
        </Column>)")
                                           ->GetComponent<ItemGotoView>();
    // The tree is an item id followed by its ways, each a text and a jump, with _ for no jump.
    // Both texts are shown but only the first way keeps its "go" button, hence the count of 1.
    block->Show(New<VoidLisp>()->GetTree(
        R"((2013 ("In the market" "3,openBackPackByType,1") ("From quests" _)))"));
    Pilot::Expect("\"In the market\"");
    Pilot::Expect("\"From quests\"");
    EXPECT_EQ(Select("go").Count(), 1);
    EXPECT_THAT(block->itemName->Text(), testing::HasSubstr("Grain sack"));
}

}  // namespace
}  // namespace r47
