// Equal cells, row by row. `justify` places the columns across the width, `align` the rows.
#pragma once

#include "engine/widgets/layout_group.h"

namespace r47 {

// A child fills its cell, or stands in the middle of it if it has a size of its own.
class GridLayout : public LayoutGroup {
public:
    // An axis left at zero takes the largest child's size; with `columns` the width is shared out.
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { Change(cellSize_, size); }
    Vector2 Gap() const { return gap_; }
    void SetGap(Vector2 gap) { Change(gap_, gap); }
    // With neither, a row takes as many as fit. With `rows` the cells run column by column.
    int Columns() const { return columns_; }
    void SetColumns(int columns) { Change(columns_, columns); }
    int Rows() const { return rows_; }
    void SetRows(int rows) { Change(rows_, rows); }

    float LayoutWidth() override;
    float LayoutHeight(float width) override;

protected:
    void Arrange() override;

private:
    struct Table {
        Vector2 cell;
        Vector2Int counts;
    };

    // Without a width, the table as it would like to be.
    Table Measure(const List<Handle<LayoutElement>>& elements, std::optional<float> width) const;
    Vector2 Extent(const Table& table) const;
    bool RunsDown() const { return rows_ > 0 && columns_ <= 0; }

    Vector2 cellSize_;
    Vector2 gap_;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace r47
