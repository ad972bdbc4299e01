/*
 * Keeps a list and the controls beside it in step. The slider has two paths that meet in Val: each
 * frame Update carries the list's scroll fraction into it, and a move of the slider arrives
 * through OnValChange. Follow then sets the slider and, on the second path only, scrolls the list.
 * Arrows poll the list each frame, while drag surfaces and the scrollbar act on events once Start
 * has looked for their partners.
 */
#include "ui/lists/list_view_parts.h"

#include "engine/canvas/image.h"
#include "engine/widgets/scrollbar.h"
#include "engine/widgets/slider.h"
#include "ui/lists/list_view.h"

namespace r47 {
namespace {

// The shortest handle, as a part of its full length.
constexpr float LeastHandle = 0.1F;
constexpr float DragGain = 0.7F;

}  // namespace

R47_COMPONENT(ListViewArrow, Component, Fields(IsDown, Symbol, ListView));
R47_COMPONENT(ListViewSlider, Component, Fields(slider, handle, MaxInViewCount),
              Optional(listView, bgImg, Top, Bottom), Properties(MaxCount), Methods(OnValChange));
R47_COMPONENT(UGUIListViewDrager, Component, Optional(mListView));
R47_COMPONENT(UGUIScrollbar, Component, Optional(view, bar), Methods(UpdateVal));

void ListViewArrow::Update() {
    Symbol->SetActive(IsDown ? !ListView->IsAtLastIndex() : !ListView->IsAtFirstIndex());
}

void ListViewSlider::SetMaxCount(int count) {
    maxCount_ = count;
    // The count test comes first and keeps the division from zero. With 5 in view, 5 entries give
    // 1 and hide the bar; 6 give 0.83 and show it.
    const bool hidden = count <= 0 || static_cast<float>(MaxInViewCount) / count >= 1;
    for (const Handle<Image>& image : {bgImg, handle}) {
        if (image) {
            image->SetColor(Color(1, 1, 1, hidden ? 0 : 1));
        }
    }
}

void ListViewSlider::OnValChange(float) { Val.SetValue(slider->Value()); }

void ListViewSlider::Awake() {
    defHandleSize_ = handle->node()->Size();
    Val.OnValueChanged.Add(this, &ListViewSlider::Follow);
}

void ListViewSlider::Update() {
    if (!listView) {
        return;
    }
    const float percent = listView->ScrollPercent();
    following_ = true;
    Val.SetValue(percent);
    following_ = false;
    const float shown = maxCount_ > 0 ? static_cast<float>(MaxInViewCount) / maxCount_ : 1;
    const float part = std::max(std::min(shown, 1.0F), LeastHandle);
    const Handle<Node> knob = handle->node();
    knob->SetSize({part * defHandleSize_.x, defHandleSize_.y});
    if (Top && Bottom) {
        const float top = Top->Position().y;
        const float bottom = Bottom->Position().y;
        Vector3 position = knob->Position();
        // The way ends short of Bottom by the handle's part: with top 500, bottom 100 and part
        // 0.25, percent 1 gives y 200.
        position.y = Lerp(top, bottom - part * (bottom - top), percent);
        knob->SetPosition(position);
    }
}

void ListViewSlider::Follow(float, float value) {
    slider->SetValueWithoutNotify(value);
    if (listView && !following_) {
        listView->SetScrollPercent(value);
    }
}

void UGUIListViewDrager::OnDrag(const PointerEvent& event) {
    if (mListView) {
        mListView->OnScroll(event.delta.y * DragGain);
    }
}

void UGUIListViewDrager::Start() {
    // A list set beforehand is kept. The search takes only a UGUIListView, on this node before its
    // parents.
    if (!mListView) {
        mListView = node()->GetComponent<UGUIListView>();
    }
    if (!mListView) {
        mListView = node()->GetComponentInParent<UGUIListView>();
    }
}

void UGUIScrollbar::UpdateVal(float val) {
    if (bar) {
        // Does not notify, so OnBarMoved does not send the value back to the list.
        bar->SetValueWithoutNotify(val);
    }
}

void UGUIScrollbar::Start() {
    if (!bar) {
        bar = node()->GetComponent<Scrollbar>();
    }
    if (bar) {
        bar->onValueChanged.Add(this, &UGUIScrollbar::OnBarMoved);
    }
}

// The bar runs from the bottom up, the list's fraction from its first entry down.
void UGUIScrollbar::OnBarMoved(float value) {
    if (view) {
        view->SetScrollPercent(1 - value);
    }
}

}  // namespace r47
