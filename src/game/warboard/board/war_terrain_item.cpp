/*
 * Connects the cells on screen with the board's data and its selection. WarTerrainManager makes
 * one item for each record and keeps it under its cell id, and an item takes its name and place
 * from its record. Input runs through the base class first and then to the shared
 * WarSelectManager, which answers by colouring the cell through Selected and UnSelected.
 */
#include "game/warboard/board/war_terrain_item.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"

namespace r47 {

R47_COMPONENT(WarTerrainItem, WarTerrainBase, Fields(box));
R47_COMPONENT(WarTerrainManager, Component);

namespace {

const Color SelectedColour(0, 1, 0, 1);
const Color UnselectedColour(1, 1, 1, 0.5F);

}  // namespace

// The board's cell.

void WarTerrainItem::SetTerrain(const Ref<WarTerrain>& terrain) {
    // The record has to be set before the position is worked out from it. An id of 12 names the
    // node "cell12".
    warTerrain = terrain;
    // Named by its cell, so that a journey can tap it.
    node()->name = Format("cell{0}", GodsWarUtil::TerrainToIntId(terrain));
    SetLocalPostion();
}

void WarTerrainItem::SetLocalPostion() {
    const Vector2 point = GodsWarUtil::ToVector2(warTerrain);
    node()->SetLocalPosition({point.x, point.y, 0});
}

void WarTerrainItem::Selected() { SetItemColor(SelectedColour); }

void WarTerrainItem::UnSelected() { SetItemColor(UnselectedColour); }

void WarTerrainItem::SetItemColor(Color color) {
    if (box) {
        box->SetColor(color);
    }
}

// Does not colour the cell itself: the selection decides which cell is highlighted, so a picked
// destination or target need not be. Without a current selection only the base class reacts.
void WarTerrainItem::OnSelect() {
    WarTerrainBase::OnSelect();
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->Select(this);
    }
}

void WarTerrainItem::UnSelect() {
    WarTerrainBase::UnSelect();
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->UnSelect(this);
    }
}

void WarTerrainItem::OnPressDown() {
    WarTerrainBase::OnPressDown();
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->Press(this);
    }
}

void WarTerrainItem::OnPressUp() {
    WarTerrainBase::OnPressUp();
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->UnPress(this);
    }
}

// The cells of the board.

void WarTerrainManager::CreateTerrains(const List<Ref<WarTerrain>>& warTerrains,
                                       const Handle<WarTerrainToggleGroup>& group) {
    // Emptied even when no board is there, so cells of a previous map are not found by their ids.
    terrainDic.Clear();
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!board || !board->ObjManager) {
        return;
    }
    board->ObjManager->terrainCreater->CreateObjList<WarTerrainItem>(
        warTerrains.Count(),
        {this, [this, &warTerrains, group](Handle<WarTerrainItem> item, int i) {
             item->group = group;
             item->SetTerrain(warTerrains[i]);
             terrainDic.Add(GodsWarUtil::TerrainToIntId(warTerrains[i]), item);
         }});
}

Handle<WarTerrainItem> WarTerrainManager::GetWarTerrainItem(int posId) const {
    return terrainDic.GetOr(posId);
}

// Goes by the cell id made from the record, so another record of the same cell finds the same
// item.
Handle<WarTerrainItem> WarTerrainManager::GetWarTerrainItem(
    const Ref<WarTerrain>& warTerrain) const {
    return terrainDic[GodsWarUtil::TerrainToIntId(warTerrain)];
}

}  // namespace r47
