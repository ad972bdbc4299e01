// Content that follows the size of what it shows: a list of cells of different heights, a column
// or grid as high as its shown children, a history row as high as its text, and nodes as wide as
// their parent.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "engine/widgets/size_fitter.h"

namespace r47 {

class GridLayout;
class Label;
class VerticalLayout;

namespace DiffItemAdapt {

// The base of the cells of a ContentContainer. A cell fills itself with an entry, and with
// `setHheight` takes the height that its content needs.
class ItemBase : public ListRow {
public:
    virtual void SetData(const Any& obj, bool setHheight = true);
    virtual void Hide() { SetActive(false); }

    // Its height, with its width kept.
    float mHeight() const;
    void SetmHeight(float height);
};

// A vertical list of cells whose heights differ, measured as they come into view. Its first
// template child is the cell, an ItemBase.
class ContentContainer : public RecyclingList {
public:
    // Room above the first cell and below the last, and between cells.
    float top = 0;
    float bottom = 0;
    float spacing = 0;

    // Puts the top of cell `itemIn` at the top of the view; 0, or one out of range, the list's top.
    template <class T>
    void SetDataList(const List<T>& list, int itemIn = 0) {
        Bind(list.Select([](const T& entry) { return Any(entry); }), itemIn);
    }
    void ShowItem(int itemIn);
    void Clear();

private:
    void Bind(List<Any> datas, int itemIn);
    void ApplySpacing();

    List<Any> datas_;
};

}  // namespace DiffItemAdapt

// Makes its node as high as its shown children, as laid out by its column or grid.
class UIContentHeightFitter : public Component {
public:
    Handle<VerticalLayout> vertical;
    Handle<GridLayout> grid;
    List<Handle<Node>> rects;

    void SetHeight();
    void SetRects();
    // A child that shows a text takes the text's height.
    void SetText(const Handle<Node>& re);

private:
    float Measure();
};

// A history row of a recycling list, as high as its text. Subclasses fill `content` in InitData.
class UIHeightFitterListItem : public ListRow {
public:
    Handle<Label> time;
    Handle<Label> content;
    Handle<UIContentHeightFitter> fitter;

    virtual void InitData();
    // "【yy/MM/dd HH:mm】" of a time in milliseconds.
    void SetDateTime(std::int64_t timeStramp);
    // Fits the height, and moves the rows after it.
    void AnalysisContent();
};

// A size fitter that can be told to measure again.
class UIContentSizeFitter : public SizeFitter {
public:
    void Change();
};

// Takes its parent's width, and its height if asked, once the frame is laid out.
class UiSetWidthFromPrent : public Component {
public:
    bool width = true;
    bool height = false;

    Task<> Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace r47
