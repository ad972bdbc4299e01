// The controls with which a player picks a number, beside the toolkit's slider.
#pragma once

#include "core/bindable_property.h"
#include "engine/scene/component.h"

namespace r47 {

class Button;
class Image;
class InputField;
class Label;
class Slider;
class Tween;
class TouchablePanel;

// Rounds halves to the even neighbour, as slider positions are rounded.
int RoundToEven(double value);

// A slider that shows its value in texts and a field, with a light at the end of its fill.
class SliderPro : public Component {
public:
    Handle<Slider> slider;
    Handle<Node> lightEffect;
    Handle<Label> maxValue;
    // Each shows the value.
    List<Handle<Label>> onValueChanged;
    Handle<InputField> input;

    void Init(float value, float min, float max);
    void SetValue(float value, bool animation = false);
    void SetValue(int value, bool animation = false) {
        SetValue(static_cast<float>(value), animation);
    }
    // Not a whole number counts as 0.
    void SetValue(std::string_view value);
    float GetValue() const;
    void AddValue();
    void MinusValue();
    void SetInputValue(float value);
    void InitEffectPosition();

protected:
    void Awake() override;
    void OnDestroy() override;
    // The layout may size the slider after its value was set.
    void OnRectChanged() override;

private:
    void Update() override;
    void OnSliderValueChanged(float value);

    Handle<Tween> tween_;
    float width_ = 0;
    Handle<Image> showImage_;
};

// Told each number that the chooser accepts.
class INumInputSliderAction {
public:
    virtual void OnDataChanged(int num) = 0;
};

// A whole number in a range, set by a slider, minus and plus, or typing; it never leaves the range.
class NumInputSlider : public Component {
public:
    BindableProperty<int> Num;
    Handle<Slider> Slider;
    Handle<r47::Slider> SliderView;
    Handle<InputField> NumInput;
    Handle<Button> LeftButton;
    Handle<Button> RightButton;
    Handle<Label> MinNumText;
    Handle<Label> MaxNumText;
    int HandleNum = 1;
    int DefaultValue = 0;
    bool AutoSet = false;
    int AutoMin = 1;
    int AutoMax = 10;
    int AutoDefaultValue = 10;
    Event<int> OnValueChange;

    int Min() const { return min_; }
    int Max() const { return max_; }

    // The owner, which may implement INumInputSliderAction, or none.
    void Set(int min, int max, Handle<Object> action, int delfultValue, int handleNum);
    // From now on a slider between two numbers takes the lower one, where it takes the nearer.
    void TruncatePositions();
    void OnSliderChange(float n);
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void OnInpuFieldValueChange(const std::string& s);
    void ChangeValue(int n);
    void WhenStart() {}
    void OnTestSet() { Set(1, 10, nullptr, 1, 1); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void KeepInRange(int before, int n);

    int min_ = 0;
    int max_ = 0;
    bool truncate_ = false;
    Handle<Object> action_;
};

// A slider from 0 to 1 that stops at min + k × step.
class SliderWithLimit : public Component {
public:
    Handle<Slider> slider;
    int minNum = 0;
    int maxNum = 0;
    int limitNum = 1;
    int currentNum = 0;
    int lastNum = 0;
    Action<int> OnCurrentValue;

    void SetSlider(int minNum, int maxNum, int limitNum, int currentNum);
    void OnSliderChange(float f);
    void UpdateShow();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float Fraction() const;
};

// A slider that stops at min, min + step, ... and max, with texts of its ends and value.
class NewSliderModule : public Component {
public:
    Handle<Slider> slider;
    Handle<Label> Text_Start;
    Handle<Label> Text_End;
    Handle<Label> Text_Value;
    Handle<Button> Btn_Jian;
    Handle<Button> Btn_Jia;
    int minNum = 0;
    int maxNum = 0;
    std::uint16_t limitNum = 1;
    int currentNum = 0;
    List<int> intarray;
    std::string endwith;
    Action<int> OnCurrentValue;

    void SetSlider(int minNum, int maxNum, int limitNum) {
        SetSlider(minNum, maxNum, limitNum, minNum);
    }
    void SetSlider(int minNum, int maxNum, int limitNum, int currentNum);
    void SetText(std::string endwith);
    void OnSliderChange();
    void UpdateShow();
    void OnAddClick();
    void OnMinusClick();
    void SetEnabelState(bool enable);
};

// A slider from 0 to 1 that stands for 0 to max, with an optional cap.
class SliderModule : public Component {
public:
    Handle<Slider> slider;
    Handle<Label> num;
    int currNum = 0;
    int maxNum = 0;
    // 0 or less for none.
    int limitNum = 0;

    void Set(int currNum, int maxNum, int limitNum);
    void OnValChange();
    int GetIntNum() const { return currNum; }
    void AddClick() { Step(1); }
    void MinusClick() { Step(-1); }

private:
    void Step(int by);
};

// A strip of elements that follows the finger and glides to the nearest when let go.
class SliderSelection : public Component {
public:
    enum class State { InStatic, ControlByScroll, ControlByAuto, ControlBySpeed };

    Handle<Node> Content;
    Handle<TouchablePanel> touchablePanel;
    Vector3 _touchPanelInitPosition{0};
    float _elemWorldWidth = 1;
    float _elemWidth = 200;
    float AutoMoveSpeedPerPixel = 10;

    int PIndex() const { return pIndex_; }
    void SetPIndex(int index);
    State CurrentState() const { return state_; }

    int GetNearlyIndexOfWorld(float worldX) const;
    int GetNearlyIndexOfLocal(float localX) const;
    float GetPosXFromIndex(int index) const { return -_elemWidth * static_cast<float>(index); }
    float GetLocalFromWorld(float w) const;
    void SetContentPos(float x);
    void OnCloseAction() {}

private:
    void Update() override;

    int pIndex_ = 0;
    State state_ = State::ControlByAuto;
    float staticX_ = 0;
    bool laskFramTouched_ = false;
    Vector3 touchedTimePosition_{0};
};

}  // namespace r47
