/*
 * Turns slider positions, button steps and typed text into numbers, and shows them in handles,
 * texts and fields. NumInputSlider sends its input through the bindable Num, whose handler
 * KeepInRange lets only a number in range reach the views and the owner. SliderWithLimit,
 * NewSliderModule and SliderModule are given a range first; they then round the position to a
 * number and put the handle back on it without a notification, so that the correction does not
 * count as new input. SliderPro keeps no number of its own and follows its slider's event.
 * SliderSelection has no slider: its Update switches between a drag and a glide to an index.
 */
#include "ui/widgets/sliders.h"

#include "app/language_manager.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "texts/ui.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(SliderPro, Component, Fields(slider),
              Optional(lightEffect, maxValue, onValueChanged, input),
              Methods(AddValue, MinusValue, InitEffectPosition));
R47_COMPONENT(NumInputSlider, Component,
              Fields(Slider, SliderView, NumInput, LeftButton, RightButton),
              Optional(MinNumText, MaxNumText, HandleNum, DefaultValue, AutoSet, AutoMin, AutoMax),
              Optional(AutoDefaultValue, OnValueChange),
              Methods(OnLeftButtonClick, OnRightButtonClick, OnTestSet));
R47_COMPONENT(SliderWithLimit, Component, Optional(slider), Methods(UpdateShow));
R47_COMPONENT(NewSliderModule, Component, Fields(slider),
              Optional(Text_Start, Text_End, Text_Value), Optional(Btn_Jian, Btn_Jia),
              Methods(OnSliderChange, OnAddClick, OnMinusClick));
R47_COMPONENT(SliderModule, Component, Fields(slider), Optional(num),
              Methods(OnValChange, AddClick, MinusClick));
R47_ENUM(SliderSelection::State, InStatic, ControlByScroll, ControlByAuto, ControlBySpeed);
R47_COMPONENT(SliderSelection, Component, Fields(Content, touchablePanel),
              Optional(_touchPanelInitPosition, _elemWorldWidth, _elemWidth, AutoMoveSpeedPerPixel),
              Methods(OnCloseAction));

// std::nearbyint follows the current rounding mode, which by default sends halves to the even
// side: 2.5 gives 2 and 3.5 gives 4.
int RoundToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// SliderPro

void SliderPro::Awake() {
    slider->onValueChanged.Add(this, &SliderPro::OnSliderValueChanged);
    // Without a fill, or an image on it, showImage_ stays null and the light is placed by the
    // slider's value instead.
    if (slider->fill) {
        showImage_ = slider->fill->GetComponent<Image>();
    }
}

void SliderPro::OnDestroy() {
    if (slider) {
        slider->onValueChanged.RemoveAll(this);
    }
    // The tween's step uses this object and its slider, so it must not run on after them.
    if (tween_) {
        tween_->Kill();
    }
}

void SliderPro::OnSliderValueChanged(float value) {
    for (const Handle<Label>& text : onValueChanged) {
        text->SetText(Format("{0}", value));
    }
    SetInputValue(value);
}

void SliderPro::Init(float value, float min, float max) {
    slider->SetMaxValue(max);
    slider->SetMinValue(min);
    // The value comes after both limits, so that it is set against the new range and not the old
    // one.
    slider->SetValue(value);
    if (maxValue) {
        maxValue->SetText(Format("{0}", max));
    }
    // The texts are written here as well, so they are right even if the slider reports no change.
    for (const Handle<Label>& text : onValueChanged) {
        text->SetText(Format("{0}", value));
    }
    SetInputValue(value);
}

void SliderPro::SetInputValue(float value) {
    if (input) {
        input->SetText(Format("{0}", value));
    }
    if (lightEffect) {
        InitEffectPosition();
    }
}

void SliderPro::OnRectChanged() {
    if (lightEffect) {
        InitEffectPosition();
    }
}

// Needs lightEffect, which the callers here test first. The position counts from the middle of the
// track: at a width of 200 and a fill of 0.75, x is 150 - 100 = 50.
void SliderPro::InitEffectPosition() {
    width_ = node()->Size().x;
    // A fill that is no filled image is stretched along the track instead.
    const float fill = showImage_ && showImage_->Type() == ImageType::Filled
                           ? showImage_->FillAmount()
                           : slider->NormalizedValue();
    lightEffect->SetLocalPosition({width_ * fill - width_ * 0.5F, 0, 0});
}

void SliderPro::SetValue(float value, bool animation) {
    if (!animation) {
        slider->SetValue(value);
        return;
    }
    // The run starts from where the slider stands, and each step sets the slider itself, so texts,
    // field and light follow it through OnSliderValueChanged.
    tween_ = Tweens::Value(this, slider->Value(), value, 0.4F,
                           {this, [this](float step) { slider->SetValue(step); }});
}

void SliderPro::SetValue(std::string_view value) {
    SetValue(static_cast<float>(TryParseInt(value).value_or(0)));
}

float SliderPro::GetValue() const { return slider->Value(); }

void SliderPro::AddValue() { slider->SetValue(slider->Value() + 1); }

void SliderPro::MinusValue() { slider->SetValue(slider->Value() - 1); }

void SliderPro::Update() {
    if (Input::GetKeyDown(Key::F1)) {
        MinusValue();
    }
    if (Input::GetKeyDown(Key::F2)) {
        AddValue();
    }
}

// NumInputSlider

void NumInputSlider::Start() {
    // A fill that is not stretched across its track is made as high as the chooser's.
    if (Slider->fill && Slider->fill->AnchorMin().y == Slider->fill->AnchorMax().y) {
        Slider->fill->SetHeight(50);
    }
    WhenStart();
}

void NumInputSlider::OnEnable() {
    Listen(Slider->onValueChanged, &NumInputSlider::OnSliderChange);
    Listen(LeftButton->onClick, &NumInputSlider::OnLeftButtonClick);
    Listen(RightButton->onClick, &NumInputSlider::OnRightButtonClick);
    Listen(NumInput->onValueChanged, &NumInputSlider::OnInpuFieldValueChange);
    // This runs at each enabling, so with AutoSet a chooser that is hidden and shown again returns
    // to AutoDefaultValue.
    if (AutoSet) {
        Set(AutoMin, AutoMax, nullptr, AutoDefaultValue, 1);
    }
}

void NumInputSlider::Set(int min, int max, Handle<Object> action, int delfultValue, int handleNum) {
    // The range and the owner are stored before the sliders are touched: on a later call a slider
    // moved by its new range can already reach KeepInRange, which reads them.
    min_ = min;
    max_ = max;
    HandleNum = handleNum;
    action_ = std::move(action);
    for (const Handle<r47::Slider>& slider : {Slider, SliderView}) {
        slider->SetMinValue(static_cast<float>(min));
        slider->SetMaxValue(static_cast<float>(max));
    }
    // The number to fall back on when the typed text is no number. std::clamp requires an upper
    // bound that is not below the lower one.
    DefaultValue = std::clamp(delfultValue, min, std::max(min, max));
    if (MinNumText) {
        MinNumText->SetText(Format("{0}", min));
    }
    if (MaxNumText) {
        MaxNumText->SetText(Format("{0}", max));
    }
    // Clearing leaves one KeepInRange however often Set is called. It also drops listeners that
    // others put on Num, so those should use OnValueChange or be added after Set.
    Num.OnValueChanged.Clear();
    Num.OnValueChanged.Add(this, &NumInputSlider::KeepInRange);
    // The new range may have moved the slider, and so the number, to the value before it is set:
    // the field and the owner are told all the same.
    if (Num.Value() == delfultValue) {
        KeepInRange(delfultValue, delfultValue);
    } else {
        Num.SetValue(delfultValue);
    }
}

// A number out of range is not shown or reported: setting Num to the limit calls this handler
// again with a number that passes. With 1 to 10, 13 becomes 10, and the owner hears only of 10.
void NumInputSlider::KeepInRange(int /*before*/, int n) {
    if (n > max_) {
        Num.SetValue(max_);
    } else if (n < min_) {
        Num.SetValue(min_);
    } else {
        SliderView->SetValue(static_cast<float>(n));
        // Slider and field are set without notice, as their events lead back to Num; SliderView
        // has no listener here.
        Slider->SetValueWithoutNotify(static_cast<float>(n));
        NumInput->SetTextWithoutNotify(Format("{0}", n));
        // The cast gives null both for no owner and for one that does not implement the interface;
        // OnValueChange is still invoked.
        if (auto* owner = dynamic_cast<INumInputSliderAction*>(action_.Get())) {
            owner->OnDataChanged(n);
        }
        ChangeValue(n);
    }
}

void NumInputSlider::ChangeValue(int n) { OnValueChange.Invoke(n); }

void NumInputSlider::TruncatePositions() {
    truncate_ = true;
    // The slider itself keeps the position between two numbers.
    Slider->SetWholeNumbers(false);
}

void NumInputSlider::OnSliderChange(float n) {
    // At 2.9 the cast drops the fraction and gives 2, while rounding gives 3.
    Num.SetValue(truncate_ ? static_cast<int>(n) : RoundToEven(n));
}

// The steps need no check of the limits, since KeepInRange pulls the result back: 8 + 5 in a range
// of 1 to 10 ends at 10.
void NumInputSlider::OnLeftButtonClick() { Num.SetValue(Num.Value() - HandleNum); }

void NumInputSlider::OnRightButtonClick() { Num.SetValue(Num.Value() + HandleNum); }

// Runs at each change of the text, so also while the player is still typing. An emptied field
// stands for the minimum and brings no tip.
void NumInputSlider::OnInpuFieldValueChange(const std::string& s) {
    if (s.empty()) {
        Num.SetValue(min_);
        return;
    }
    if (const std::optional<int> typed = TryParseInt(s)) {
        Num.SetValue(*typed);
        // The field shows the number as the chooser took it: "007" becomes "7", 30 the maximum.
        NumInput->SetTextWithoutNotify(Format("{0}", Num.Value()));
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::NotANumber), 0.6F, 1.2F);
    Num.SetValue(DefaultValue);
    // Num may hold the default already, and then no change would reach KeepInRange to replace the
    // bad text.
    NumInput->SetTextWithoutNotify(Format("{0}", Num.Value()));
}

// SliderWithLimit

void SliderWithLimit::Awake() {
    if (!slider) {
        slider = node()->GetComponent<Slider>();
    }
}

void SliderWithLimit::OnEnable() {
    Listen(slider->onValueChanged, &SliderWithLimit::OnSliderChange);
}

// The inverse of the reckoning in OnSliderChange: from 10 to 30, the number 15 stands at 0.25.
float SliderWithLimit::Fraction() const {
    // Equal limits leave nothing to choose: the handle rests at the start.
    return maxNum > minNum
               ? static_cast<float>(currentNum - minNum) / static_cast<float>(maxNum - minNum)
               : 0;
}

void SliderWithLimit::SetSlider(int min, int max, int limit, int current) {
    minNum = min;
    maxNum = max;
    // The step is at least 1, because OnSliderChange divides by it.
    limitNum = limit < 2 ? 1 : limit;
    // With both numbers equal, UpdateShow stays silent until the player really changes the number;
    // the owner hears of the first one from the call below.
    currentNum = lastNum = current;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(Fraction());
    OnCurrentValue(currentNum);
}

void SliderWithLimit::OnSliderChange(float f) {
    static_cast<void>(f);
    // Counts whole steps from the minimum. From 0 to 11 by 3, the far end gives 3.67, so 4 steps
    // or 12, which is then cut to 11.
    const int steps = RoundToEven(slider->Value() * static_cast<float>(maxNum - minNum) /
                                  static_cast<float>(limitNum));
    // The last step may overshoot when the range is no multiple of it.
    currentNum = std::min(minNum + steps * limitNum, std::max(minNum, maxNum));
    UpdateShow();
}

// The handle snaps to its stop at every call, but the owner is told only of a new number, so a
// drag within one step stays quiet. lastNum is updated before the callback, so a call back into
// here does not report the number twice.
void SliderWithLimit::UpdateShow() {
    slider->SetValueWithoutNotify(Fraction());
    if (currentNum != lastNum) {
        lastNum = currentNum;
        OnCurrentValue(currentNum);
    }
}

// NewSliderModule

void NewSliderModule::SetSlider(int min, int max, int limit, int current) {
    minNum = min;
    maxNum = max;
    // A step of 0 would never reach the maximum.
    limitNum = static_cast<std::uint16_t>(std::max(limit, 1));
    currentNum = current;
    slider->SetMinValue(static_cast<float>(min));
    slider->SetMaxValue(static_cast<float>(max));
    slider->SetValueWithoutNotify(static_cast<float>(current));
    intarray.Clear();
    // From 1 to 10 by 4 the stops are 1, 5, 9 and 10: the maximum is added on its own, whether or
    // not a step lands on it. An empty range leaves just the maximum.
    for (int value = min; value < max; value += limitNum) {
        intarray.Add(value);
    }
    intarray.Add(max);
}

// Reads the numbers that SetSlider stored, and SetSlider writes no text itself, so this comes
// after it.
void NewSliderModule::SetText(std::string suffix) {
    endwith = std::move(suffix);
    if (Text_Start) {
        Text_Start->SetText(Format("{0}{1}", minNum, endwith));
    }
    if (Text_End) {
        Text_End->SetText(Format("{0}{1}", maxNum, endwith));
    }
    if (Text_Value) {
        Text_Value->SetText(Format("{0}{1}", currentNum, endwith));
    }
}

void NewSliderModule::OnSliderChange() {
    // There are no stops until SetSlider has run.
    if (intarray.IsEmpty()) {
        return;
    }
    const float value = slider->Value();
    int chosen = intarray.Last();
    // The stops rise, so the first one that is nearer than its successor is the nearest of all. A
    // tie goes to the higher stop: with 1, 5, 9 and 10, a value of 3 becomes 5. If none is found,
    // the last stop holds.
    for (int i = 0; i + 1 < intarray.Count(); ++i) {
        if (std::abs(static_cast<float>(intarray[i]) - value) <
            std::abs(static_cast<float>(intarray[i + 1]) - value)) {
            chosen = intarray[i];
            break;
        }
    }
    currentNum = chosen;
    UpdateShow();
}

void NewSliderModule::UpdateShow() {
    if (Text_Value) {
        Text_Value->SetText(Format("{0}{1}", currentNum, endwith));
    }
    slider->SetValueWithoutNotify(static_cast<float>(currentNum));
    // The owner is told at each call, even when the number is the same as before.
    OnCurrentValue(currentNum);
}

void NewSliderModule::OnAddClick() {
    // The last step may be a short one: 9 + 4 is cut to a maximum of 10.
    currentNum = std::min(currentNum + limitNum, maxNum);
    UpdateShow();
}

void NewSliderModule::OnMinusClick() {
    currentNum = std::max(currentNum - limitNum, minNum);
    UpdateShow();
}

void NewSliderModule::SetEnabelState(bool enable) {
    slider->SetInteractable(enable);
    for (const Handle<Button>& button : {Btn_Jian, Btn_Jia}) {
        if (button) {
            button->SetInteractable(enable);
        }
    }
}

// SliderModule

void SliderModule::Set(int curr, int max, int limit) {
    currNum = curr;
    maxNum = max;
    limitNum = limit;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // A maximum of 0 has no fraction to compute, so the handle rests at the start.
    slider->SetValueWithoutNotify(
        max == 0 ? 0 : std::clamp(static_cast<float>(curr) / static_cast<float>(max), 0.0F, 1.0F));
    // Applies the cap and works currNum out again from the handle, so a number above the maximum
    // or the cap is not kept.
    OnValChange();
}

void SliderModule::OnValChange() {
    if (limitNum > 0 && maxNum > 0) {
        // The cap as a position: 5 of 20 is 0.25, so a handle dragged to 0.4 goes back to 0.25 and
        // the number is 5.
        const float cap = static_cast<float>(limitNum) / static_cast<float>(maxNum);
        if (slider->Value() > cap) {
            slider->SetValueWithoutNotify(cap);
        }
    }
    currNum = RoundToEven(slider->Value() * static_cast<float>(maxNum));
    if (num) {
        num->SetText(Format("{0}", currNum));
    }
}

void SliderModule::Step(int by) {
    currNum = std::clamp(currNum + by, 0, std::max(maxNum, 0));
    slider->SetValueWithoutNotify(
        maxNum == 0 ? 0 : static_cast<float>(currNum) / static_cast<float>(maxNum));
    // The cap holds for the buttons too: at a cap of 5, plus moves to 6 and this brings it back to
    // 5.
    OnValChange();
}

// SliderSelection

void SliderSelection::SetPIndex(int index) {
    pIndex_ = index;
    state_ = State::ControlByAuto;
}

// Scales a distance from the panel's starting point to the strip's units. With widths of 1 and
// 200, 0.5 to the left becomes -100. _elemWorldWidth must not be 0.
float SliderSelection::GetLocalFromWorld(float w) const {
    return (w - _touchPanelInitPosition.x) * _elemWidth / _elemWorldWidth;
}

int SliderSelection::GetNearlyIndexOfLocal(float localX) const {
    // The strip moves left as the index grows, hence the minus sign. At a width of 200, -300 is
    // 1.5 elements and gives index 2, as halves go up; a position right of the start gives 0.
    const float v = -localX / _elemWidth;
    return v <= 0 ? 0 : static_cast<int>(std::floor(v + 0.5F));
}

int SliderSelection::GetNearlyIndexOfWorld(float worldX) const {
    return GetNearlyIndexOfLocal(GetLocalFromWorld(worldX));
}

void SliderSelection::SetContentPos(float x) {
    Vector2 position = Content->AnchoredPosition();
    position.x = x;
    Content->SetAnchoredPosition(position);
}

void SliderSelection::Update() {
    const Handle<Node> panel = touchablePanel->node();
    const bool touched = touchablePanel->OnTouched;
    // Only the frame in which the touch changes counts: letting go picks the element nearest to
    // the panel, and touching stores the point from which the drag is measured.
    if (laskFramTouched_ && !touched) {
        SetPIndex(GetNearlyIndexOfWorld(panel->Position().x));
    } else if (!laskFramTouched_ && touched) {
        touchedTimePosition_ = panel->Position();
        state_ = State::ControlByScroll;
    }
    laskFramTouched_ = touched;

    if (state_ == State::ControlByScroll) {
        Vector3 position = panel->Position();
        // Measured from the start of the touch and not added frame by frame, so the panel keeps
        // its distance to the finger.
        position.x = touchedTimePosition_.x +
                     (touchablePanel->InTouchPos.x - touchablePanel->TouchDownPos.x);
        panel->SetPosition(position);
    } else if (state_ == State::ControlByAuto) {
        const float target = GetPosXFromIndex(pIndex_);
        const float x = Content->AnchoredPosition().x;
        if (std::abs(target - x) >= 1) {
            // Each frame covers a share of what is left, so the glide slows down: at speed 10 and
            // 0.02 seconds the share is 0.2, and a gap of 200 shrinks to 160, then 128.
            SetContentPos(x + (target - x) * AutoMoveSpeedPerPixel * Time::DeltaTime());
        } else {
            // Shares of a shrinking gap would take long to close it, so below 1 unit the strip is
            // put on the target and then rests until a touch or SetPIndex.
            SetContentPos(target);
            state_ = State::InStatic;
            staticX_ = target;
        }
    }
}

}  // namespace r47
