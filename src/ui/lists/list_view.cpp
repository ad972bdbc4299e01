/*
 * Shows bound entries as rows of cells on top of RecyclingList, which deals in whole lines. Bind
 * stores the binding and the count and shows the lines; for a line that is asked for, FillLine
 * takes a row, hides the cells past the last entry and gives the others to the binding.
 * MakeLineTemplate has to build the row before the base class wakes or shows it. Scroll percent
 * runs from 0 at the top to 1 at the bottom, the reverse of the normalized position.
 */
#include "ui/lists/list_view.h"

namespace r47 {
namespace {

constexpr std::string_view LineName = "Line";
// Throws are counted in frames of the game's pace.
constexpr float FramesPerSecond = 30;

// The row of a list view: its cells side by side.
class ListViewLine : public ListRow {
protected:
    void OnReleased() override {
        for (const Ref<Node>& child : node()->Children()) {
            if (const Handle<BaseListViewItem> item = child->GetComponent<BaseListViewItem>()) {
                item->Virtualize();
            }
        }
    }
};

}  // namespace

R47_COMPONENT(BaseListViewItem, Component, Fields(LineCount, ItemWidth, ItemHeight, drag),
              Optional(mListView));
R47_COMPONENT(ListViewLine, ListRow);
R47_COMPONENT(ListView, RecyclingList, Fields(EnableDebug, ResetPositionOnEnable, MaxSpeed),
              Optional(ListViewItem), Methods(OnScroll));
R47_COMPONENT(UGUIListView, ListView, Optional(Mask));
R47_COMPONENT(PackageCellListView, ListView, Optional(Mask));

void BaseListViewItem::SetData(const Any&, Handle<ListView> listView) {
    mListView = std::move(listView);
}

void ListView::UpdateList() {
    if (inited_) {
        Refresh();
    }
}

void ListView::OnScroll(float deltaY) {
    if (!inited_) {
        Log::Warning("ListView haven't updated list yet");
        return;
    }
    // deltaY is per frame: 20 becomes 600 a second, and LateUpdate holds it to MaxSpeed before the
    // base class has its turn.
    velocity.y = deltaY * FramesPerSecond;
}

float ListView::ScrollPercent() { return inited_ ? 1 - NormalizedPosition().y : 0; }

void ListView::SetScrollPercent(float percent) { SetVerticalPosition(1 - Clamp01(percent)); }

// With 800 units hidden, a percent of 0.25 gives 200; SetRootPosY goes the other way.
float ListView::RootPosY() { return ScrollPercent() * HiddenLength(); }

void ListView::SetRootPosY(float y) {
    const float hidden = HiddenLength();
    SetScrollPercent(hidden > 0 ? y / hidden : 0);
}

int ListView::RangeStart() const {
    const Handle<ListRow> first = ShownRows().GetOr(0);
    return first ? first->Index() * Columns() : 0;
}

// The last entry in view, inclusive. With 10 entries in rows of 4 the third row would end at 12,
// so the count caps it and the result is 9. Without rows it is 0, as for a first entry alone.
int ListView::RangeEnd() const {
    const Handle<ListRow> last = ShownRows().GetOr(ShownRows().Count() - 1);
    return last ? std::min((last->Index() + 1) * Columns(), DataCount()) - 1 : 0;
}

float ListView::ContentHeight() const {
    if (!inited_ || !ListViewItem) {
        return 0;
    }
    // Rounds up: 10 entries in rows of 4 make (10 + 3) / 4 = 3 lines.
    const int lines = (dataCount_ + Columns() - 1) / Columns();
    return static_cast<float>(lines * ListViewItem->ItemHeight);
}

void ListView::Awake() {
    MakeLineTemplate();
    RecyclingList::Awake();
}

void ListView::OnEnable() {
    RecyclingList::OnEnable();
    if (ResetPositionOnEnable && inited_) {
        ScrollTo(0);
    }
}

void ListView::LateUpdate() {
    const float fastest = MaxSpeed * FramesPerSecond;
    velocity.y = Clamp(velocity.y, -fastest, fastest);
    RecyclingList::LateUpdate();
}

int ListView::Columns() const { return ListViewItem ? std::max(ListViewItem->LineCount, 1) : 1; }

void ListView::Bind(int count, Binding binding) {
    // A list bound before it first woke makes its row template here.
    MakeLineTemplate();
    inited_ = true;
    // FillLine reads the binding and the count, so both are set before Show can ask for a line.
    binding_ = std::move(binding);
    dataCount_ = std::max(count, 0);
    const int lines = (dataCount_ + Columns() - 1) / Columns();
    Show(lines,
         Provider(this, [this](const Handle<RecyclingList>&, int line) { return FillLine(line); }),
         false);
}

// Puts the cell template into a row of `LineCount` copies, which the list then takes as its row
// template.
void ListView::MakeLineTemplate() {
    if (!ListViewItem || !content) {
        return;
    }
    const Handle<Node> model = ListViewItem->node();
    // Known by its component rather than its name, which scripts may have changed.
    if (model->Parent() && model->Parent()->GetComponent<ListViewLine>() &&
        model->Parent()->Parent() == content) {
        return;
    }
    const Handle<Node> line = Node::Create(std::string(LineName), content);
    line->AddComponent<ListViewLine>();
    line->SetAsFirstSibling();
    line->SetAnchors({0, 1}, {0, 1});
    line->SetPivot({0, 1});
    const float width = static_cast<float>(ListViewItem->ItemWidth);
    // A row of one cell fills the list's width, as wide as the screen makes it; a row of more
    // keeps their pitch.
    line->SetSize({Columns() == 1 ? 0 : width * static_cast<float>(Columns()),
                   static_cast<float>(std::max(ListViewItem->ItemHeight, 0))});
    // The cell becomes the first of the row and is switched on before it is copied for the other
    // columns.
    model->SetParent(line);
    model->SetActive(true);
    for (int column = 1; column < Columns(); ++column) {
        Instantiate(model, line);
    }
    for (int column = 0; column < line->ChildCount(); ++column) {
        const Handle<Node> cell = line->Child(column);
        const Vector2 size = cell->Size();
        if (Columns() == 1) {
            cell->SetAnchors({0, 1}, {1, 1});
            cell->SetOffsets({0, -size.y}, {0, 0});
            continue;
        }
        cell->SetAnchors({0, 1}, {0, 1});
        // The pivot is added so that the cell's left edge meets its column: with a width of 100, a
        // size of 80 and a centred pivot, the cells stand at 40, 140 and 240.
        cell->SetAnchoredPosition({width * static_cast<float>(column) + size.x * cell->Pivot().x,
                                   -size.y * (1 - cell->Pivot().y)});
    }
}

// The visible part is a share of the whole: a view of 500 and a share of 0.25 make 2000 in all, so
// 1500 are hidden. A share of 0 gives 0 and avoids the division.
float ListView::HiddenLength() {
    const float visible = VisiblePart(1);
    const float view = content->Size().y;
    return visible > 0 ? view / visible - view : 0;
}

Handle<ListRow> ListView::FillLine(int line) {
    const Handle<ListRow> row = TakeRow(LineName);
    int index = line * Columns();
    for (const Ref<Node>& child : row->node()->Children()) {
        const Handle<BaseListViewItem> item = child->GetComponent<BaseListViewItem>();
        child->SetActive(index < dataCount_);
        if (item && index < dataCount_) {
            FillCell(item, index);
        }
        ++index;
    }
    return row;
}

void ListView::FillCell(const Handle<BaseListViewItem>& item, int index) {
    if (EnableDebug) {
        Log::Info(" Realize -> name: {0} index: {1}", ListViewItem->node()->name, index);
    }
    item->mListView = this;
    Guard("list cell", [&] { binding_(item, index); });
}

void UGUIListView::Awake() {
    // Set ahead of ListView::Awake, so that the base wakes with the mask as its viewport.
    if (Mask) {
        viewport = Mask;
    }
    ListView::Awake();
}

void PackageCellListView::Awake() {
    if (Mask) {
        viewport = Mask;
    }
    ListView::Awake();
}

void PackageCellListView::Start() {
    Log::Info("started list view");
    // Fills again what was bound before Start; with nothing bound yet it does nothing.
    UpdateList();
}

}  // namespace r47
