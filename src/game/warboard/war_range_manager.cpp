/*
 * Runs a path search over the current map and turns its locations into cells. GetRange keeps both
 * the search and its cells, so GetPathToTerrain and IsTerrainInRange answer for the latest range.
 * The map is looked up anew at each use; without an instance no cell can be crossed and the lists
 * come back empty.
 */
#include "game/warboard/war_range_manager.h"

#include "game/warboard/gods_war_instance.h"

namespace r47 {

namespace {

Ref<WarDataManager> Data() {
    const Handle<GodsWarInstance> instance = GodsWarInstance::Instance();
    return instance ? instance->DataManager : nullptr;
}

}  // namespace

List<Ref<WarTerrain>> WarRangeManager::GetRange(const Ref<WarTerrain>& start, int distance) {
    rangePath = std::make_unique<PathPreview_BFS>(distance, Location(start->x, start->y),
                                                  &WarRangeManager::Walkable, false, false);
    rangeTerrains = LocationToTerrains(rangePath->result);
    return rangeTerrains;
}

List<Ref<WarTerrain>> WarRangeManager::GetPathToTerrain(const Ref<WarTerrain>& terrain) {
    if (!rangePath) {
        return {};
    }
    return LocationToTerrains(rangePath->GetNode(terrain->x, terrain->y)->GetPath());
}

// Compares coordinates, not references, so a cell of a newer copy of the map still matches. Null
// entries of the range are passed over.
bool WarRangeManager::IsTerrainInRange(const Ref<WarTerrain>& terrain) const {
    return terrain && rangeTerrains.Exists([&](const Ref<WarTerrain>& cell) {
        return cell && cell->x == terrain->x && cell->y == terrain->y;
    });
}

bool WarRangeManager::Walkable(int x, int y, bool /*obstruct*/, bool /*charactor*/) {
    const Ref<WarDataManager> data = Data();
    return data && GodsWarUtil::CanCross(data->GetTerrain(Location(x, y)));
}

List<Ref<WarTerrain>> WarRangeManager::LocationToTerrains(const List<Location>& locations) {
    const Ref<WarDataManager> data = Data();
    return data ? data->GetTerrainList(locations) : List<Ref<WarTerrain>>();
}

}  // namespace r47
