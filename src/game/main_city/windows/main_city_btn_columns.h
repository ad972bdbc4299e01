// The columns of feature buttons down the right edge of the main city window.
#pragma once

#include "engine/widgets/layout_group.h"

namespace r47 {

// Lays the shown buttons, in the order of the template, down the rightmost column and then down
// each next one to its left; a hidden button leaves no gap. The node is the room set aside for
// them: when the shown buttons need more than `maxColumns` columns of the node's height, every
// cell shrinks until they fit, so that no button reaches into the city beside it.
class MainCityBtnColumns : public LayoutGroup {
public:
    struct Cells {
        // Of one cell, and between two.
        Vector2 cell;
        Vector2 gap;
        int rows = 1;
    };

    // A button of its own size stands at the top of its cell, in the middle across it; the name
    // beneath it takes the rest of the cell.
    Vector2 cellSize{100, 100};
    Vector2 gap{8, 4};
    int maxColumns = 3;

    // The cells of `count` buttons in a room of `height`.
    Cells Measure(int count, float height) const;
    // The top left of cell `index`, right and down from the room's top right, with `cells`.
    static Vector2 CellCorner(int index, const Cells& cells);

    float LayoutWidth() override;
    float LayoutHeight(float width) override;

protected:
    void Arrange() override;
    bool Fits(int) override { return false; }
};

}  // namespace r47
