/*
 * Feeds hand-made pointer events to the gesture components and counts what their callbacks report.
 * The handlers are called directly, in the order a real press would bring them, and Pilot::Wait or
 * Pilot::Step lets time pass between them, since several gestures differ only in how long a press
 * or a pause lasts. The callbacks write to locals captured by reference.
 */
#include "ui/widgets/gestures.h"

#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

struct Gestures : StageTest {
    template <class T>
    Handle<T> Make() {
        return Build("<Graphic size=\"200 200\"/>")->AddComponent<T>();
    }
};

PointerEvent At(float x, float y, Vector2 delta = {0, 0}) {
    return {.position = {x, y}, .delta = delta};
}

TEST_F(Gestures, TheBackgroundReportsTapsDragsAndThrows) {
    const auto background = Make<BackgroundDrag>();
    int begun = 0;
    int clicks = 0;
    List<Vector3> steps;
    List<Vector3> throws;
    background->dragBegin.Add(Unowned([&] { ++begun; }));
    background->click.Add(Unowned([&] { ++clicks; }));
    background->dragDelta.Add(Unowned([&](Vector3 step) { steps.Add(step); }));
    background->dragEndDelta.Add(Unowned([&](Vector3 step) { throws.Add(step); }));

    // The limit for a tap lies between these two: a pointer that moved 3 still clicks, one that
    // moved 4 does not.
    for (const auto& [moved, clicked] : List<std::pair<float, int>>{{3, 1}, {4, 0}}) {
        clicks = 0;
        background->OnPointerDown(At(100, 100));
        background->OnPointerClick(At(100 + moved, 100));
        EXPECT_EQ(clicks, clicked) << moved;
    }
    // One for each of the two presses above, though OnDrag has not been called yet.
    EXPECT_EQ(begun, 2);

    for (const float step : {10, 20, 30}) {
        background->OnDrag(At(0, 0, {step, 0}));
    }
    background->OnEndDrag(At(0, 0));
    // A drag's delta is reported at a hundredth, 10 as 0.1. The throw at the end is the mean of
    // the three steps, (0.1 + 0.2 + 0.3) / 3 = 0.2.
    EXPECT_EQ(steps, (List<Vector3>{{0.1F, 0, 0}, {0.2F, 0, 0}, {0.3F, 0, 0}}));
    EXPECT_EQ(throws, (List<Vector3>{{0.2F, 0, 0}}));

    background->OnDrag(At(0, 0, {40, 0}));
    // The pointer rests for six steps before it lets go, so the drag of 40 no longer counts and
    // the throw is zero.
    Pilot::Step(6);
    background->OnEndDrag(At(0, 0));
    EXPECT_EQ(throws.Last(), Vector3(0));
}

TEST_F(Gestures, APressIsAClickOrALongPress) {
    const auto trigger = Make<PressTrigger>();
    List<std::string> heard;
    trigger->onClick = Unowned([&] { heard.Add("click"); });
    trigger->onLongPress = Unowned([&](bool on) { heard.Add(on ? "long" : "end"); });

    trigger->OnPointerDown(At(0, 0));
    Pilot::Wait(0.1F);
    trigger->OnPointerUp(At(0, 0));
    trigger->OnPointerClick(At(0, 0));
    EXPECT_EQ(heard, List<std::string>{"click"});

    trigger->OnPointerDown(At(0, 0));
    Pilot::Wait(0.3F);
    trigger->OnPointerUp(At(0, 0));
    trigger->OnPointerClick(At(0, 0));
    trigger->OnPointerDown(At(0, 0));
    Pilot::Wait(0.3F);
    // Leaving the node ends a long press as a release does. The click after the first long press
    // was not reported either.
    trigger->OnPointerExit(At(0, 0));
    EXPECT_EQ(heard, (List<std::string>{"click", "long", "end", "long", "end"}));
}

TEST_F(Gestures, TwoQuickClicksAreADoubleClick) {
    const auto trigger = Make<DoubleClickEventTrigger>();
    int doubles = 0;
    trigger->onDoubleClick.Add(Unowned([&] { ++doubles; }));
    trigger->OnPointerClick(At(0, 0));
    Pilot::Wait(0.2F);
    trigger->OnPointerClick(At(0, 0));
    EXPECT_EQ(doubles, 0);
    // The pause of 0.2 s was too long to make a pair; this one is short enough, and the third
    // click pairs with the second.
    Pilot::Wait(0.05F);
    trigger->OnPointerClick(At(0, 0));
    EXPECT_EQ(doubles, 1);

    const auto longPress = trigger->node()->AddComponent<LongPressEventTrigger>();
    longPress->OnPointerDown(At(0, 0));
    Pilot::Wait(0.3F);
    trigger->OnPointerClick(At(0, 0));
    EXPECT_EQ(doubles, 1);
}

TEST_F(Gestures, AHeldButtonRepeatsEverFaster) {
    const Handle<Node> node = Build("<Button size=\"100 60\"/>");
    const auto repeater = node->AddComponent<UGUIButtonPressed>();
    List<double> clicks;
    const double start = Time::Now();
    node->GetComponent<Button>()->onClick.Add(Unowned([&] { clicks.Add(Time::Now() - start); }));
    repeater->OnPointerDown(At(0, 0));
    Pilot::Wait(1);
    repeater->OnPointerUp(At(0, 0));
    ASSERT_GE(clicks.Count(), 3);
    // Times run from just before the press: the first click comes after 0.3 s, the next 0.28 s
    // later, the third 0.25 s after that, so the gaps shrink.
    EXPECT_NEAR(clicks[0], 0.3, 0.05);
    EXPECT_NEAR(clicks[1], 0.58, 0.05);
    EXPECT_NEAR(clicks[2], 0.83, 0.06);
    const int held = clicks.Count();
    Pilot::Wait(1);
    EXPECT_EQ(clicks.Count(), held);
}

TEST_F(Gestures, AClickThatDragsIsNoClick) {
    const auto panel = Make<ClickNoDragPanel>();
    int clicks = 0;
    panel->onClick = Unowned([&] { ++clicks; });
    panel->OnPointerDown(At(10, 10));
    panel->OnPointerUp(At(11, 10));
    panel->OnPointerDown(At(10, 10));
    panel->OnPointerUp(At(30, 10));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace r47
