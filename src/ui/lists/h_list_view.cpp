/*
 * Moves paged lists, sideways or up and down, by touch, throw or aim. UpdateList or UpdateCount
 * has to come first: it hides the template, saves its home position and creates hCtr_, without
 * which Update does nothing. From then on Update looks for a new AimPos, then for the start or end
 * of a touch, lets moveState_ choose how the position changes, and hands the result to hCtr_. The
 * position is 0 at the start of the list and falls to GetEndPos() at its end. Items are copies of
 * the template, placed relative to its saved home.
 */
#include "ui/lists/h_list_view.h"

#include "engine/scene/time.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// How far the template is moved to learn how large a unit of the list is in the world.
constexpr float MeasuringOffset = 100;
// Within these the aim counts as reached.
constexpr float HorizontalSnap = 1;
constexpr float VerticalSnap = 2;
constexpr float NudgeToAim = 0.01F;
// Of a vertical throw without the dynamic factor, in units a second each second.
constexpr float Deceleration = 2000;

}  // namespace

R47_COMPONENT(IHListViewItem, Component);
R47_COMPONENT(IHListView, Component);
R47_COMPONENT(PagedListBase, IHListView,
              Fields(TouchablePanel, ListViewRectTransform, AutoFit, Speed, autoMoveFactor));
R47_COMPONENT(HListView, PagedListBase, Fields(ListViewItem, sliderChangePageNum),
              Methods(PageNext, PagePrev, ToggleToIndex, ToggleToIndexQuik));
R47_COMPONENT(VLlistView, PagedListBase, Fields(ListViewItem, staticSpeed, dynamicFactor),
              Methods(PageNext, PagePrev, ToggleToIndex, ToggleToAtOnce));
R47_COMPONENT(PagedListItem, IHListViewItem);
R47_COMPONENT(HListViewItem, PagedListItem, Optional(HListView));
R47_COMPONENT(VListViewItem, PagedListItem, Optional(VListView));

// Only the length of indexList counts; its numbers are not passed on.
void PagedListBase::UpdateList(const List<int>& indexList) {
    Prepare();
    if (!hCtr_) {
        hCtr_.emplace(this);
    }
    hCtr_->UpdateList(indexList.Count());
}

void PagedListBase::UpdateCount(int count) {
    Prepare();
    if (!hCtr_) {
        hCtr_.emplace(this);
    }
    for (const Handle<IHListViewItem>& view : hCtr_->Views()) {
        view->resetOldId();
    }
    hCtr_->UpdateList(count);
}

void PagedListBase::SetInIndex(int index) {
    inIndex_ = index;
    if (index != oldIndex_) {
        // oldIndex_ changes before anyone is told, so a listener that sets the same index again
        // starts no second round.
        const int old = std::exchange(oldIndex_, index);
        ListenersFacecade.ForEach(
            [&](IHListViewListener& listener) { listener.OnIndexChange(old, index); });
        OnIndexChanged(index);
    }
}

void PagedListBase::RemoveItem(const Handle<IHListViewItem>& item) {
    if (item) {
        Destroy(item->node());
    }
}

void PagedListBase::Prepare() {
    // Done once only: GetWorldPerUI later moves the template, and a second reading would take that
    // place for the home.
    if (!std::exchange(prepared_, true)) {
        Template()->SetActive(false);
        InitModPosition = Template()->AnchoredPosition();
    }
}

Handle<Node> PagedListBase::CopyTemplate() const {
    const Handle<Node> model = Template();
    const Handle<Node> copy = Instantiate(model, model->Parent());
    copy->SetLocalScale(model->LocalScale());
    copy->SetActive(true);
    return copy;
}

// Rounds to the nearest item. With a width of 100, position -130 gives 1.8 and so 1, and -160
// gives 2.1 and so 2. Past the ends the result can lie outside the list, so check it before asking
// for its position.
int PagedListBase::NearestIndex() const {
    const float width = const_cast<PagedListBase*>(this)->GetItemWidth();
    return width > 0 ? static_cast<int>(-(hCtr_->Pos() - width * 0.5F) / width) : 0;
}

float PagedListBase::GetWorldPerUI() {
    if (ui2World_ == 0) {
        const Handle<Node> model = Template();
        const float before = model->Position().x;
        model->SetAnchoredPosition(model->AnchoredPosition() + Vector2(MeasuringOffset, 0));
        const float measured = (model->Position().x - before) / MeasuringOffset;
        ui2World_ = measured != 0 ? measured : 1;
    }
    return ui2World_;
}

void HListView::ToggleToIndex(int index) {
    if (!ValidIndex(index)) {
        return;
    }
    SetInIndex(index);
    AimPos = hCtr_->GetPosByIndex(index);
    // Keeps oldPos_ off AimPos, so that Update starts a move even when the same page is asked for
    // again after a drag.
    oldPos_ = AimPos + NudgeToAim;
}

void HListView::ToggleToIndexQuik(int index) {
    if (ValidIndex(index)) {
        hCtr_->SetPos(hCtr_->GetPosByIndex(index));
        SetInIndex(index);
    }
}

void HListView::OnSlider(float num) {
    if (std::abs(num) >= sliderChangePageNum) {
        num < 0 ? PageNext() : PagePrev();
    }
}

float HListView::GetPortWidth() { return ListViewRectTransform->Size().x; }

Handle<IHListViewItem> HListView::GetNewItem() {
    const Handle<HListViewItem> item = CopyTemplate()->GetComponent<HListViewItem>();
    // SetPos reads the home position through this handle, so it must be set before the item is
    // placed.
    item->HListView = this;
    return item;
}

float HListView::GetItemWidth() { return ListViewItem->node()->Size().x; }

Handle<Node> HListView::Template() const { return ListViewItem->node(); }

void HListView::Update() {
    if (!hCtr_) {
        return;
    }
    if (oldPos_ != AimPos) {
        oldPos_ = AimPos;
        moveState_ = MoveState::ControleByAim;
    }
    const bool touched = TouchablePanel->OnTouched;
    if (!isLastFramTouched_ && touched) {
        moveState_ = MoveState::ControleByTouch;
        startTouchPos_ = hCtr_->Pos();
    } else if (isLastFramTouched_ && !touched) {
        moveState_ = MoveState::ControleBySpeed;
        if (AutoFit && ValidIndex(NearestIndex())) {
            SetInIndex(NearestIndex());
            AimPos = hCtr_->GetPosByIndex(inIndex_);
            moveState_ = MoveState::ControleByAim;
        }
        OnSlider(hCtr_->Pos() - startTouchPos_);
    }
    isLastFramTouched_ = touched;
    const float dt = Time::DeltaTime();
    float pos = hCtr_->Pos();
    switch (moveState_) {
    case MoveState::ControleBySpeed: {
        pos += touchMoveSpeed_ * dt;
        // The factor works per frame, whatever dt is: 0.1 turns a speed of 600 into 540.
        const float slowed = touchMoveSpeed_ * autoMoveFactor;
        touchMoveSpeed_ -= slowed;
        if (slowed * touchMoveSpeed_ < 0) {
            moveState_ = MoveState::InStatic;
        }
        break;
    }
    case MoveState::ControleByAim:
        if (std::abs(AimPos - pos) <= HorizontalSnap) {
            pos = AimPos;
            moveState_ = MoveState::InStatic;
        } else {
            const float next = pos + (AimPos - pos) * dt * Speed;
            // A long frame can carry the step past the aim: from 0 towards 100 with a dt of 0.2
            // and a Speed of 8, next is 160. The opposite signs show it, and the position stops at
            // 100.
            pos = (next - AimPos) * (pos - AimPos) < 0 ? AimPos : next;
        }
        break;
    case MoveState::ControleByTouch:
        pos = startTouchPos_ +
              (TouchablePanel->InTouchPos.x - TouchablePanel->TouchDownPos.x) / GetWorldPerUI();
        touchMoveSpeed_ = dt > 0 ? (pos - lastFramePos_) / dt : 0;
        break;
    default:
        break;
    }
    pos = Clamp(pos, hCtr_->GetEndPos(), 0.0F);
    if (pos != hCtr_->Pos()) {
        hCtr_->SetPos(pos);
    }
    lastFramePos_ = pos;
}

void VLlistView::ToggleToIndex(int index) {
    if (!ValidIndex(index)) {
        return;
    }
    SetInIndex(index);
    AimPos = hCtr_->GetPosByIndex(index);
    // If the list already stands at the aim, the two are equal and Update starts no move.
    oldPos_ = hCtr_->Pos();
}

void VLlistView::ToggleToAtOnce(int index) {
    if (ValidIndex(index)) {
        hCtr_->SetPos(hCtr_->GetPosByIndex(index));
    }
}

// Width means the extent along the scrolling axis, here the height, which lets the base class
// serve both directions.
float VLlistView::GetPortWidth() { return ListViewRectTransform->Size().y; }

Handle<IHListViewItem> VLlistView::GetNewItem() {
    const Handle<VListViewItem> item = CopyTemplate()->GetComponent<VListViewItem>();
    item->VListView = this;
    return item;
}

float VLlistView::GetItemWidth() { return ListViewItem->node()->Size().y; }

Handle<Node> VLlistView::Template() const { return ListViewItem->node(); }

void VLlistView::Update() {
    if (!hCtr_) {
        return;
    }
    SetInIndex(NearestIndex());
    if (oldPos_ != AimPos) {
        oldPos_ = AimPos;
        moveState_ = MoveState::ControleByAim;
    }
    const bool touched = TouchablePanel->OnTouched;
    if (!isLastFramTouched_ && touched) {
        moveState_ = MoveState::ControleByTouch;
        startTouchPos_ = hCtr_->Pos();
    } else if (isLastFramTouched_ && !touched) {
        moveState_ = MoveState::ControleBySpeed;
        if (AutoFit) {
            if (ValidIndex(inIndex_)) {
                AimPos = hCtr_->GetPosByIndex(inIndex_);
            }
            moveState_ = MoveState::ControleByAim;
        }
    }
    float pos = hCtr_->Pos();
    // A touched list may be pulled past its ends. Once let go it returns to the end it passed, and
    // this overrides the throw or fit chosen above.
    if (!touched && pos > 0) {
        AimPos = 0;
        moveState_ = MoveState::ControleByAim;
    } else if (!touched && pos < hCtr_->GetEndPos()) {
        AimPos = hCtr_->GetEndPos();
        moveState_ = MoveState::ControleByAim;
    }
    isLastFramTouched_ = touched;
    const float dt = Time::DeltaTime();
    switch (moveState_) {
    case MoveState::ControleBySpeed: {
        pos += touchMoveSpeed_ * dt;
        float change = 0;
        if (dynamicFactor) {
            change = -touchMoveSpeed_ * autoMoveFactor;
            touchMoveSpeed_ += change;
        } else {
            // Constant braking: with a dt of 0.02 a speed of 600 loses 40. The change and the
            // speed have opposite signs until the speed passes zero, and equal signs end the throw
            // below.
            change = touchMoveSpeed_ > 0 ? -Deceleration : Deceleration;
            touchMoveSpeed_ += change * dt;
        }
        if (change * touchMoveSpeed_ > 0 || std::abs(touchMoveSpeed_) < staticSpeed) {
            // The next Update finds this new aim, enters ControleByAim and settles in the same
            // pass, so listeners are told "static" once.
            AimPos = pos;
            moveState_ = MoveState::InStatic;
        }
        break;
    }
    case MoveState::ControleByAim:
        if (std::abs(AimPos - pos) <= VerticalSnap) {
            pos = AimPos;
            moveState_ = MoveState::InStatic;
        } else {
            pos += (AimPos - pos) * dt * Speed;
        }
        break;
    case MoveState::ControleByTouch:
        // Dragging up lowers the position, towards later items, so the difference is taken the
        // other way round than in the sideways list.
        pos = startTouchPos_ +
              (TouchablePanel->TouchDownPos.y - TouchablePanel->InTouchPos.y) / GetWorldPerUI();
        touchMoveSpeed_ = dt > 0 ? (pos - lastFramePos_) / dt : 0;
        break;
    default:
        break;
    }
    if (pos != hCtr_->Pos()) {
        hCtr_->SetPos(pos);
    }
    lastFramePos_ = pos;
    if (lastState_ != MoveState::InStatic && moveState_ == MoveState::InStatic) {
        ActorListeners.TellAll(std::string("static"), this);
    }
    lastState_ = moveState_;
}

// Without init, an index equal to the recorded one brings no new SetData.
void PagedListItem::RefreshData(int index, bool init) {
    if (init) {
        SetData(index);
    } else if (index != std::exchange(oldId_, index)) {
        SetData(index);
    }
}

void HListViewItem::SetPos(float x) {
    const Vector2 home = HListView->InitModPosition;
    node()->SetAnchoredPosition({home.x + x, home.y});
}

void VListViewItem::SetPos(float x) {
    const Vector2 home = VListView->InitModPosition;
    // y grows upwards, so a larger offset puts the item lower.
    node()->SetAnchoredPosition({home.x, home.y - x});
}

}  // namespace r47
