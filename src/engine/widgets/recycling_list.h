// A list of any length that has nodes only for the rows in view. The children that `content` has
// in its template are the row templates, known by their names. Most owners need one call:
//
//     list->Show<MailCell>(mails.Count(), {this, &MailWindow::FillCell});
//
// One that mixes row templates sets a provider, and a subclass may override the hooks instead.
#pragma once

#include "engine/widgets/row_pool.h"
#include "engine/widgets/scroller.h"

namespace r47 {

// It runs down, or to the right if `horizontal`. A row without a size of its own stretches across
// the list and is as long as its content.
class RecyclingList : public Scroller {
public:
    // Takes a row with TakeRow, fills it and gives it. Giving none ends the list at that index.
    using Provider = Callback<Handle<ListRow>(Handle<RecyclingList>, int)>;

    Insets padding;
    float gap = 0;
    // What rows are made from when there is no provider; empty for the first template.
    std::string rowTemplate;

    Event<Handle<ListRow>> onRowCreated;
    // With the row's index.
    Event<int> onRowClick;
    // Whether it is at that end: raised when that changes, and whenever the count is set.
    Event<bool> onTop;
    Event<bool> onBottom;

    // `Cell` is a component on the row or below it; `fill` is called whenever a row comes into
    // view.
    template <class Cell>
    void Show(int count, Action<Handle<Cell>, int> fill, bool toStart = true) {
        Show(count,
             Provider(this,
                      [fill](Handle<RecyclingList> list, int index) {
                          const Handle<ListRow> row = list->TakeRow(list->rowTemplate);
                          fill(row->node()->GetComponentInChildren<Cell>(), index);
                          return row;
                      }),
             toStart);
    }
    void Show(int count, Provider provider, bool toStart = true);

    // For providers.
    Handle<ListRow> TakeRow(std::string_view templateName = {});

    // These fill the rows in view before they return, unless they are called from a filling.
    int Count() const { return count_; }
    void SetCount(int count, bool toStart = true);
    void Refresh() { Restart({first_, start_}); }
    // Puts the row `offset` from the start of the view, or as near as the list's ends allow.
    void ScrollTo(int index, float offset = 0);
    void ScrollToEnd();

    // In the order of their indices.
    const List<Handle<ListRow>>& ShownRows() const { return rows_; }
    // Null when it is not in view.
    Handle<ListRow> ShownRow(int index) const { return rows_.GetOr(std::int64_t{index} - first_); }
    bool IsLastRowShown() const { return rows_.Count() >= count_ - first_; }
    // From the far edge of a shown row to the end of the view: how far it has been pulled in.
    float RoomAfter(const Handle<ListRow>& row) const;

protected:
    // Once for each new row, before it is first filled.
    virtual void InitItem(Handle<ListRow> row) { onRowCreated.Invoke(row); }
    // Fills a row when there is no provider.
    virtual void SetItemData(Handle<ListRow> /*row*/, int /*index*/) {}
    virtual void ItemOnClick(Handle<ListRow> row) { onRowClick.Invoke(row->Index()); }
    virtual void OnTop(bool reached) { onTop.Invoke(reached); }
    virtual void OnBottom(bool reached) { onBottom.Invoke(reached); }

    void Awake() override { Prepare(); }
    void Arrange() override;

    bool Scrolls(int axis) const override { return axis == Axis(); }
    void MoveContent(int axis, float distance) override;
    float Overshoot(int axis) override;
    float Position(int axis) override;
    void SetPosition(int axis, float position) override;
    float VisiblePart(int axis) override;

private:
    friend class ListRow;

    // A row, and how far into the view it starts.
    struct Anchor {
        int index = 0;
        float start = 0;
    };

    int Axis() const { return horizontal ? 0 : 1; }
    // Turns a distance along the list into one along its axis, and back.
    float Sign() const { return horizontal ? 1 : -1; }
    float ViewLength() const { return content->Size()[Axis()]; }
    float PaddingBefore() const { return horizontal ? padding.left : padding.top; }
    float PaddingAfter() const { return horizontal ? padding.right : padding.bottom; }
    // A row with the gap after it.
    float StepOf(const Handle<ListRow>& row) const;
    float MeanStep() const;
    // The estimated length that does not fit into the view.
    double HiddenLength() const;
    // Where the row after the shown ones would start.
    float NextStart() const;
    // The empty room beyond the padding at each end; none while that end's row is not shown.
    std::optional<float> RoomAtStart() const;
    std::optional<float> RoomAtEnd() const;
    float Excess() const;

    void Prepare();
    void Restart(Anchor anchor);
    void Sync();
    void Cover();
    void KeepWithinEnds();
    bool ExtendBack();
    bool ExtendFront();
    Handle<ListRow> Fill(int index);
    void FitAcross(ListRow& row) const;
    void PlaceRows() const;
    void ReportEnds();

    RowPool pool_;
    Provider provider_;
    int count_ = 0;
    // The shown rows are those from `first_` on, of which the first lies `start_` into the view.
    List<Handle<ListRow>> rows_;
    int first_ = 0;
    float start_ = 0;
    std::optional<Anchor> restart_;
    bool syncing_ = false;
    int filling_ = -1;
    Handle<ListRow> taken_;
    Vector2 arrangedSize_;
    std::optional<bool> atTop_;
    std::optional<bool> atBottom_;
};

}  // namespace r47
