// A list that snaps: one row or one column of equal cells, along its `axis`, of which a handful of
// views are used again for any number of entries. The finger comes from a TouchablePanel, and one
// position says where the list stands: 0 with entry 0 at the first view's home, and negative
// towards the later entries. A row of pages is a pager, a column a list that glides to rest.
#pragma once

#include "core/listeners.h"
#include "engine/scene/node.h"

namespace r47 {

class TouchablePanel;

// A view of one entry.
class IHListViewItem : public Component {
public:
    // With `init` the entry is shown even when the view showed it already.
    virtual void RefreshData(int index, bool init) = 0;
    virtual void InitRefresh() = 0;
    virtual void SetPos(float x) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void resetOldId() = 0;
    virtual void DoSomeThing(int someThing) = 0;
};

// The list that the controller arranges.
class IHListView : public Component {
public:
    virtual float GetPortWidth() = 0;
    virtual Handle<IHListViewItem> GetNewItem() = 0;
    virtual void RemoveItem(const Handle<IHListViewItem>& item) = 0;
    virtual float GetItemWidth() = 0;
};

class IHListViewListener {
public:
    virtual ~IHListViewListener() = default;
    virtual void OnIndexChange(int oldIndex, int newIndex) = 0;
};

// Which entry each view shows, and where: entry i always lands in view i mod the number of views.
template <class T>
class HListViewControler {
public:
    explicit HListViewControler(Handle<IHListView> hListView) : hListView_(std::move(hListView)) {}

    void Init() {}

    void UpdateList(int itemCount) {
        itemCount_ = std::max(itemCount, 0);
        const float port = hListView_->GetPortWidth();
        const float width = hListView_->GetItemWidth();
        int needed = width > 0 ? static_cast<int>(port / width) + 1 : 1;
        needed = std::max(needed, 1);
        const int missing = needed - listViewItemList_.Count() + 1;
        for (int i = 0; i < missing; ++i) {
            listViewItemList_.Add(hListView_->GetNewItem());
        }
        if (missing < 0) {
            listViewItemList_.RemoveLast();
        }
        vXmax_ = width * static_cast<float>(itemCount_);
        inPercentX_ = vXmax_ - port;
        endPos_ = inPercentX_ < 0 ? 0 : -inPercentX_;
        Refresh(true);
    }

    float Pos() const { return pos_; }
    void SetPos(float value) {
        pos_ = value;
        SetPercentPosition(vXmax_ > 0 ? -value / vXmax_ : 0);
    }
    float PercentPosition() const { return percentPosition_; }
    void SetPercentPosition(float value) {
        percentPosition_ = value;
        Refresh(false);
    }
    // As a part of the length that can be scrolled.
    void SetScrolPosition(float value) {
        scrolPosition_ = value;
        SetPercentPosition(vXmax_ > 0 ? inPercentX_ * value / vXmax_ : 0);
    }

    float GetEndPos() const { return endPos_; }
    float GetMaxLength() const { return vXmax_; }
    int GetListDataCount() const { return itemCount_; }
    const List<Handle<IHListViewItem>>& Views() const { return listViewItemList_; }

    float GetPosByIndex(int index) const {
        if (index < 0 || index >= itemCount_) {
            throw RangeError("index out of range");
        }
        return -(static_cast<float>(index) / static_cast<float>(itemCount_)) * vXmax_;
    }

private:
    void Refresh(bool init) {
        const float width = hListView_->GetItemWidth();
        const int count = listViewItemList_.Count();
        listViewPos_ = -percentPosition_ * vXmax_;
        const int start = static_cast<int>(percentPosition_ * static_cast<float>(itemCount_));
        const int end = start + count;
        if (itemsShowFlag_.Count() != count) {
            itemsShowFlag_ = List<bool>::Repeat(false, count);
        }
        const bool allShown = end < itemCount_ && start >= 0;
        for (int slot = 0; slot < count; ++slot) {
            itemsShowFlag_[slot] = allShown;
        }
        for (int index = std::max(start, 0); index < std::min(end, itemCount_); ++index) {
            const int slot = index % count;
            itemsShowFlag_[slot] = true;
            listViewItemList_[slot]->RefreshData(index, init);
            listViewItemList_[slot]->SetPos(listViewPos_ + width * static_cast<float>(index));
        }
        for (int slot = 0; slot < count; ++slot) {
            itemsShowFlag_[slot] ? listViewItemList_[slot]->Show()
                                 : listViewItemList_[slot]->Hide();
        }
    }

    Handle<IHListView> hListView_;
    List<Handle<IHListViewItem>> listViewItemList_;
    float vXmax_ = 0;
    float inPercentX_ = 0;
    float percentPosition_ = 0;
    float scrolPosition_ = 0;
    float endPos_ = 0;
    float pos_ = 0;
    int itemCount_ = 0;
    float listViewPos_ = 0;
    List<bool> itemsShowFlag_;
};

class PagedListItem;

class PagedList : public IHListView, public ISimActor {
public:
    enum class Axis { Horizontal, Vertical };
    enum class MoveState {
        ControleByTouch,
        ControleByAim,
        ControleBySpeed,
        ContoleToSide,
        InStatic,
        ControleByIndex
    };

    Axis axis = Axis::Horizontal;
    ListenersFacecade<IHListViewListener> ListenersFacecade;
    Handle<r47::TouchablePanel> TouchablePanel;
    // Its width, or height, is the port's.
    Handle<Node> ListViewRectTransform;
    // The template of the cells, hidden once the list is prepared.
    Handle<PagedListItem> ListViewItem;
    // Snap to the nearest entry when the finger lifts.
    bool AutoFit = false;
    // How quickly an aim is approached, a second.
    float Speed = 10;
    // The part of the throw's speed lost each frame.
    float autoMoveFactor = 0.1F;
    // Below this speed a throw comes to rest.
    float staticSpeed = 10;
    // Inertia decays by `autoMoveFactor` a frame; without, by 2000 units a second each second.
    bool dynamicFactor = true;
    // A drag at least this long turns one entry; none are turned so by default.
    float sliderChangePageNum = std::numeric_limits<float>::max();
    float AimPos = 0;
    // The home of entry 0: the template's anchored position.
    Vector2 InitModPosition{0};
    // With the index in view, after the listeners.
    Action<int> OnIndexChangeAction;
    // Told "static" each time the list comes to rest.
    ActorListeners ActorListeners;

    void UpdateList(const List<int>& indexList);
    void UpdateCount(int count);
    int GetItemCount() const { return hCtr_ ? hCtr_->GetListDataCount() : 0; }
    int InIndex() const { return inIndex_; }
    void SetInIndex(int index);
    void PageNext() { ToggleToIndex(inIndex_ + 1); }
    void PagePrev() { ToggleToIndex(inIndex_ - 1); }
    // Glides to the entry; at once with the Quik one.
    void ToggleToIndex(int index);
    void ToggleToIndexQuik(int index);
    void ToggleToPersent(float per) {
        AimPos = -(hCtr_ ? hCtr_->GetMaxLength() : 0) * per;
        moveState_ = MoveState::ControleByAim;
    }
    int GetInIndexByPos() const { return hCtr_ ? NearestIndex() : 0; }
    MoveState GetMoveState() const { return moveState_; }
    float GetPos() const { return hCtr_ ? hCtr_->Pos() : 0; }
    float GetEndPos() const { return hCtr_ ? hCtr_->GetEndPos() : 0; }
    // Along the axis: right for a row, down for a column.
    Vector2 Along(float distance) const {
        return axis == Axis::Horizontal ? Vector2(distance, 0) : Vector2(0, -distance);
    }

    float GetPortWidth() override;
    Handle<IHListViewItem> GetNewItem() override;
    float GetItemWidth() override;
    void RemoveItem(const Handle<IHListViewItem>& item) override;
    void Tell(const Any&, const Handle<ISimActor>&) override {}

protected:
    void Start() override { Prepare(); }

private:
    void Update() override;
    // Hides the template and notes its place, once.
    void Prepare();
    bool ValidIndex(int index) const { return hCtr_ && index >= 0 && index < GetItemCount(); }
    int NearestIndex() const;
    float GetWorldPerUI();
    // Where the finger has moved the list since it came down.
    float TouchTravel() const;
    // The position of the next frame, for the state the list is in.
    float Move(float pos, float dt);
    void ComeToRest();

    std::optional<HListViewControler<int>> hCtr_;
    int inIndex_ = 0;
    int oldIndex_ = -1;
    bool isLastFramTouched_ = false;
    float startTouchPos_ = 0;
    float lastFramePos_ = 0;
    float touchMoveSpeed_ = 0;
    MoveState moveState_ = MoveState::InStatic;
    float ui2World_ = 0;
    bool prepared_ = false;
};

// A cell of a list; a cell overrides SetData.
class PagedListItem : public IHListViewItem {
public:
    Handle<PagedList> list;

    void RefreshData(int index, bool init) override;
    void InitRefresh() override {}
    void SetPos(float x) override;
    void Hide() override { SetActive(false); }
    void Show() override { SetActive(true); }
    void resetOldId() override { oldId_ = -1; }
    void DoSomeThing(int) override {}
    virtual void SetData(int index) = 0;

private:
    int oldId_ = -1;
};

}  // namespace r47
