/*
 * Checks sliders that turn a drag, a click or typed text into an allowed number. A test makes one
 * from markup, sets its range, then moves the handle or calls the widget's handlers. Number,
 * handle and text have to agree afterwards, and the changes that callbacks report are gathered in
 * lists. Ranges that hold a single number are tried too, as they leave the handle no span to move
 * over.
 */
#include "ui/widgets/sliders.h"

#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

struct Sliders : StageTest {
    // The search runs from the built root down, so one call finds a component on that node or
    // below it.
    template <class T>
    static Handle<T> Make(const std::string& xml) {
        return Build(xml)->GetComponentInChildren<T>(Search::All);
    }
};

struct Owner : Object, INumInputSliderAction {
    List<int> told;
    void OnDataChanged(int num) override { told.Add(num); }
};

TEST_F(Sliders, AChooserKeepsItsNumberInRange) {
    const auto chooser = Make<NumInputSlider>("<NumInputSlider/>");
    const auto owner = New<Owner>();
    List<int> raised;
    chooser->OnValueChange.Add(Unowned([&](int n) { raised.Add(n); }));
    // The arguments are least, most, owner, start and step. The start of 25 is above 20, so field,
    // slider, owner, event and DefaultValue all get 20, and owner and event hear it once.
    chooser->Set(0, 20, owner, 25, 5);
    EXPECT_EQ(chooser->Num.Value(), 20);
    EXPECT_EQ(chooser->NumInput->Text(), "20");
    EXPECT_EQ(chooser->SliderView->Value(), 20);
    EXPECT_EQ(owner->told, List<int>{20});
    EXPECT_EQ(raised, List<int>{20});
    EXPECT_EQ(chooser->DefaultValue, 20);
    // A range of one number, which moves the slider onto that number before it is set.
    const auto single = Make<NumInputSlider>("<NumInputSlider/>");
    single->Set(1, 1, owner, 1, 1);
    EXPECT_EQ(single->NumInput->Text(), "1");
    EXPECT_EQ(owner->told, (List<int>{20, 1}));

    // Typed text is rewritten as the plain number within the range: 007 loses its zeros, 30 falls
    // to 20 and -4 rises to 0.
    for (const auto& [typed, shown] : List<std::pair<std::string, std::string>>{
             {"007", "7"}, {"30", "20"}, {"", "0"}, {"-4", "0"}}) {
        chooser->NumInput->SetText(typed);
        EXPECT_EQ(chooser->NumInput->Text(), shown) << typed;
    }
    chooser->NumInput->SetText("12");
    // Text that is no number gives 20 and a message. It does not bring back the 12 typed before
    // it.
    chooser->NumInput->SetText("twelve");
    EXPECT_EQ(chooser->Num.Value(), 20);
    EXPECT_EQ(chooser->NumInput->Text(), "20");
    Pilot::Expect("\"Please enter a whole number.\"");

    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    for (const auto& [dragged, taken] : List<std::pair<float, int>>{{2.5F, 2}, {3.5F, 4}}) {
        chooser->OnSliderChange(dragged);
        EXPECT_EQ(chooser->Num.Value(), taken);
    }
    // The step of 5 is added to the present number, not to a multiple of 5, so 4 goes to 9. The
    // two steps down lead to 4 and then to -1, which is held at 0.
    chooser->OnRightButtonClick();
    EXPECT_EQ(chooser->Num.Value(), 9);
    chooser->OnLeftButtonClick();
    chooser->OnLeftButtonClick();
    EXPECT_EQ(chooser->Num.Value(), 0);
}

TEST_F(Sliders, ALimitedSliderStopsOnStepsAndNeverPassesItsMaximum) {
    const auto limited = Make<SliderWithLimit>("<Slider class=\"SliderWithLimit\"/>");
    List<int> reported;
    limited->OnCurrentValue = Unowned([&](int n) { reported.Add(n); });
    limited->SetSlider(0, 100, 10, 0);
    limited->slider->SetValue(0.34F);
    limited->slider->SetValue(0.32F);
    // SetSlider reports its own 0. The handle runs from 0 to 1, so 0.34 means 34 and the nearest
    // step is 30; 0.32 gives 30 again, which is not reported twice.
    EXPECT_EQ(reported, (List<int>{0, 30}));
    // The handle itself is put back onto the step and does not stay where it was dragged.
    EXPECT_NEAR(limited->slider->Value(), 0.3F, 1e-5F);

    // 95 is no multiple of 10: the top would give 100.
    limited->SetSlider(0, 95, 10, 0);
    limited->slider->SetValue(1);
    EXPECT_EQ(limited->currentNum, 95);

    // Least and most are equal, so the handle is held at 0 while the number stays 5.
    limited->SetSlider(5, 5, 1, 5);
    EXPECT_EQ(limited->slider->Value(), 0);
    limited->slider->SetValue(0.8F);
    EXPECT_EQ(limited->currentNum, 5);
    EXPECT_EQ(limited->slider->Value(), 0);
}

TEST_F(Sliders, AModuleSnapsToItsAllowedValues) {
    const auto module = Make<NewSliderModule>("<Slider class=\"NewSliderModule\" slider=\"#\"/>");
    module->SetSlider(1, 10, 4);
    // Steps of 4 from 1 give 1, 5 and 9. The maximum is added although no step lands on it.
    EXPECT_EQ(module->intarray, (List<int>{1, 5, 9, 10}));
    // 7 lies midway between 5 and 9, and the higher one is taken.
    module->slider->SetValue(7);
    module->OnSliderChange();
    EXPECT_EQ(module->currentNum, 9);
    module->OnAddClick();
    EXPECT_EQ(module->currentNum, 10);
    module->OnAddClick();
    EXPECT_EQ(module->currentNum, 10);
    // A step of 0 would never get from 3 to 6, so it counts as 1.
    module->SetSlider(3, 6, 0);
    EXPECT_EQ(module->intarray, (List<int>{3, 4, 5, 6}));

    const auto capped = Make<SliderModule>("<Slider class=\"SliderModule\" slider=\"#\"/>");
    // The third number is a cap within the range: the handle at 1 asks for 100 and is drawn back
    // to 30 / 100 = 0.3.
    capped->Set(0, 100, 30);
    capped->slider->SetValue(1);
    capped->OnValChange();
    EXPECT_NEAR(capped->slider->Value(), 0.3F, 1e-5F);
    EXPECT_EQ(capped->GetIntNum(), 30);
    // A range from 0 to 0 has no length, and a click to add must still leave both values at 0.
    capped->Set(0, 0, 0);
    capped->AddClick();
    EXPECT_EQ(capped->slider->Value(), 0);
    EXPECT_EQ(capped->GetIntNum(), 0);
}

TEST_F(Sliders, AProSliderTakesATypedNumberAndAnythingElseAsNothing) {
    const auto pro = Make<SliderPro>(R"(
        <Column class="SliderPro" slider="#bar"><Progress name="bar" height="20"/></Column>)");
    pro->Init(5, 0, 100);
    // Text that is not a number sets 0 and does not keep the 42 before it.
    for (const auto& [typed, value] :
         List<std::pair<std::string, float>>{{"42", 42}, {"many", 0}, {"", 0}, {"7", 7}}) {
        pro->SetValue(std::string_view(typed));
        EXPECT_EQ(pro->GetValue(), value) << typed;
    }
}

TEST_F(Sliders, ASelectionGlidesToTheNearestElement) {
    const Handle<Node> strip = Build(R"(
        <Node class="SliderSelection" Content="#content" touchablePanel="#pad" size="200 100">
          <Node name="content" size="600 100"/>
          <Graphic name="pad" class="TouchablePanel" anchor="fill"/>
        </Node>)");
    const auto selection = strip->GetComponent<SliderSelection>();
    // Elements are 200 wide, like the strip. -450 is 2.25 elements on, so 2; -500 is 2.5 and goes
    // to 3; 120 is pulled back before the start and stays at 0.
    for (const auto& [local, index] :
         List<std::pair<float, int>>{{-450, 2}, {-500, 3}, {-90, 0}, {120, 0}}) {
        EXPECT_EQ(selection->GetNearlyIndexOfLocal(local), index) << local;
    }
    selection->SetPIndex(2);
    Pilot::Wait(2);
    EXPECT_EQ(selection->CurrentState(), SliderSelection::State::InStatic);
    // Element 2 rests at -(2 * 200).
    EXPECT_EQ(selection->Content->AnchoredPosition().x, -400);
}

}  // namespace
}  // namespace r47
