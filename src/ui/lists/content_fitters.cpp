/*
 * Fits nodes to their content or their parent. ContentContainer keeps its entries in datas_ and
 * gives the list a provider that fills a row from there when one is asked for. A history row fits
 * itself through its UIContentHeightFitter, which collects the children, measures them and sets
 * the node's height, and only then reports its new size. The last component copies its parent's
 * size at the end of a frame.
 */
#include "ui/lists/content_fitters.h"

#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/linear_layout.h"

namespace r47 {

R47_COMPONENT(DiffItemAdapt::ItemBase, ListRow);
R47_COMPONENT(DiffItemAdapt::ContentContainer, RecyclingList, Fields(top, bottom, spacing));
R47_COMPONENT(UIContentHeightFitter, Component, Optional(vertical, grid, rects),
              Methods(SetHeight));
R47_COMPONENT(UIHeightFitterListItem, ListRow, Fields(content), Optional(time, fitter));
R47_COMPONENT(UIContentSizeFitter, SizeFitter, Methods(Change));
R47_COMPONENT(UiSetWidthFromPrent, Component, Fields(width, height));

namespace DiffItemAdapt {

void ItemBase::SetData(const Any&, bool) {}

float ItemBase::mHeight() const { return node()->Size().y; }

// A cell that sets its height no longer follows its content's.
void ItemBase::SetmHeight(float height) {
    if (const Handle<SizeFitter> fitter = node()->GetComponent<SizeFitter>()) {
        fitter->SetFitHeight(false);
    }
    node()->SetHeight(height);
}

void ContentContainer::ShowItem(int itemIn) {
    ScrollTo(itemIn > 0 && itemIn < Count() ? itemIn : 0);
}

void ContentContainer::Clear() {
    datas_.Clear();
    SetCount(0);
}

void ContentContainer::Bind(List<Any> datas, int itemIn) {
    // Spacing and entries are both in place before Show, since the provider reads datas_ by index.
    ApplySpacing();
    datas_ = std::move(datas);
    Show(datas_.Count(),
         Provider(this,
                  [this](const Handle<RecyclingList>&, int index) {
                      const Handle<ListRow> row = TakeRow();
                      const Handle<ItemBase> cell = row.As<ItemBase>();
                      // A row that is no ItemBase is still returned, but unfilled.
                      if (cell) {
                          cell->SetData(datas_[index], true);
                      }
                      return row;
                  }),
         true);
    ShowItem(itemIn);
}

void ContentContainer::ApplySpacing() {
    padding.top = top;
    padding.bottom = bottom;
    gap = spacing;
}

}  // namespace DiffItemAdapt

void UIContentHeightFitter::SetHeight() {
    // Collected anew each time, so that children added or removed since the last call are counted
    // rightly.
    SetRects();
    node()->SetHeight(Measure());
}

void UIContentHeightFitter::SetRects() {
    rects.Clear();
    for (const Ref<Node>& child : node()->Children()) {
        rects.Add(child);
    }
}

void UIContentHeightFitter::SetText(const Handle<Node>& re) {
    if (const Handle<Label> label = re->GetComponent<Label>()) {
        re->SetHeight(label->PreferredHeight());
    }
}

float UIContentHeightFitter::Measure() {
    const List<Handle<Node>> counted = rects.Where([](const Handle<Node>& child) {
        const Handle<LayoutElement> element = child->GetComponent<LayoutElement>();
        return child->ActiveSelf() && !(element && element->IgnoreLayout());
    });
    float result = 0;
    if (grid) {
        const int columns = std::max(grid->Columns(), 1);
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. With cells 100 high, a gap
        // of 10 and a padding of 5 above and below, the height is 3 * 110 - 10 + 10 = 330.
        const int rows = (counted.Count() + columns - 1) / columns;
        if (rows > 0) {
            result = static_cast<float>(rows) * (grid->CellSize().y + grid->Gap().y) -
                     grid->Gap().y + grid->Padding().top + grid->Padding().bottom;
        }
    } else if (vertical) {
        for (const Handle<Node>& child : counted) {
            // The text's height is set before the child's size is read, so that a changed text
            // counts at once. Each child brings a gap, one too many, which is taken off below:
            // heights 30 and 50 with a gap of 10 sum to 100, then 90 plus the padding.
            SetText(child);
            result += child->Size().y + vertical->Gap();
        }
        if (!counted.IsEmpty()) {
            result += vertical->Padding().top + vertical->Padding().bottom - vertical->Gap();
        }
    }
    // The minimum also holds for a node with nothing to count, whose result is otherwise 0.
    if (const Handle<LayoutElement> own = node()->GetComponent<LayoutElement>();
        own && own->MinHeight() > 0) {
        result = std::max(result, own->MinHeight());
    }
    return result;
}

void UIHeightFitterListItem::InitData() { content->SetText(""); }

void UIHeightFitterListItem::SetDateTime(std::int64_t timeStramp) {
    if (time) {
        time->SetText("[" + DateTimeUtils::ToMilliDateTimeStrFormat(timeStramp, "yy/MM/dd HH:mm") +
                      "]");
    }
}

void UIHeightFitterListItem::AnalysisContent() {
    // The height is fitted before SizeChanged, which would otherwise report the old one.
    if (fitter) {
        fitter->SetHeight();
    }
    SizeChanged();
}

void UIContentSizeFitter::Change() { Layout::MarkDirty(*node()); }

Task<> UiSetWidthFromPrent::Refresh() {
    co_await Wait::EndOfFrame(node());
    // Looked up after the wait, so a node moved in the meantime follows its new parent.
    const Handle<Node> parent = node()->Parent();
    if (!parent) {
        co_return;
    }
    Vector2 size = node()->Size();
    if (width) {
        size.x = parent->Size().x;
    }
    if (height) {
        size.y = parent->Size().y;
    }
    node()->SetSize(size);
}

}  // namespace r47
