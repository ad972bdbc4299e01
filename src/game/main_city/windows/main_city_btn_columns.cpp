/*
 * Places buttons in columns from the top right, downwards and then to the left. Arrange asks
 * Measure for a cell size and row count that suit the number of buttons, then CellCorner for each
 * place.
 */
#include "game/main_city/windows/main_city_btn_columns.h"

namespace r47 {
namespace {

// The smallest part of their own size that the cells shrink to; more buttons than fit then run
// into columns beyond `maxColumns`.
constexpr float LeastScale = 0.5F;

}  // namespace

R47_COMPONENT(MainCityBtnColumns, LayoutGroup, Fields(cellSize, gap, maxColumns));

// With cells 100 high, gaps of 4, 3 columns and a height of 412, 4 rows hold 12 buttons. For 15 it
// takes 5 rows, which need 516, so the scale is about 0.8. The 0.01 keeps rounding from losing a
// row that fits exactly.
MainCityBtnColumns::Cells MainCityBtnColumns::Measure(int count, float height) const {
    const auto rowsAt = [&](float scale) {
        const float step = (cellSize.y + gap.y) * scale;
        return std::max(FloorToInt((height + gap.y * scale + 0.01F) / std::max(step, 1.0F)), 1);
    };
    const int columns = std::max(maxColumns, 1);
    float scale = 1;
    if (rowsAt(1) * columns < count) {
        // The scale at which the rows that the buttons need fill the height exactly.
        const int rows = DivideUp(count, columns);
        scale = std::max(height / (rows * cellSize.y + (rows - 1) * gap.y), LeastScale);
    }
    return {cellSize * scale, gap * scale, rowsAt(scale)};
}

// With 4 rows of 100 by 100 cells and gaps of 8 and 4, index 5 is column 1, row 1, at (-208, 104).
Vector2 MainCityBtnColumns::CellCorner(int index, const Cells& cells) {
    const int column = index / cells.rows;
    const int row = index % cells.rows;
    return {-(column + 1) * cells.cell.x - column * cells.gap.x,
            row * (cells.cell.y + cells.gap.y)};
}

float MainCityBtnColumns::LayoutWidth() {
    return std::max(maxColumns, 1) * (cellSize.x + gap.x) - gap.x + Padding().Total().x;
}

float MainCityBtnColumns::LayoutHeight(float) { return node()->Size().y; }

void MainCityBtnColumns::Arrange() {
    const List<Handle<LayoutElement>> elements = Elements();
    const Cells cells = Measure(elements.Count(), InnerSize().y);
    const float scale = cells.cell.x / std::max(cellSize.x, 1.0F);
    const Vector2 topRight = InnerCorner() + Vector2(InnerSize().x, 0);
    for (int i = 0; i < elements.Count(); ++i) {
        Vector2 size = cells.cell;
        for (const int axis : {0, 1}) {
            const float given = elements[i]->Given(axis);
            // A button's own size shrinks with the cells and is capped by them; without one it
            // fills the cell.
            size[axis] = given > 0 ? std::min(given * scale, cells.cell[axis]) : size[axis];
        }
        const Vector2 corner = topRight + CellCorner(i, cells);
        elements[i]->Place(corner + Vector2((cells.cell.x - size.x) / 2, 0), size);
    }
}

}  // namespace r47
