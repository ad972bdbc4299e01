/*
 * Drives a ScrollView with simulated pointer and wheel input and checks where its content comes to
 * rest. The fixture hangs a tall content panel from the top of a shorter view; a test then drags,
 * wheels or sets a position and reads the offset back through Scrolled. Steps within a test start
 * from the offset the step before them left, so their order matters.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/widgets/button.h"
#include "engine/widgets/linear_layout.h"
#include "engine/widgets/scrollbar.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

class ScrollViewTest : public Stage {
protected:
    // Panel places from the lower left, so the content is anchored and pivoted anew at the top
    // left; its anchored y is then the distance scrolled down.
    static Handle<ScrollView> Make(const Handle<Node>& parent, Rect rect, Vector2 contentSize) {
        const auto view = Panel(parent, rect)->AddComponent<ScrollView>();
        view->content = Panel(view->node(), {0, 0, contentSize.x, contentSize.y});
        view->content->SetAnchors({0, 1}, {0, 1});
        view->content->SetPivot({0, 1});
        view->content->SetAnchoredPosition({0, 0});
        return view;
    }

    float Scrolled() const { return view->content->AnchoredPosition().y; }

    // 2400 of content in a view of 400 leaves 2000 to scroll, from 0 at the top to 2000 at the
    // foot.
    Handle<ScrollView> view = Make(root, {0, 0, 200, 400}, {200, 2400});
};

TEST_F(ScrollViewTest, IsDraggedFlungAndStoppedWithoutClicking) {
    const auto clicks = CountOf(view->content->AddComponent<Button>()->onClick);
    Drag({50, 100}, {50, 300});
    Frames(30);
    EXPECT_NEAR(Scrolled(), 200, 0.1);
    // The position counts down from 1 at the top: 1 - 200 / 2000 = 0.9.
    EXPECT_NEAR(view->NormalizedPosition().y, 0.9, 1e-4);

    Pull({50, 100}, {50, 300});
    Release({50, 300});
    Frames(10);
    // The pull alone reaches 400; what lies beyond is the fling.
    EXPECT_GT(Scrolled(), 500);
    EXPECT_EQ(*clicks, 0);
    Press({50, 100});
    EXPECT_TRUE(view->IsAtRest());
}

TEST_F(ScrollViewTest, TheEndsGiveHoldOrDoNotExist) {
    // Movement, the bounds just after letting go, and the resting place. Unrestricted comes last
    // because it stays at -200, while the other rows leave the content at 0 for the next.
    const std::tuple<ScrollMovement, float, float, float> cases[] = {
        {ScrollMovement::Elastic, -150, -50, 0},
        {ScrollMovement::Clamped, -0.1, 0.1, 0},
        {ScrollMovement::Unrestricted, -200.1, -199.9, -200},
    };
    for (const auto& [movement, least, most, rest] : cases) {
        view->movement = movement;
        Drag({50, 300}, {50, 100});
        EXPECT_THAT(Scrolled(), testing::AllOf(testing::Ge(least), testing::Le(most)));
        Frames(90);
        EXPECT_NEAR(Scrolled(), rest, 0.02);
        EXPECT_TRUE(view->IsAtRest());
    }
}

TEST_F(ScrollViewTest, ADragAcrossAnInnerViewScrollsTheOuter) {
    // The strip covers the top 400 of the content, so both drags begin on it; the mainly sideways
    // one moves the strip, the mainly upright one the outer view.
    const auto strip = Make(view->content, {0, 2000, 200, 400}, {900, 400});
    strip->horizontal = true;
    strip->vertical = false;
    Drag({150, 100}, {40, 110});
    Drag({50, 100}, {60, 300});
    EXPECT_NEAR(strip->content->AnchoredPosition().x, -110, 0.1);
    EXPECT_NEAR(Scrolled(), 200, 0.1);
}

TEST_F(ScrollViewTest, TheWheelAndTheBarMoveIt) {
    const auto bar = Panel(root, {200, 0, 20, 600})->AddComponent<Scrollbar>();
    bar->direction = TrackDirection::BottomToTop;
    bar->handle = Panel(bar->node(), {0, 0, 20, 0});
    view->SetEnabled(false);
    view->verticalBar = bar;
    view->SetEnabled(true);
    Move({50, 50});
    const auto positions = Record(view->onValueChanged);
    RawInput::Wheel(-100);
    Frames();
    EXPECT_EQ(Input::TouchCount(), 0);
    Frames(3);
    EXPECT_EQ(positions->Count(), 1);
    EXPECT_EQ(Scrolled(), 2000);
    // The handle takes the visible share of the track: 600 * 400 / 2400 = 100.
    EXPECT_NEAR(bar->handle->Size().y, 100, 0.01);

    Drag({210, 20}, {210, 270});
    // 250 of the 500 the handle can travel is half the track, so half of 2000.
    EXPECT_NEAR(Scrolled(), 1000, 0.1);
    view->content->SetHeight(100);
    Frames(90);
    EXPECT_NEAR(Scrolled(), 0, 0.02);
    EXPECT_FALSE(bar->node()->ActiveSelf());
}

// A column of no rows in a box whose viewport is inset past its height, as a scroll that fits its
// content is when it has none: nothing is hidden, and the bar stays away.
TEST_F(ScrollViewTest, AViewInsetPastNothingHidesNothing) {
    const auto bar = Panel(root, {200, 0, 20, 600})->AddComponent<Scrollbar>();
    bar->direction = TrackDirection::BottomToTop;
    bar->handle = Panel(bar->node(), {0, 0, 20, 0});
    view->SetEnabled(false);
    view->viewport = Panel(view->node(), {0, 0, 200, -4});
    view->content->SetHeight(0);
    view->verticalBar = bar;
    view->SetEnabled(true);
    for (int frame = 0; frame < 3; ++frame) {
        Frames();
        EXPECT_FALSE(bar->node()->ActiveSelf()) << frame;
    }
    EXPECT_EQ(view->NormalizedPosition().y, 1);
}

TEST_F(ScrollViewTest, APositionCountsWithRowsThatWereJustAdded) {
    view->content->SetHeight(0);
    view->content->AddComponent<VerticalLayout>();
    for (int i = 0; i < 10; ++i) {
        Panel(view->content, {0, 0, 0, 100});
    }
    view->SetVerticalPosition(0);
    // No frame runs after the rows are added, so the call itself must lay them out: 10 * 100 - 400
    // = 600.
    EXPECT_EQ(Scrolled(), 600);

    // Rows that came while their column was hidden count as soon as it shows.
    const auto column = Panel(view->content, {0, 0, 0, 0});
    column->AddComponent<VerticalLayout>();
    column->SetActive(false);
    Frames();
    const auto first = Panel(column, {0, 0, 0, 100});
    const auto second = Panel(column, {0, 0, 0, 100});
    column->SetActive(true);
    view->SetVerticalPosition(0);
    EXPECT_EQ(Scrolled(), 800);
    EXPECT_EQ(first->AnchoredPosition().y - second->AnchoredPosition().y, 100);
}

}  // namespace
}  // namespace r47
