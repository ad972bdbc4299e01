/*
 * A set of separate widgets for choosing and for showing progress: a sliding toggle, a list of
 * tabs, three kinds of progress display and a button with a count-down. The toggle and the tab
 * list both clone template items from the scene and rebuild them on each setup. The progress
 * widgets map a value to width, fill or position, moving there by tween or by their own Update.
 * The only thing they share here is PlaySound, used by the two choosers.
 */
#include "ui/widgets/choice_widgets.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

namespace r47 {

R47_COMPONENT(ChoiceToggle, Component, Fields(MoveHandle, MoveHandleText, LeftItem, MiddleItem),
              Fields(RightItem), Optional(InitToggglePos), Methods(SampleSetUp));
R47_COMPONENT(ToggleListItem, Component, Fields(Name),
              Optional(SelectTextColor, UnSelectTextColor, SelectImg, UnSelectImg),
              Optional(SelectedShowObjs, UnSelectedShowObjs), Methods(OnClick));
R47_COMPONENT(ToggleList, Component, Fields(ToggleListItemMod));
R47_COMPONENT(ProgressBar, Component, Optional(Content, FadingTime, MaxWidth));
R47_COMPONENT(ProgressBall, Component, Fields(topMark, bottomMark, edge, fillImg),
              Optional(lableTxt, testSlider));
R47_COMPONENT(AnimationProcessBar, Component, Fields(leftMark, rightMark, slideImg),
              Optional(sliderSpark, curve, animationTime));
R47_COMPONENT(ButtonCountDown, Component, Optional(countDown, time, timeFont, btnTextId, callback));

namespace {

void PlaySound(AC_Audio::Items item) {
    // Lets the widgets work silently where audio has not been started.
    if (AudioManager::IsInited()) {
        AudioManagerExtension::PlaySound(item);
    }
}

}  // namespace

// ChoiceToggle

void ChoiceToggle::Setup(const List<std::string>& toggleNameList, Action<int> onToggleChange,
                         int defualtPos) {
    // -1 stands for keeping the InitToggglePos already set. Any other index outside the list
    // returns before anything is touched, so the earlier items stay in use.
    if (defualtPos != -1) {
        if (defualtPos < 0 || defualtPos >= toggleNameList.Count()) {
            Log::Error("错误的索引");
            return;
        }
        InitToggglePos = defualtPos;
    }
    for (const Handle<Node>& model : {LeftItem, MiddleItem, RightItem}) {
        model->SetActive(false);
    }
    for (const ChoiceToggleItem& item : allItems_) {
        Destroy(item.Transform);
    }
    allItems_.Clear();
    OnToggled = std::move(onToggleChange);
    // The ends need one item each, so two is the least. By now the old items are gone, and a
    // shorter list leaves the toggle without any.
    if (toggleNameList.Count() < 2) {
        Log::Error("长度不符合");
        return;
    }
    const int count = toggleNameList.Count();
    for (int i = 0; i < count; ++i) {
        // Of five items, 0 copies the left model, 4 the right one and 1 to 3 the middle one; of
        // two, the middle model is not used at all.
        const Handle<Node> model = i == 0 ? LeftItem : i == count - 1 ? RightItem : MiddleItem;
        const Handle<Node> copy = Instantiate(model, MiddleItem->Parent());
        copy->SetLocalScale(MiddleItem->LocalScale());
        copy->SetActive(true);
        ChoiceToggleItem item{.Index = i, .Transform = copy};
        if (const Handle<Node> img = copy->Find("img")) {
            item.Img = img->GetComponent<Image>();
            if (const Handle<Node> text = img->Find("text")) {
                item.Text = text->GetComponent<Label>();
            }
        }
        item.ActionButtonl = copy->GetComponent<Button>();
        if (item.Text) {
            item.Text->SetText(toggleNameList[i]);
        }
        if (item.ActionButtonl) {
            item.ActionButtonl->onClick.Add(this, [this, i, count] {
                // With two items a press on either one flips the toggle: at position 0, pressing
                // item 0 also moves to 1. With more, each goes to its own index.
                ToggleTo(count == 2 ? (toglledIndexPos_ == 0 ? 1 : 0) : i, true);
            });
        }
        allItems_.Add(item);
    }
    PlaceAfterLayout();
}

Task<> ChoiceToggle::PlaceAfterLayout() {
    // Positions are read at the end of a frame, when the fresh copies have had a chance to be laid
    // out. The first pass sets the index; the second normally finds it unchanged and merely puts
    // the handle where the item is by then. Neither reports a change to the listener.
    for (int frame = 0; frame < 2; ++frame) {
        co_await Wait::EndOfFrame(node());
        ToggleTo(InitToggglePos, false);
    }
}

void ChoiceToggle::ToggleTo(int index, bool invoke) {
    const ChoiceToggleItem& item = allItems_[index];
    const Vector3 target = item.Text ? item.Text->node()->Position() : item.Transform->Position();
    // Copied because the closure below may run only after the tween, when the reference to the
    // item need no longer hold.
    const std::string text = item.Text ? item.Text->Text() : std::string();
    // Already there: the handle is put in place without sound, tween or callback.
    if (index == toglledIndexPos_) {
        MoveHandleText->SetText(text);
        MoveHandle->SetPosition(target);
        return;
    }
    const auto arrive = [this, index, invoke, text] {
        MoveHandleText->SetText(text);
        // The index changes on arrival and not on the press, so during a slide the toggle still
        // counts as being at its old position.
        toglledIndexPos_ = index;
        if (invoke) {
            OnToggled(index);
        }
    };
    // Here invoke also separates a player's press, which slides with a sound, from a placement by
    // code, which jumps.
    if (invoke) {
        PlaySound(AC_Audio::Items::shezhi_huadong);
        Tweens::Move(MoveHandle, target, 0.2F)->OnComplete({this, arrive});
    } else {
        MoveHandle->SetPosition(target);
        arrive();
    }
}

void ChoiceToggle::SampleSetUp() {
    Setup({"0", "1", "2", "3", "4"}, {this, [](int index) { Log::Info("切换到了{0}号", index); }},
          2);
}

// ToggleList

void ToggleListItem::Select(bool isSelect) {
    selected_ = isSelect;
    if (SelectImg) {
        SelectImg->SetActive(isSelect);
    }
    if (UnSelectImg) {
        UnSelectImg->SetActive(!isSelect);
    }
    Name->SetColor(isSelect ? SelectTextColor : UnSelectTextColor);
    // The unselected list goes first, so an object in both lists ends up following the selected
    // state.
    for (const Handle<Node>& shown : UnSelectedShowObjs) {
        shown->SetActive(!isSelect);
    }
    for (const Handle<Node>& shown : SelectedShowObjs) {
        shown->SetActive(isSelect);
    }
}

void ToggleListItem::OnClick() {
    // The item's own handler runs before the list gets to change the selection.
    onClicked();
    if (Toggle) {
        Toggle->ItemOnClick(this);
    }
}

// Replaces all items but selects none, so the copies keep the template's look until SelectItem or
// SelectMatch is called. Returning the list lets that call be chained.
ToggleList& ToggleList::Show(const List<Ref<IToggleListData>>& datas) {
    for (const Handle<ToggleListItem>& item : Items) {
        Destroy(item->node());
    }
    Items.Clear();
    ToggleListItemMod->SetActive(false);
    for (const Ref<IToggleListData>& data : datas) {
        const Handle<Node> copy =
            Instantiate(ToggleListItemMod->node(), ToggleListItemMod->node()->Parent());
        // The copy takes its scale from the template explicitly, and must be activated because the
        // template was just switched off.
        copy->SetLocalScale(ToggleListItemMod->node()->LocalScale());
        copy->SetActive(true);
        const Handle<ToggleListItem> item = copy->GetComponent<ToggleListItem>();
        item->Data = data;
        item->Toggle = this;
        item->Name->SetText(data->Name());
        Items.Add(item);
    }
    return *this;
}

ToggleList& ToggleList::SelectItem(const Ref<IToggleListData>& data) {
    // The data decides whether it may be selected: when Selected() gives false, the highlight
    // stays where it was. Items are matched by being the same object, not by name.
    if (data->Selected()) {
        for (const Handle<ToggleListItem>& item : Items) {
            item->Select(item->Data == data);
        }
    }
    return *this;
}

ToggleList& ToggleList::SelectMatch(const Callback<bool(Ref<IToggleListData>)>& match) {
    for (const Ref<IToggleListData>& data : ToggleListDatas()) {
        // Selected() is asked only of entries that match. The loop does not stop at the first, so
        // with several matches the last one that agrees stays highlighted.
        if (match(data) && data->Selected()) {
            for (const Handle<ToggleListItem>& item : Items) {
                item->Select(item->Data == data);
            }
        }
    }
    return *this;
}

List<Ref<IToggleListData>> ToggleList::ToggleListDatas() const {
    return Items.Select([](const Handle<ToggleListItem>& item) { return item->Data; });
}

void ToggleList::ItemOnClick(const Handle<ToggleListItem>& item) {
    PlaySound(AC_Audio::Items::yeqian_qiehuan);
    SelectItem(item->Data);
}

// ProgressBar

void ProgressBar::SetPercent(float percent) {
    // Stored as given while only the width is limited: with a MaxWidth of 200, a percent of 1.5 is
    // kept as 1.5 and drawn 200 wide.
    Percent = percent;
    if (Content) {
        Content->SetWidth(MaxWidth * Clamp01(percent));
    }
}

void ProgressBar::FadeToPercent(float percent, float fadeTime) {
    if (std::abs(percent - Percent) < 0.001F) {
        return;
    }
    if (tween_) {
        // Two tweens at once would both write Percent, so the old one ends first. The new one
        // starts from the value reached so far, which avoids a jump.
        tween_->Kill();
    }
    tween_ = Tweens::Value(this, Percent, percent, fadeTime,
                           {this, [this](float value) { SetPercent(value); }});
}

void ProgressBar::FadeToPercent(float percent) {
    // FadingTime is the time for the whole bar, so the speed stays the same: with 2 seconds, going
    // from 0.25 to 0.75 takes 1.
    FadeToPercent(percent, FadingTime * std::abs(percent - Percent));
}

void ProgressBar::OnDestroy() {
    // The tween calls back into this object and must not outlive it.
    if (tween_) {
        tween_->Kill();
    }
}

// ProgressBall

void ProgressBall::SetVal(float val) {
    const float v = Clamp01(val);
    fillImg->SetFillAmount(v);
    // The edge is as wide as the ball at the liquid's height, a chord of a circle. At v = 0.1 the
    // distance from the middle is 0.8 of the radius and the scale sqrt(1 - 0.64) = 0.6; it is 1 at
    // half full and 0 at both ends. The max keeps a rounding error from reaching the root as a
    // negative number.
    const float fromMiddle = 2 * std::abs(v - 0.5F);
    edge->node()->SetLocalScale(std::sqrt(std::max(0.0F, 1 - fromMiddle * fromMiddle)));
    edge->node()->SetPosition(bottomMark->Position() +
                              (topMark->Position() - bottomMark->Position()) * v);
}

void ProgressBall::Start() {
    if (testSlider && testSlider->node()->ActiveInHierarchy()) {
        testSlider->onValueChanged.Add(this, [this](float value) {
            SetVal(value);
            if (lableTxt) {
                lableTxt->SetText(Format("{0}", value));
            }
        });
    }
}

// AnimationProcessBar

void AnimationProcessBar::ShowAtOnece(float val) {
    aimVal_ = val;
    thisVal.SetValue(val);
    // Ends a running animation, whose next Update would otherwise overwrite the value set here.
    isShowing_ = false;
    RefreshView(val, 1);
    if (sliderSpark) {
        sliderSpark->SetActive(true);
    }
}

void AnimationProcessBar::Show(float val) {
    aimVal_ = val;
    startShowTime_ = Time::Now();
    // Starts from the value shown now, so a new aim given midway continues smoothly, with the full
    // animationTime ahead of it again.
    startVal_ = thisVal.Value();
    isShowing_ = true;
    if (sliderSpark) {
        sliderSpark->SetActive(true);
    }
}

void AnimationProcessBar::Update() {
    if (!isShowing_) {
        return;
    }
    float t = static_cast<float>((Time::Now() - startShowTime_) / animationTime);
    if (t > 1) {
        // The frame that passes the end still draws once with t at 1, so the bar stops at the
        // curve's last point and not at the frame before it.
        isShowing_ = false;
        t = 1;
    }
    // Going from 0.8 to 1.4, a curve value of 0.5 gives 0.8 + 0.5 * 0.6 = 1.1, which RefreshView
    // draws as 0.1.
    thisVal.SetValue(startVal_ + curve.Evaluate(t) * (aimVal_ - startVal_));
    RefreshView(thisVal.Value(), t);
}

void AnimationProcessBar::RefreshView(float viewVal, float) {
    // Only the part after the point is drawn, so a value that rises past a whole number fills the
    // bar and begins again from empty.
    const float fraction = std::fmod(viewVal, 1.0F);
    slideImg->SetFillAmount(fraction);
    if (sliderSpark) {
        const Vector3 left = leftMark->Position();
        // The spark follows the fill in x alone; height and depth come from the left mark.
        sliderSpark->SetPosition(
            {left.x + fraction * (rightMark->Position().x - left.x), left.y, left.z});
    }
}

// ButtonCountDown

void ButtonCountDown::Awake() {
    if (!countDown) {
        countDown = node()->GetComponent<Label>();
    }
}

void ButtonCountDown::OnEnable() {
    // Each enabling starts the count afresh from time.
    curTime_ = time;
    ShowCountDown();
    timer_ = Timer::EndlessRepeat(1, {WhileEnabled(), [this] { Tick(); }});
    // Hooked to the callback itself, so the timer stops whenever that is invoked, by the count
    // running out or by other code.
    callback.Add(this, [this] { TimerExtension::TryKill(timer_); });
}

void ButtonCountDown::OnDisable() { TimerExtension::TryKill(timer_); }

void ButtonCountDown::Tick() {
    // Zero is shown for a full second before the end: from a time of 3 the label goes 3, 2, 1, 0,
    // and the fourth tick invokes the callback.
    if (--curTime_ < 0) {
        callback.Invoke();
    }
    ShowCountDown();
}

void ButtonCountDown::ShowCountDown() {
    if (countDown) {
        countDown->SetText(
            Format("{0} <size={1}>({2})</size>", Localized(btnTextId), timeFont, curTime_));
    }
}

}  // namespace r47
