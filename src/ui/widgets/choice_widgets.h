// Switches, tab rows and bars.
#pragma once

#include "core/bindable_property.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

class Button;
class Image;
class Label;
class Slider;
class Timer;
class Tween;

// A switch of two or more named positions, with a handle that slides onto the chosen one.
class ChoiceToggle : public Component {
public:
    struct ChoiceToggleItem {
        Handle<Label> Text;
        Handle<Button> ActionButtonl;
        Handle<Image> Img;
        int Index = 0;
        Handle<Node> Transform;
    };

    Handle<Node> MoveHandle;
    Handle<Label> MoveHandleText;
    Handle<Node> LeftItem;
    Handle<Node> MiddleItem;
    Handle<Node> RightItem;
    Action<int> OnToggled;
    int InitToggglePos = 0;

    const List<ChoiceToggleItem>& Items() const { return allItems_; }
    int GetToggleIndex() const { return toglledIndexPos_; }

    // -1 keeps the default position set before.
    void Setup(const List<std::string>& toggleNameList, Action<int> onToggleChange,
               int defualtPos = -1);
    void ToggleTo(int index, bool invoke);
    void SampleSetUp();

private:
    Task<> PlaceAfterLayout();

    List<ChoiceToggleItem> allItems_;
    int toglledIndexPos_ = 0;
};

// What a tab of a ToggleList stands for.
class IToggleListData : public Object {
public:
    virtual std::string Name() = 0;
    // Whether it lets itself be chosen; it may act on being chosen.
    virtual bool Selected() = 0;
};

class ToggleList;

class ToggleListItem : public Component {
public:
    Color SelectTextColor{1, 1, 1, 1};
    Color UnSelectTextColor{1, 1, 1, 1};
    Handle<Image> SelectImg;
    Handle<Image> UnSelectImg;
    Handle<Label> Name;
    Ref<IToggleListData> Data;
    Handle<ToggleList> Toggle;
    List<Handle<Node>> SelectedShowObjs;
    List<Handle<Node>> UnSelectedShowObjs;
    Action<> onClicked;

    bool IsSelected() const { return selected_; }
    void Select(bool isSelect);
    void OnClick();

private:
    bool selected_ = false;
};

// A row of tabs, one for each entry, of which one is chosen.
class ToggleList : public Component {
public:
    Handle<ToggleListItem> ToggleListItemMod;
    List<Handle<ToggleListItem>> Items;

    ToggleList& Show(const List<Ref<IToggleListData>>& datas);
    ToggleList& SelectItem(const Ref<IToggleListData>& data);
    ToggleList& SelectMatch(const Callback<bool(Ref<IToggleListData>)>& match);
    List<Ref<IToggleListData>> ToggleListDatas() const;
    void ItemOnClick(const Handle<ToggleListItem>& item);
};

// A bar whose width follows a percentage, with fades.
class ProgressBar : public Component {
public:
    Handle<Node> Content;
    // Seconds of a fade from 0 to 1.
    float FadingTime = 3;
    float Percent = 0;
    float MaxWidth = 100;

    void SetPercent(float percent);
    void FadeToPercent(float percent, float time);
    void FadeToPercent(float percent);

protected:
    void OnDestroy() override;

private:
    Handle<Tween> tween_;
};

// A ball filled from the bottom, whose upper edge narrows towards the top and the bottom.
class ProgressBall : public Component {
public:
    Handle<Node> topMark;
    Handle<Node> bottomMark;
    Handle<Image> edge;
    Handle<Image> fillImg;
    Handle<Label> lableTxt;
    Handle<Slider> testSlider;

    void SetVal(float val);

protected:
    void Start() override;
};

// A bar that runs along a curve to a value that may pass 1: it shows the fraction, and wraps.
class AnimationProcessBar : public Component {
public:
    Handle<Node> leftMark;
    Handle<Node> rightMark;
    Handle<Node> sliderSpark;
    Handle<Image> slideImg;
    Curve curve = Curve::Linear({{0, 0}, {1, 1}});
    float animationTime = 1;
    BindableProperty<float> thisVal;

    bool IsShowing() const { return isShowing_; }
    void Show(float val);
    void ShowAtOnece(float val);
    void RefreshView(float viewVal, float t);

private:
    void Update() override;

    float aimVal_ = 0;
    float startVal_ = 0;
    bool isShowing_ = false;
    double startShowTime_ = 0;
};

// A caption with the seconds that are left, which raises its event when they run out.
class ButtonCountDown : public Component {
public:
    Handle<Label> countDown;
    int time = 5;
    int timeFont = 20;
    int btnTextId = 0;
    Event<> callback;

    int CurTime() const { return curTime_; }
    void ShowCountDown();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    Handle<Timer> timer_;
    int curTime_ = 0;
};

}  // namespace r47
