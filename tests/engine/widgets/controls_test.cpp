/*
 * Drives buttons, toggles and sliders with simulated pointer input on the shared stage and checks
 * both their look and the events they raise. Each test builds nested panels, attaches counters or
 * recorders to the events, and then mixes pointer actions with direct calls. The recorded lists
 * are compared as a whole, so a superfluous event fails a test just as a missing one does.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

using testing::ElementsAre;
using ControlsTest = Stage;

TEST_F(ControlsTest, AButtonShowsItsStateAndClicksOnlyWhenItMay) {
    const auto outer = Panel(root, {0, 0, 300, 300})->AddComponent<Button>();
    const auto button = Panel(outer->node(), {0, 0, 100, 100})->AddComponent<Button>();
    const auto face = Panel(button->node(), {0, 0, 50, 50})->GetComponent<Image>();
    const auto clicks = CountOf(button->onClick);
    const auto outerClicks = CountOf(outer->onClick);
    Press({10, 10});
    EXPECT_LT(face->Tint().r, 1);
    Move({200, 200});
    EXPECT_EQ(face->Tint().r, 1);
    // The pointer left the button and came back, and the click still counts: the place of the
    // release decides.
    Release({10, 10});
    EXPECT_EQ(face->Tint().r, 1);
    EXPECT_EQ(*clicks, 1);

    button->SetInteractable(false);
    EXPECT_TRUE(face->Grey());
    Tap({10, 10});
    button->SetInteractable(true);
    EXPECT_FALSE(face->Grey());
    root->AddComponent<CanvasGroup>()->interactable = false;
    Tap({10, 10});
    EXPECT_EQ(*clicks, 1);
    // The inner button keeps its taps from the outer one even while it is disabled itself or
    // through the canvas group.
    EXPECT_EQ(*outerClicks, 0);
}

TEST_F(ControlsTest, TogglesOfAGroupExcludeEachOther) {
    const auto group = Panel(root, {0, 0, 200, 100})->AddComponent<ToggleGroup>();
    const auto a = Panel(group->node(), {0, 0, 100, 100})->AddComponent<Toggle>();
    const auto b = Panel(group->node(), {100, 0, 100, 100})->AddComponent<Toggle>();
    a->SetCheckmark(Node::Create("mark", a->node()));
    const auto ofA = Record(a->onValueChanged);
    const auto ofB = Record(b->onValueChanged);
    a->SetOn(true);
    a->SetOn(true);
    EXPECT_TRUE(a->Checkmark()->ActiveSelf());
    Tap({150, 50});
    Tap({150, 50});
    EXPECT_THAT(*ofA, ElementsAre(true, false));
    // The second tap cannot switch b off, yet it reports true again, whereas the repeated
    // SetOn(true) on a reported nothing.
    EXPECT_THAT(*ofB, ElementsAre(true, true));
    EXPECT_FALSE(a->Checkmark()->ActiveSelf());

    // A copy is a group of its own, and can be switched before it is shown.
    const Ref<Node> copy = CloneDetached(group->node());
    copy->Child(0)->GetComponent<Toggle>()->SetOn(true);
    copy->SetParent(root);
    EXPECT_FALSE(copy->Child(1)->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(group->Current(), b);
    // The copy has the same place as the original and could take the taps that follow.
    DestroyImmediate(copy);

    a->SetGroup(nullptr);
    Tap({50, 50});
    EXPECT_TRUE(a->IsOn() && b->IsOn());
    group->allowSwitchOff = true;
    Tap({150, 50});
    EXPECT_FALSE(b->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndKeepsToItsRange) {
    const auto row = Panel(root, {0, 0, 400, 100})->AddComponent<Button>();
    const auto rowClicks = CountOf(row->onClick);
    const Handle<Node> node = Panel(row->node(), {100, 0, 200, 20});
    node->SetActive(false);
    const auto slider = node->AddComponent<Slider>();
    slider->fill = Panel(node, {});
    slider->handle = Panel(node, {-20, 0, 40, 20});
    slider->SetValue(5);
    slider->SetMaxValue(20);
    slider->SetWholeNumbers(true);
    node->SetActive(true);
    // The value given before the range still counts: 5 / 20 of the width of 200 is 50.
    EXPECT_EQ(slider->fill->Size().x, 50);

    const auto values = Record(slider->onValueChanged);
    // At value 5 the handle covers 130 to 170 on the screen, so this tap lands on it and changes
    // nothing. The next one hits the bare track: (252 - 100) / 200 * 20 = 15.2, rounded to 15.
    Tap({165, 10});
    Tap({252, 10});
    Press({255, 10});
    // The handle was gripped 5 right of its centre at 250, and that distance is kept: 230 gives
    // 13.
    Move({235, 10});
    Release({900, 300});
    slider->SetValue(99);
    // Lowering the maximum pulls the value from 20 down to 8 and reports it; raising it again
    // brings nothing back.
    slider->SetMaxValue(8);
    slider->SetMaxValue(20);
    slider->SetValueWithoutNotify(2);
    EXPECT_THAT(*values, ElementsAre(15, 13, 20, 8));
    EXPECT_EQ(slider->handle->Position().x, 120);
    EXPECT_EQ(*rowClicks, 0);
}

}  // namespace
}  // namespace r47
