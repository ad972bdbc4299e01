/*
 * Drives a resource counter through its animated changes and checks where it comes to rest. The
 * fixture builds the view from markup and sets it to 100, then the tests call Show and either wait
 * the animation out or follow it frame by frame. Block holds the shown number still, and
 * RemoveBlockAndShow then plays the whole difference at once.
 */
#include "game/common/city/my_city_res_view.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Counter : GameTest {
    Counter() {
        Enter<PlayerManager, ItemManager>();
        view = Build(R"(<MyCityResView resId="13" events="false"/>)")
                   ->GetComponentInChildren<MyCityResView>();
        Pilot::Step();
        view->SetItemNum(100);
    }

    std::string Shown() const { return view->NumText->Text(); }

    Handle<MyCityResView> view;
};

TEST_F(Counter, AChangeThatGoesBackDuringTheAnimationEndsWhereItWent) {
    // Both calls come without a frame between them, so the target returns to the starting 100
    // while the animation still has to finish.
    for (const int amount : {150, 100}) {
        view->Show(amount, true);
    }
    EXPECT_TRUE(view->IsShowing());
    EXPECT_EQ(view->Target(), 100);
    Pilot::Wait(1.5F);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(view->Num(), 100);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(Counter, AFrozenCounterShowsTheLastAmountWhenReleased) {
    // Releasing a counter that was not frozen must not start an animation.
    view->RemoveBlockAndShow();
    EXPECT_FALSE(view->IsShowing());
    view->Block();
    for (const int amount : {100, 150, 180}) {
        view->Show(amount, true);
    }
    EXPECT_EQ(view->Num(), 100);
    view->RemoveBlockAndShow();
    // One change is shown for the whole freeze, 180 - 100 = 80, not one for each amount.
    EXPECT_EQ(view->AddNumText->Text(), "<color=#7CD06A>+80</color>");
    Pilot::Wait(1.5F);
    EXPECT_EQ(view->Num(), 180);

    // Nothing was shown during this freeze, so the earlier 180 must not be played again.
    view->Block();
    view->RemoveBlockAndShow();
    EXPECT_FALSE(view->IsShowing());
    view->UpdateRes(false);
    EXPECT_EQ(view->Num(), Manager<ItemManager>().GetItemNumByConfigId(13));
}

// The counter's add button offers the items that supply its resource.
TEST_F(Counter, TheAddButtonOffersTheItemsThatSupplyTheResource) {
    view->OnAddButtonClicked();
    Pilot::Expect("ItemByAndUseWindow/\"Get more\"");
}

// The change rises from a counter of the city's top bar and stays whole on the screen, however
// the screen is shaped.
TEST_F(Counter, TheRisingChangeOfATopBarsCounterStaysOnTheScreen) {
    const Handle<MyCityResView> top =
        Build(R"(<Row layer="UI" anchor="top fill-x" height="64" align="Center">
                   <MyCityResView resId="13" events="false"/>
                 </Row>)")
            ->GetComponentInChildren<MyCityResView>();
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        Pilot::Step(2);
        // Each shape starts from 100 again, whatever the last round ended on.
        top->SetItemNum(100);
        top->Show(top->Num() + 250, true);
        // If no animation ran, the loop below would be skipped and highest would stay 0.
        ASSERT_TRUE(top->IsShowing());
        float highest = 0;
        while (top->IsShowing()) {
            const Rect change = Canvases::ScreenRect(top->AddNumText->node());
            highest = std::max(highest, change.y + change.height);
            Pilot::Step();
        }
        // Shows that the text did rise, so the upper limit is not met merely by standing still.
        EXPECT_GT(highest, Canvases::ScreenRect(top->node()).Center().y) << size.x;
        EXPECT_LE(highest, static_cast<float>(size.y)) << size.x << "x" << size.y;
    }
}

TEST_F(Counter, LargeAmountsAreShortAndCoinsAreWhole) {
    view->SetItemNum(1'234'567);
    EXPECT_EQ(Shown(), "1.2M");
    view->SetItemNum(999'999);
    // The digits are cut off, not rounded, which would give 1000.0K.
    EXPECT_EQ(Shown(), "999.9K");
    view->Init(10)->SetItemNum(999'999);
    EXPECT_EQ(Shown(), "999999");
}

}  // namespace
}  // namespace r47
