/*
 * Moves a strip of reused cells by one position, frame by frame. UpdateList or UpdateCount must
 * come first, as they create the controller that owns the position and the views; until then
 * Update does nothing. Each Update turns a finger's landing or lifting into a move state, lets
 * Move work out the next position for it, clamps that and hands it to the controller, which binds
 * and places the cells through PagedListItem. The index in view changes through SetInIndex, which
 * tells the listeners.
 */
#include "ui/lists/paged_list.h"

#include "engine/scene/time.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// How far the template is moved to learn how large a unit of the list is in the world.
constexpr float MeasuringOffset = 100;
// Within this the aim counts as reached.
constexpr float Snap = 1;
// Of a throw without the dynamic factor, in units a second each second.
constexpr float Deceleration = 2000;

}  // namespace

R47_ENUM(PagedList::Axis, Horizontal, Vertical);
R47_COMPONENT(IHListViewItem, Component);
R47_COMPONENT(IHListView, Component);
R47_COMPONENT(PagedList, IHListView,
              Fields(axis, TouchablePanel, ListViewRectTransform, ListViewItem, AutoFit, Speed,
                     autoMoveFactor, staticSpeed, dynamicFactor, sliderChangePageNum),
              Methods(PageNext, PagePrev, ToggleToIndex, ToggleToIndexQuik));
R47_COMPONENT(PagedListItem, IHListViewItem, Optional(list));

// Only the count of the list matters here; its values are not read. Cells get plain positions from
// 0 up.
void PagedList::UpdateList(const List<int>& indexList) {
    Prepare();
    if (!hCtr_) {
        hCtr_.emplace(this);
    }
    hCtr_->UpdateList(indexList.Count());
}

void PagedList::UpdateCount(int count) {
    Prepare();
    if (!hCtr_) {
        hCtr_.emplace(this);
    }
    // A refresh with init binds the views without noting the index, so their old ones are
    // forgotten first; a view would otherwise skip an entry that matches its stale index.
    for (const Handle<IHListViewItem>& view : hCtr_->Views()) {
        view->resetOldId();
    }
    hCtr_->UpdateList(count);
}

void PagedList::SetInIndex(int index) {
    inIndex_ = index;
    // Listeners hear only real changes. As oldIndex_ starts at -1, a first call with 0 is told as
    // -1 to 0. The range is left to the caller.
    if (index != oldIndex_) {
        const int old = std::exchange(oldIndex_, index);
        ListenersFacecade.ForEach(
            [&](IHListViewListener& listener) { listener.OnIndexChange(old, index); });
        OnIndexChangeAction(index);
    }
}

void PagedList::ToggleToIndex(int index) {
    if (!ValidIndex(index)) {
        return;
    }
    // The index is announced as the glide starts, not when it arrives. Entry 2 of 5 cells 100 wide
    // has its aim at -200.
    SetInIndex(index);
    AimPos = hCtr_->GetPosByIndex(index);
    moveState_ = MoveState::ControleByAim;
}

void PagedList::ToggleToIndexQuik(int index) {
    if (ValidIndex(index)) {
        hCtr_->SetPos(hCtr_->GetPosByIndex(index));
        SetInIndex(index);
    }
}

float PagedList::GetPortWidth() {
    const Vector2 size = ListViewRectTransform->Size();
    return axis == Axis::Horizontal ? size.x : size.y;
}

Handle<IHListViewItem> PagedList::GetNewItem() {
    const Handle<Node> model = ListViewItem->node();
    const Handle<Node> copy = Instantiate(model, model->Parent());
    copy->SetLocalScale(model->LocalScale());
    copy->SetActive(true);
    const Handle<PagedListItem> item = copy->GetComponent<PagedListItem>();
    item->list = this;
    return item;
}

float PagedList::GetItemWidth() {
    const Vector2 size = ListViewItem->node()->Size();
    return axis == Axis::Horizontal ? size.x : size.y;
}

void PagedList::RemoveItem(const Handle<IHListViewItem>& item) {
    if (item) {
        Destroy(item->node());
    }
}

// UpdateList may run before Start, so both call this. The home must be noted before any cell is
// placed, because SetPos adds to it.
void PagedList::Prepare() {
    if (!std::exchange(prepared_, true)) {
        ListViewItem->node()->SetActive(false);
        InitModPosition = ListViewItem->node()->AnchoredPosition();
    }
}

int PagedList::NearestIndex() const {
    const float width = const_cast<PagedList*>(this)->GetItemWidth();
    // Half a cell is added before truncating: with cells 100 wide, -240 gives 2 and -260 gives 3.
    // An empty list gives 0 too, hence the ValidIndex checks in Update and ComeToRest.
    return width > 0 ? static_cast<int>(-(hCtr_->Pos() - width * 0.5F) / width) : 0;
}

// Canvases scale alike along both axes, so that the template's move along x measures either.
float PagedList::GetWorldPerUI() {
    if (ui2World_ == 0) {
        const Handle<Node> model = ListViewItem->node();
        const float before = model->Position().x;
        // The template stays where this puts it; cells are placed from InitModPosition, which
        // Prepare noted earlier.
        model->SetAnchoredPosition(model->AnchoredPosition() + Vector2(MeasuringOffset, 0));
        const float measured = (model->Position().x - before) / MeasuringOffset;
        // Never 0, which would mean unmeasured and would be a divisor in Move.
        ui2World_ = measured != 0 ? measured : 1;
    }
    return ui2World_;
}

float PagedList::TouchTravel() const {
    const Vector2 moved = TouchablePanel->InTouchPos - TouchablePanel->TouchDownPos;
    // Moving the finger up raises y but must lower the position, towards later entries.
    return axis == Axis::Horizontal ? moved.x : -moved.y;
}

void PagedList::Update() {
    if (!hCtr_) {
        return;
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
        const float dragged = hCtr_->Pos() - startTouchPos_;
        // Runs after the AutoFit aim and replaces it when a neighbour exists; at either end the
        // turn is ignored and the state set above stands.
        if (std::abs(dragged) >= sliderChangePageNum) {
            dragged < 0 ? PageNext() : PagePrev();
        }
    }
    isLastFramTouched_ = touched;
    // Taken after the touch handling, so that ComeToRest runs once, in the frame in which Move
    // itself ends the motion.
    const MoveState before = moveState_;
    // The end is 0 or negative: 5 cells of 100 in a port of 300 allow -200 to 0, and content that
    // fits cannot move.
    const float pos = Clamp(Move(hCtr_->Pos(), Time::DeltaTime()), hCtr_->GetEndPos(), 0.0F);
    if (pos != hCtr_->Pos()) {
        hCtr_->SetPos(pos);
    }
    lastFramePos_ = pos;
    if (before != MoveState::InStatic && moveState_ == MoveState::InStatic) {
        ComeToRest();
    }
}

float PagedList::Move(float pos, float dt) {
    switch (moveState_) {
    case MoveState::ControleBySpeed: {
        pos += touchMoveSpeed_ * dt;
        float change = 0;
        if (dynamicFactor) {
            change = -touchMoveSpeed_ * autoMoveFactor;
            touchMoveSpeed_ += change;
        } else {
            change = touchMoveSpeed_ > 0 ? -Deceleration : Deceleration;
            touchMoveSpeed_ += change * dt;
        }
        // Equal signs mean that braking has turned the speed round: 20 less 2000 * 0.02 is -20, so
        // the throw ends instead of running backwards.
        if (change * touchMoveSpeed_ > 0 || std::abs(touchMoveSpeed_) < staticSpeed) {
            moveState_ = MoveState::InStatic;
        }
        return pos;
    }
    case MoveState::ControleByAim: {
        if (std::abs(AimPos - pos) <= Snap) {
            moveState_ = MoveState::InStatic;
            return AimPos;
        }
        const float next = pos + (AimPos - pos) * dt * Speed;
        // Each frame covers a share of what is left: at Speed 10 and 0.02 seconds, 0 goes to -40
        // and then -72 for an aim of -200. In a long frame the share can exceed 1, and the aim is
        // returned instead of overshooting.
        return (next - AimPos) * (pos - AimPos) < 0 ? AimPos : next;
    }
    case MoveState::ControleByTouch:
        pos = startTouchPos_ + TouchTravel() / GetWorldPerUI();
        // The last value measured under the finger becomes the throw's speed on release. A frame
        // of no duration must not divide.
        touchMoveSpeed_ = dt > 0 ? (pos - lastFramePos_) / dt : 0;
        return pos;
    default:
        return pos;
    }
}

// A list that came to rest of itself shows the entry nearest; one that was aimed shows its aim.
void PagedList::ComeToRest() {
    AimPos = hCtr_->Pos();
    // ToggleToPersent sets no index, so without AutoFit its entry is found here, before the actors
    // are told.
    if (!AutoFit && ValidIndex(NearestIndex())) {
        SetInIndex(NearestIndex());
    }
    ActorListeners.TellAll(std::string("static"), this);
}

void PagedListItem::RefreshData(int index, bool init) {
    if (init) {
        SetData(index);
    } else if (index != std::exchange(oldId_, index)) {
        SetData(index);
    }
}

void PagedListItem::SetPos(float x) {
    node()->SetAnchoredPosition(list->InitModPosition + list->Along(x));
}

}  // namespace r47
