// A row of rewards as the windows show it: a cell an item, with its count, whose long press opens
// the item's details. Which grid, pool or list holds the cells, their size and what the window
// shows beside them stay the window's own.
//
//     RewardRow::Fill(*data.rewardGrid, rewards, 0.7F);
#pragma once

#include "config/parse_excel_string_tool.h"

namespace r47 {

class ItemShowView;
class UIGridCount;
template <class T>
class GoPool;

namespace RewardRow {

// One reward, (item id, count), in its cell.
void Show(ItemShowView& cell, const IntPair& reward);

// A copy of the grid's template a reward, in order, each showing its reward and scaled to `scale`
// when one is given; a copy that holds no item cell is hidden.
void Fill(UIGridCount& grid, const List<IntPair>& rewards,
          std::optional<float> scale = std::nullopt);

// The pool's cells, last among their siblings, one a reward in order; the others go back.
void Fill(GoPool<ItemShowView>& pool, const List<IntPair>& rewards);

}  // namespace RewardRow
}  // namespace r47
