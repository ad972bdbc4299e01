/*
 * Glides a scroll view's content along one axis until the chosen child is in the middle. Center
 * measures through Reset, which fills childrenPos_ with the content position that centres each
 * child. ToLeft, ToRight and the end of a drag only look positions up there, so until a Center has
 * run they have nothing to glide to. They set targetPos_ and isCentering_, and Update then moves
 * the content until it arrives or a new drag stops it.
 */
#include "ui/lists/center_on_child.h"

#include "engine/scene/time.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/linear_layout.h"
#include "engine/widgets/scroll_view.h"

namespace r47 {
namespace {

constexpr float Arrived = 0.01F;

}  // namespace

R47_ENUM(ScrollDir, Horizontal, Vertical);
R47_COMPONENT(UGUICenterOnChild, Component, Fields(Dir, MoveToCenterSpeed),
              Methods(Center, ToLeft, ToRight));

void UGUICenterOnChild::Center(int index) {
    // Runs before the range check, which is against the positions it measures. A layout that does
    // not fit Dir leaves them empty, and then every index throws.
    Reset();
    if (index < 0 || index >= childrenPos_.Count()) {
        throw RangeError(Format("{0} has no child {1} to centre", node()->Path(), index));
    }
    GlideTo(index);
}

void UGUICenterOnChild::ToLeft() {
    if (curCenterChildIndex_ >= 1 && curCenterChildIndex_ - 1 < childrenPos_.Count()) {
        GlideTo(curCenterChildIndex_ - 1);
    }
}

// With no child chosen (-1) this goes to child 0, while ToLeft does nothing.
void UGUICenterOnChild::ToRight() {
    if (content_ && curCenterChildIndex_ < content_->ChildCount() - 1 &&
        curCenterChildIndex_ + 1 < childrenPos_.Count()) {
        GlideTo(curCenterChildIndex_ + 1);
    }
}

Handle<Node> UGUICenterOnChild::CurCenterChildItem() const {
    const bool within =
        content_ && curCenterChildIndex_ >= 0 && curCenterChildIndex_ < content_->ChildCount();
    return within ? content_->Child(curCenterChildIndex_) : nullptr;
}

void UGUICenterOnChild::Awake() {
    scrollView_ = node()->GetComponent<ScrollView>();
    if (!scrollView_) {
        Log::Error("ScrollRect is null");
        return;
    }
    content_ = scrollView_->content;
    scrollView_->onBeginDrag.Add(this, &UGUICenterOnChild::OnBeginDrag);
    scrollView_->onEndDrag.Add(this, &UGUICenterOnChild::OnEndDrag);
}

void UGUICenterOnChild::Update() {
    if (!isCentering_ || !content_) {
        return;
    }
    // Capped at 1 so that a long frame lands on the target and not past it: at speed 10, a frame
    // of 0.02 seconds covers 0.2 of what is left, and one of 0.5 seconds all of it.
    const float step = std::min(MoveToCenterSpeed * Time::DeltaTime(), 1.0F);
    SetContentPos(Lerp(ContentPos(), targetPos_, step));
    if (std::abs(ContentPos() - targetPos_) < Arrived) {
        isCentering_ = false;
    }
}

// Where the content must stand for each child to be in the middle.
void UGUICenterOnChild::Reset() {
    childrenPos_.Clear();
    if (!content_) {
        return;
    }
    // Centring the first or last child can need the content to stand beyond its own edges.
    scrollView_->movement = ScrollMovement::Unrestricted;
    const Handle<HorizontalLayout> row = content_->GetComponent<HorizontalLayout>();
    const Handle<VerticalLayout> column = content_->GetComponent<VerticalLayout>();
    const Handle<GridLayout> grid = content_->GetComponent<GridLayout>();
    if (!row && !column && !grid) {
        Log::Error("LayoutGroup component is null");
    }
    const Vector2 view = node()->Size();
    const bool across = Dir == ScrollDir::Horizontal;
    const Handle<LayoutGroup> group = row      ? Handle<LayoutGroup>(row)
                                      : column ? Handle<LayoutGroup>(column)
                                               : grid;
    const float padding = group ? group->Padding().left : 0;
    const auto sizeOf = [&](int i) { return content_->Child(i)->Size(); };
    for (int i = 0; i < content_->ChildCount(); ++i) {
        float position = 0;
        if (across && row) {
            const float gap = row->Gap();
            // The first position is worked out from the view, each later one from the one before.
            // In a view 400 wide, with children of 100, a gap of 10 and no padding, they are 200 -
            // 50 = 150, then 150 - 110 = 40.
            position =
                i == 0 ? view.x * 0.5F - sizeOf(0).x * 0.5F - padding
                       : childrenPos_.Last() - (gap + sizeOf(i).x * 0.5F + sizeOf(i - 1).x * 0.5F);
        } else if (across && grid) {
            const float cell = grid->CellSize().x;
            position = i == 0 ? view.x * 0.5F - cell * 0.5F - padding
                              : childrenPos_.Last() - (cell + grid->Gap().x);
        } else if (!across && column) {
            const float gap = column->Gap();
            // Downwards the positions grow: with the same sizes they are 50 - 200 = -150, then
            // -150 + 110 = -40.
            position =
                i == 0 ? sizeOf(0).y * 0.5F - view.y * 0.5F - padding
                       : childrenPos_.Last() + (gap + sizeOf(i).y * 0.5F + sizeOf(i - 1).y * 0.5F);
        } else if (!across && grid) {
            const float cell = grid->CellSize().y;
            position = i == 0 ? cell * 0.5F - view.y * 0.5F - padding
                              : childrenPos_.Last() + (cell + grid->Gap().y);
        } else {
            Log::Error(across ? "Horizontal ScrollView is using VerticalLayoutGroup"
                              : "Vertical ScrollView is using HorizontalLayoutGroup");
            childrenPos_.Clear();
            return;
        }
        childrenPos_.Add(position);
    }
}

// Only a strictly smaller distance replaces the choice, so on a tie the earlier child wins. From
// 0, the positions 150, 40 and -70 give index 1. With no positions the index is -1 and the result
// 0.
float UGUICenterOnChild::FindClosestChildPos(float currentPos, int& index) const {
    index = -1;
    float closest = 0;
    for (int i = 0; i < childrenPos_.Count(); ++i) {
        if (index < 0 || std::abs(childrenPos_[i] - currentPos) < std::abs(closest - currentPos)) {
            closest = childrenPos_[i];
            index = i;
        }
    }
    return closest;
}

void UGUICenterOnChild::GlideTo(int index) {
    curCenterChildIndex_ = index;
    targetPos_ = childrenPos_[index];
    scrollView_->StopMovement();
    isCentering_ = true;
}

void UGUICenterOnChild::OnBeginDrag() {
    isCentering_ = false;
    curCenterChildIndex_ = -1;
}

void UGUICenterOnChild::OnEndDrag() {
    targetPos_ = FindClosestChildPos(ContentPos(), curCenterChildIndex_);
    scrollView_->StopMovement();
    // An index of -1 means that there are no measured positions, and no glide begins.
    isCentering_ = curCenterChildIndex_ >= 0;
    Action_OnEndDrag();
}

float UGUICenterOnChild::ContentPos() const {
    return content_->AnchoredPosition()[Dir == ScrollDir::Horizontal ? 0 : 1];
}

void UGUICenterOnChild::SetContentPos(float position) {
    Vector2 anchored = content_->AnchoredPosition();
    anchored[Dir == ScrollDir::Horizontal ? 0 : 1] = position;
    content_->SetAnchoredPosition(anchored);
}

}  // namespace r47
