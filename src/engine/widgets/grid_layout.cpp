/*
 * Lays children out in a table of equal cells. Measure settles the cell size and the counts of
 * columns and rows, Extent turns them into a size, and both the size queries and Arrange build on
 * these two, so they agree. Asked without a width, a grid with neither columns nor rows set
 * measures as a single row.
 */
#include "engine/widgets/grid_layout.h"

namespace r47 {
namespace {

// Keeps a cell that fits exactly from being lost to rounding.
constexpr float FitTolerance = 0.01F;

}  // namespace

R47_COMPONENT(GridLayout, LayoutGroup, Properties(CellSize, Gap, Columns, Rows));

float GridLayout::LayoutWidth() {
    return Extent(Measure(Elements(), std::nullopt)).x + Padding().Total().x;
}

float GridLayout::LayoutHeight(float width) {
    return Extent(Measure(Elements(), width - Padding().Total().x)).y + Padding().Total().y;
}

void GridLayout::Arrange() {
    const List<Handle<LayoutElement>> elements = Elements();
    const Table table = Measure(elements, InnerSize().x);
    const Vector2 room = InnerSize() - Extent(table);
    // Spare width is spread over the columns; spare height merely shifts the whole block, and
    // under Stretch it stays below.
    const Spread spread = SpreadOf(room.x, table.counts.x);
    const float above = align() == Align::Stretch ? 0 : room.y * ShareBefore(align());
    const Vector2 first = InnerCorner() + Vector2(spread.start, above);
    const Vector2 step = table.cell + gap_ + Vector2(spread.between, 0);
    for (int i = 0; i < elements.Count(); ++i) {
        // Child 4 goes to column 2, row 0 when there are two rows, but to column 1, row 1 when
        // there are three columns.
        const Vector2 place = RunsDown() ? Vector2(i / rows_, i % rows_)
                                         : Vector2(i % table.counts.x, i / table.counts.x);
        Vector2 size = table.cell;
        for (const int axis : {0, 1}) {
            // A size the child was given is used as it is, even beyond the cell; otherwise the
            // cell's size passes through the child's limits.
            const float given = elements[i]->Given(axis);
            size[axis] = given > 0 ? given : elements[i]->Limit(axis, size[axis]);
        }
        elements[i]->Place(first + step * place + (table.cell - size) / 2.0F, size);
    }
}

GridLayout::Table GridLayout::Measure(const List<Handle<LayoutElement>>& elements,
                                      std::optional<float> width) const {
    const auto largest = [&](auto sizeOf) {
        float size = 0;
        for (const Handle<LayoutElement>& element : elements) {
            size = std::max(size, sizeOf(*element));
        }
        return size;
    };
    Vector2 cell = cellSize_;
    if (cell.x <= 0) {
        // N columns have N - 1 gaps, so one gap is added before dividing: width 320, gap 10 and 3
        // columns give 330 / 3 - 10 = 100.
        cell.x = width && columns_ > 0
                     ? std::max((*width + gap_.x) / columns_ - gap_.x, 0.0F)
                     : largest([](LayoutElement& element) { return element.Width(); });
    }
    // Heights depend on the cell's width, so that must be settled first.
    if (cell.y <= 0) {
        cell.y = largest([&](LayoutElement& element) { return element.Height(cell.x); });
    }

    const int count = elements.Count();
    if (RunsDown()) {
        return {cell, {DivideUp(count, rows_), std::min(count, rows_)}};
    }
    int columns = columns_;
    if (columns <= 0) {
        // At least 1, so that cells without width cannot cause a division by zero.
        const float step = std::max(cell.x + gap_.x, 1.0F);
        // With width 320, cells of 100 and a gap of 10, this is 330.01 / 110, so 3 columns.
        const int fitting = width ? FloorToInt((*width + gap_.x + FitTolerance) / step) : count;
        // A single row that is centred is centred as it is; otherwise the columns hold their
        // places.
        columns = std::max(justify() == Justify::Center ? std::min(fitting, count) : fitting, 1);
    } else if (justify() == Justify::Center && count < columns) {
        // So is a row of fewer than the columns it has; fuller grids keep their columns.
        columns = std::max(count, 1);
    }
    return {cell, {columns, DivideUp(count, columns)}};
}

Vector2 GridLayout::Extent(const Table& table) const {
    // The last cell has no gap after it. An empty table would come out negative by that gap, hence
    // the floor at zero.
    return glm::max((table.cell + gap_) * Vector2(table.counts) - gap_, Vector2(0));
}

}  // namespace r47
