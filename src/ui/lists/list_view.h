// The virtual list of the windows: a data list bound to cells of one item template, of which only
// those in view exist. Rows hold `LineCount` cells side by side:
//
//     bagList->UpdateList(items);  // each cell in view gets SetData(items[i], bagList)
//
// It scrolls like every list of the engine; OnScroll lets other surfaces throw it.
#pragma once

#include "engine/widgets/recycling_list.h"

namespace r47 {

class ListView;

// The base of the cells. Its layout values say how the list places it.
class BaseListViewItem : public Component, public IDragHandler {
public:
    // The list that last bound data to it.
    Handle<ListView> mListView;
    // Cells per row, and the pitch of columns and rows. A row height of 0 follows the content.
    int LineCount = 1;
    int ItemWidth = 0;
    int ItemHeight = 0;
    // Drags that start on it scroll its list; without, the cell keeps them to itself.
    bool drag = true;

    // Shows one entry. Cells that override it call the base first.
    virtual void SetData(const Any& data, Handle<ListView> listView);
    // Its row has left the view; what runs for the entry may stop.
    virtual void Virtualize() {}

    void OnDrag(const PointerEvent&) override {}
    bool WantsDrag(const PointerEvent&) override { return !drag; }
};

class ListView : public RecyclingList {
    using Binding = Action<Handle<BaseListViewItem>, int>;

public:
    // The cell template, a child of `content`; rows are made of copies of it.
    Handle<BaseListViewItem> ListViewItem;
    // Every bound-again entry gets a log line.
    bool EnableDebug = false;
    bool ResetPositionOnEnable = true;
    // The fastest a throw may move it, in units a frame.
    float MaxSpeed = 100;

    // A list of Refs or values; each cell in view gets its entry.
    template <class T>
    void UpdateList(const List<T>& list) {
        Bind(list.Count(), Binding(this, [list](const Handle<BaseListViewItem>& item, int index) {
                 item->SetData(Any(list[index]), item->mListView);
             }));
    }
    // The same, and then `onItemUpdated` with the cell as a `View`, or null if it is none.
    template <class T, class View>
    void UpdateList(const List<T>& list, Action<T, Handle<View>> onItemUpdated) {
        Bind(list.Count(),
             Binding(this, [list, onItemUpdated](const Handle<BaseListViewItem>& item, int index) {
                 item->SetData(Any(list[index]), item->mListView);
                 onItemUpdated(list[index], item.template As<View>());
             }));
    }
    // Gives the cells in view their entries again.
    void UpdateList();

    // Throws it: units a frame, upwards towards the later entries. Before any list is bound it
    // only warns.
    void OnScroll(float deltaY);

    // From 0 at the first entry to 1 at the last.
    float ScrollPercent();
    void SetScrollPercent(float percent);
    // How far it has scrolled from its start.
    float RootPosY();
    void SetRootPosY(float y);

    int DataCount() const { return inited_ ? dataCount_ : 0; }
    // The first and last entry with a cell in view.
    int RangeStart() const;
    int RangeEnd() const;
    bool IsAtFirstIndex() const { return DataCount() == 0 || RangeStart() == 0; }
    bool IsAtLastIndex() const { return DataCount() == 0 || RangeEnd() == DataCount() - 1; }
    float ContentHeight() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    // The cells of a row.
    int Columns() const;

private:
    void Bind(int count, Binding binding);
    void MakeLineTemplate();
    float HiddenLength();
    Handle<ListRow> FillLine(int line);
    void FillCell(const Handle<BaseListViewItem>& item, int index);

    Binding binding_;
    int dataCount_ = 0;
    bool inited_ = false;
};

// A list whose view is a mask of its own.
class UGUIListView : public ListView {
public:
    // The list's viewport when it is set.
    Handle<Node> Mask;

protected:
    void Awake() override;
};

// The bag's list, which gives its cells their data again whenever it starts.
class PackageCellListView : public ListView {
public:
    Handle<Node> Mask;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace r47
