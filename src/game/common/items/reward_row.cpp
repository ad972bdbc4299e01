/*
 * Puts rewards into item cells that come from a grid or a pool. Both fills first ask for as many
 * cells as there are rewards, then match them by index through Show.
 */
#include "game/common/items/reward_row.h"

#include "bundles/go_pool.h"
#include "game/common/items/item_show_view.h"
#include "ui/lists/grid_count.h"

namespace r47 {

void RewardRow::Show(ItemShowView& cell, const IntPair& reward) {
    cell.SetConfigId(reward.x, reward.y, true);
}

void RewardRow::Fill(UIGridCount& grid, const List<IntPair>& rewards, std::optional<float> scale) {
    grid.SetCount(rewards.Count());
    // Bounded by both lists, so a grid with fewer or more copies than rewards stays in range.
    for (int i = 0; i < grid.ItemUsed.Count() && i < rewards.Count(); ++i) {
        const Handle<Node>& copy = grid.ItemUsed[i];
        const Handle<ItemShowView> cell = copy->GetComponentInChildren<ItemShowView>();
        if (!cell) {
            copy->SetActive(false);
            continue;
        }
        Show(*cell, rewards[i]);
        // Without a scale, the copy's present one is left alone.
        if (scale) {
            copy->SetLocalScale(*scale);
        }
    }
}

void RewardRow::Fill(GoPool<ItemShowView>& pool, const List<IntPair>& rewards) {
    const List<Handle<ItemShowView>> cells = pool.ContentList(rewards.Count());
    for (int i = 0; i < cells.Count(); ++i) {
        Show(*cells[i], rewards[i]);
    }
}

}  // namespace r47
