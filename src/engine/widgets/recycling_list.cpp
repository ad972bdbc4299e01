// Which rows the list shows, and how they are filled.
#include "engine/widgets/recycling_list.h"

#include "engine/widgets/layout_element.h"

namespace r47 {
namespace {

// A filling may set the count or scroll, which starts the filling again.
constexpr int MaxRestarts = 8;
// Further than any row is long.
constexpr float FarBeyond = 65536;
// This near to an end counts as being there.
constexpr float EndTolerance = 1;

}  // namespace

R47_COMPONENT(RecyclingList, Scroller,
              Fields(padding, gap, rowTemplate, onRowCreated, onRowClick, onTop, onBottom));

// The provider is replaced before SetCount, which may ask it for rows at once.
void RecyclingList::Show(int count, Provider provider, bool toStart) {
    provider_ = std::move(provider);
    SetCount(count, toStart);
}

// Works only within a filling: it reads the index from `filling_` and leaves the row in `taken_`,
// where Fill collects it. A second call during the same filling sends the earlier row back to the
// pool. A row whose `list_` was null is new and gets Init and InitItem, once in its life.
Handle<ListRow> RecyclingList::TakeRow(std::string_view templateName) {
    const Handle<ListRow> row = pool_.Take(templateName, filling_, Axis());
    pool_.Give(std::exchange(taken_, row));
    const bool isNew = !std::exchange(row->list_, this);
    row->index_ = filling_;
    FitAcross(*row);
    row->SetActive(true);
    if (isNew) {
        row->Init();
        InitItem(row);
    }
    return row;
}

// A negative count becomes 0. Emptying `atTop_` and `atBottom_` makes ReportEnds raise both events
// again, since an empty value differs from true and from false.
void RecyclingList::SetCount(int count, bool toStart) {
    const bool wasEmpty = std::exchange(count_, std::max(count, 0)) == 0;
    atTop_.reset();
    atBottom_.reset();
    if (toStart || wasEmpty) {
        ScrollTo(0);
    } else {
        // A position asked for earlier in this filling wins over the current one, which it was
        // about to replace.
        Restart(restart_.value_or(Anchor{first_, start_}));
    }
}

// The padding is added for the first row only: with 10 of padding, ScrollTo(0) starts row 0 at 10,
// while ScrollTo(5) starts row 5 at 0.
void RecyclingList::ScrollTo(int index, float offset) {
    StopMovement();
    Restart({index, offset + (index <= 0 ? PaddingBefore() : 0)});
}

// Puts the last row far before the view and lets KeepWithinEnds pull it back, since the lengths of
// the rows before it are unknown.
void RecyclingList::ScrollToEnd() { ScrollTo(count_ - 1, -FarBeyond); }

void RecyclingList::Arrange() {
    Prepare();
    if (!syncing_ && std::exchange(arrangedSize_, content->Size()) != content->Size()) {
        const ScopeExit done([this] { syncing_ = false; });
        // While this is set, a Restart from a callback is only noted, and the Sync below carries
        // it out.
        syncing_ = true;
        for (const Handle<ListRow>& row : rows_) {
            if (row) {
                FitAcross(*row);
                Layout::SettleSubtree(*row->node());
            }
        }
        if (!restart_) {
            KeepWithinEnds();
        }
    }
    Sync();
}

void RecyclingList::Prepare() {
    if (content->AnchorMin() == content->AnchorMax() && content->Size() == Vector2(0)) {
        content->Fill();
    }
    pool_.Adopt(content);
}

// During a Sync this only leaves the anchor for its loop to pick up. At other times the rows are
// filled before it returns.
void RecyclingList::Restart(Anchor anchor) {
    restart_ = anchor;
    if (!syncing_) {
        Prepare();
        Layout::SettleDownTo(*content);
        Sync();
    }
}

void RecyclingList::Sync() {
    if (syncing_) {
        return;
    }
    {
        const ScopeExit done([this] { syncing_ = false; });
        syncing_ = true;
        if (!restart_) {
            Cover();
        }
        for (int round = 0; round < MaxRestarts && restart_; ++round) {
            const Anchor anchor = *std::exchange(restart_, std::nullopt);
            // A refill during a drag keeps the rows where the pointer has pulled them, even past
            // an end.
            const bool held = IsDragging() && anchor.start == start_;
            // Lent rows stay active, so that Take can hand back the one with the same index
            // undisturbed.
            pool_.Lend(std::exchange(rows_, {}));
            first_ = Clamp(anchor.index, 0, std::max(count_ - 1, 0));
            start_ = count_ > 0 ? anchor.start : PaddingBefore();
            held ? Cover() : KeepWithinEnds();
        }
        // A request still open after the last round is dropped, or fillings that keep asking would
        // never end.
        restart_.reset();
        pool_.GiveBackLent();
        PlaceRows();
    }
    // `syncing_` is false again here, so a handler that sets the count gets its rows at once.
    ReportEnds();
}

// Makes rows until the view is covered, giving up those that have left it first.
void RecyclingList::Cover() {
    do {
        // At the far end the rows stay, so that a short list keeps its start in sight.
        while (!rows_.IsEmpty() && start_ + StepOf(rows_.First()) <= 0 && first_ < count_ - 1 &&
               (RoomAtEnd().value_or(0) <= 0 || start_ < -2 * ViewLength())) {
            // Moving the start on by the step keeps the other rows in place: a start of -60 with a
            // step of 50 becomes -10.
            start_ += StepOf(rows_.First());
            ++first_;
            pool_.Give(rows_.RemoveFirst());
        }
        while (rows_.Count() > 1 &&
               NextStart() - StepOf(rows_.Last()) >= ViewLength() + EndTolerance) {
            pool_.Give(rows_.RemoveLast());
        }
    } while (!restart_ && (ExtendBack() || ExtendFront()));
}

// Three rows of 50 in a view of 500, without padding or gap, take both tries after ScrollToEnd:
// the first puts row 2 at 450, Cover adds the others and the start is 350, and the second brings
// it to 0.
void RecyclingList::KeepWithinEnds() {
    Cover();
    // Coming back from the far end may bring the start into view, and too far.
    for (int tries = 0; tries < 2 && !restart_ && Excess() != 0; ++tries) {
        start_ -= Excess();
        Cover();
    }
}

bool RecyclingList::ExtendBack() {
    if (IsLastRowShown() || (!rows_.IsEmpty() && NextStart() >= ViewLength())) {
        return false;
    }
    const int index = first_ + rows_.Count();
    const Handle<ListRow> row = Fill(index);
    if (!row) {
        // The provider has ended the list here. The minimum keeps a smaller count that the filling
        // itself may have set.
        count_ = std::min(count_, index);
        return false;
    }
    row->node()->SetAsLastSibling();
    rows_.Add(row);
    return true;
}

// The start moves back by the new row's step, so the shown rows do not shift: 30 with a step of 50
// becomes -20.
bool RecyclingList::ExtendFront() {
    const Handle<ListRow> row =
        first_ > 0 && start_ > EndTolerance / 2 ? Fill(first_ - 1) : nullptr;
    if (!row) {
        return false;
    }
    row->node()->SetAsFirstSibling();
    rows_.Insert(0, row);
    start_ -= StepOf(row);
    --first_;
    return true;
}

Handle<ListRow> RecyclingList::Fill(int index) {
    filling_ = index;
    Handle<ListRow> row;
    const bool filled = Guard("list row", [&] {
        if (provider_) {
            row = provider_(this, index);
        } else {
            row = TakeRow(rowTemplate);
            SetItemData(row, index);
        }
    });
    // A row that failed stays as far as it got, so that the others can still be reached.
    const Handle<ListRow> taken = std::exchange(taken_, nullptr);
    // The row used is the one from TakeRow, whatever the provider returns. One that was taken but
    // not returned goes back to the pool.
    if (!content || !taken || (filled && !row)) {
        pool_.Give(taken);
        return nullptr;
    }
    Layout::MarkDirty(*taken->node());
    // StepOf reads the row's length right after this, so its layout cannot wait.
    Layout::SettleSubtree(*taken->node());
    return taken;
}

void RecyclingList::FitAcross(ListRow& row) const {
    Node& node = *row.node();
    const int across = 1 - Axis();
    const float room = (content->Size() - padding.Total())[across];
    if (row.stretches_) {
        Vector2 size = node.Size();
        size[across] = room;
        node.SetSize(size);
    }
    // Centres the row in the room between the paddings. With a room of 280, 10 before it and a row
    // 200 wide, `before` is 50; a stretched row fills the room and gets 10.
    const float before =
        (horizontal ? padding.top : padding.left) + (room - node.Size()[across]) / 2;
    Vector2 position = node.AnchoredPosition();
    position[across] = horizontal ? -before - node.Size().y * (1 - node.Pivot().y)
                                  : before + node.Size().x * node.Pivot().x;
    node.SetAnchoredPosition(position);
}

void RecyclingList::PlaceRows() const {
    float start = start_;
    for (const Handle<ListRow>& row : rows_) {
        if (row) {
            Node& node = *row->node();
            Vector2 position = node.AnchoredPosition();
            // Rows hang from the top left with y upwards, so a start of 20, a height of 40 and a
            // pivot of 0.5 give -40.
            position[Axis()] = horizontal ? start + node.Size().x * node.Pivot().x
                                          : -start - node.Size().y * (1 - node.Pivot().y);
            node.SetAnchoredPosition(position);
        }
        start += StepOf(row);
    }
}

void RecyclingList::ReportEnds() {
    const auto reached = [](std::optional<float> room) { return room && *room > -EndTolerance; };
    // The new state is stored before the hook runs, so a hook that leads back here does not raise
    // it twice. The bottom is measured after OnTop, which may have changed the rows.
    if (const bool top = reached(RoomAtStart()); std::exchange(atTop_, top) != top) {
        OnTop(top);
    }
    if (const bool bottom = reached(RoomAtEnd()); std::exchange(atBottom_, bottom) != bottom) {
        OnBottom(bottom);
    }
}

}  // namespace r47
