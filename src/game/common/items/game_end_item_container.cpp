/*
 * Fills a grid with one cell for each known reward, shrinks the cells to nothing, and then lets
 * them grow to full size in turn. Show passes its work to the coroutine PopIn, whose result is the
 * list of cells in the order of the rewards. Init empties the grid.
 */
#include "game/common/items/game_end_item_container.h"

#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/game_setting_manager.h"
#include "ui/lists/grid_count.h"

namespace r47 {

R47_COMPONENT(GameEndItemContainer, Component, Fields(ItemScaleCurve));

namespace {

constexpr float PopInSeconds = 0.15F;
// Names stay under the cells only in these languages.
constexpr int ChineseLanguage = 0;
constexpr int KoreanLanguage = 4;

}  // namespace

Handle<UIGridCount> GameEndItemContainer::Grid() {
    return node()->GetOrAddComponent<UIGridCount>();
}

void GameEndItemContainer::Init() { Grid()->SetCount(0); }

Task<List<Handle<ItemShowView>>> GameEndItemContainer::Show(List<ItemConfigIdAndNumber> items) {
    return PopIn(this, std::move(items));
}

// Handle and list are taken by value, so the coroutine owns its copies while it is suspended.
Task<List<Handle<ItemShowView>>> GameEndItemContainer::PopIn(Handle<GameEndItemContainer> self,
                                                             List<ItemConfigIdAndNumber> items) {
    List<Handle<ItemShowView>> cells;
    // An item that no table knows would be an empty cell with nothing to tell: it is left out.
    items = items.Where([](const ItemConfigIdAndNumber& item) {
        if (TabtoyLoaderExtension::ToItemDefine.Find(item.ItemConfigId)) {
            return true;
        }
        Log::Error("A reward that no table knows is left out: item {0}", item.ItemConfigId);
        return false;
    });
    if (items.IsEmpty()) {
        co_return cells;
    }
    const Handle<UIGridCount> grid = self->Grid();
    // The count comes from the filtered list, so that cell and item share an index in the loop
    // below.
    grid->SetCount(items.Count());
    const int language = GameSettingManager::GetInstance().Languange();
    for (int index = 0; index < grid->ItemUsed.Count(); ++index) {
        const Handle<ItemShowView> cell = grid->ItemUsed[index]->GetComponent<ItemShowView>();
        if (const Handle<Label> description = cell->GetItemDecText()) {
            description->SetActive(false);
        }
        RewardRow::Show(*cell, {items[index].ItemConfigId, items[index].ItemNum});
        if (language != ChineseLanguage && language != KoreanLanguage && cell->GetItemNameText()) {
            cell->GetItemNameText()->SetActive(false);
        }
        // Zero width and height hide the cell until its turn, though it stays active.
        cell->node()->SetLocalScale(Vector3(0, 0, 1));
        cells.Add(cell);
    }
    co_await Wait::NextFrame(self);
    for (const Handle<ItemShowView>& cell : cells) {
        // Other code runs during the waits and may destroy a cell; such a cell is passed over.
        if (cell) {
            // Waiting inside the loop makes the cells follow one another: four of them take about
            // 0.6 seconds.
            co_await Tweens::Scale(cell->node(), Vector3(1), PopInSeconds)
                ->SetEase(self->ItemScaleCurve);
        }
    }
    // The list still holds the handles of cells that were passed over, so a caller should test
    // them.
    co_return cells;
}

}  // namespace r47
