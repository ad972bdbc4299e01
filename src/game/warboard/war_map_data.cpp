/*
 * Keeps a working copy of one board map and stamps on its cells which army stands where.
 * SetCurrentMap must come first: until then the lookups give null and the map id is 0.
 * UpdateAreaDataToMap then carries the manager's areas over to the cells and has to run again
 * whenever those areas change. The queries hand out the cells of this copy, so their holders see
 * later changes of army.
 */
#include "game/warboard/war_map_data.h"

#include "app/manager_registry.h"
#include "game/warboard/gods_war_manager.h"

namespace r47 {

bool WarDataManager::SetCurrentMap(int mapId) {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    // A failed lookup returns before anything is assigned, so the map in use stays in place.
    const Ref<WarMap>* source = manager ? manager->MapDictionary().Maps.Find(mapId) : nullptr;
    if (!source) {
        Log::Error(Format("No war board map has the id {0}", mapId));
        return false;
    }
    // The cells are copied because UpdateAreaDataToMap writes ArmyType into them, and the
    // manager's map must not change with the course of a battle.
    const Ref<WarMap> map = New<WarMap>();
    map->id = (*source)->id;
    map->MapName = (*source)->MapName;
    for (const auto& [cellId, cell] : (*source)->Terrains) {
        // Cells that are not valid terrain are left out, so GetTerrain answers null for them just
        // as for cells off the map.
        if (GodsWarUtil::IsValidTerrain(cell)) {
            map->Terrains.Set(cellId,
                              New<WarTerrain>(WarTerrain{
                                  .x = cell->x, .y = cell->y, .TerrainType = cell->TerrainType}));
        }
    }
    for (const Ref<WarObstruct>& obstruct : (*source)->Obstructs) {
        map->Obstructs.Add(New<WarObstruct>(*obstruct));
    }
    currentMap = map;
    return true;
}

int WarDataManager::mapId() const { return currentMap ? currentMap->id : 0; }

void WarDataManager::UpdateAreaDataToMap() {
    if (!currentMap) {
        return;
    }
    // All cells are cleared first, otherwise a cell that a unit has left would keep its army.
    // Without a manager they stay cleared.
    for (const auto& [cellId, cell] : currentMap->Terrains) {
        cell->ArmyType = 0;
    }
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (!manager) {
        return;
    }
    for (const auto& [id, area] : manager->normalAreaDic) {
        if (!area->currPoint) {
            continue;
        }
        // An area whose point has no cell in the copy is skipped. If two areas share a cell, the
        // one visited last sets the army.
        if (const Ref<WarTerrain> cell =
                GetTerrain(GodsWarUtil::GodsWarPointToIntId(*area->currPoint))) {
            cell->ArmyType = area->armyType;
        }
    }
}

Ref<WarTerrain> WarDataManager::GetTerrain(int posId) const {
    return currentMap ? currentMap->Terrains.GetOr(posId) : nullptr;
}

Ref<WarTerrain> WarDataManager::GetTerrain(Location location) const {
    return GetTerrain(GodsWarUtil::LocationToIntId(location));
}

List<Ref<WarTerrain>> WarDataManager::GetTerrainList(const List<Location>& locations) const {
    // The list keeps one entry for each location, null where there is no cell, so positions match
    // the input and users must test each entry.
    return locations.Select([this](Location location) { return GetTerrain(location); });
}

List<Ref<WarTerrain>> WarDataManager::GetCanAttackList(
    const List<Ref<WarTerrain>>& attackRange) const {
    List<Ref<WarTerrain>> cells;
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (!manager) {
        return cells;
    }
    for (const Ref<WarTerrain>& terrain : attackRange) {
        // Each cell is looked up again by its id, so the tests below use this map's current cell
        // even when the range holds other objects. Null entries are passed over.
        const Ref<WarTerrain> cell =
            terrain ? GetTerrain(GodsWarUtil::TerrainToIntId(terrain)) : nullptr;
        if (!cell) {
            continue;
        }
        const Ref<wire::GodsWarArea> area = manager->GetWarAreaByTerrain(cell);
        // A cell counts only if a living area stands on it and the cell itself can be attacked.
        // The order of the range is kept.
        if (area && !GodsWarUtil::IsDied(area) && GodsWarUtil::CanAttack(cell)) {
            cells.Add(cell);
        }
    }
    return cells;
}

}  // namespace r47
