/*
 * Turns the map's config rows into dictionaries by id and a list of search entries per tab, which
 * the static getters read through the shared instance.
 */
#include "game/common/world/map/world_map_table.h"

#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"

namespace r47 {

WorldMapTable& WorldMapTable::Instance() { return AppState<WorldMapTable>(); }

WorldMapTable::WorldMapTable() {
    const ConfigFacade& tables = TabtoyLoader::Config();
    for (const Ref<MapMenuDefine>& row : tables.MapMenu) {
        MenuConfig.Add(row->id, row);
    }
    for (const Ref<MapOperationDefine>& row : tables.MapOperation) {
        OperationConfig.Add(row->id, row);
    }
    Dict<int, Ref<MapSearchDefine>> byRank;
    for (const Ref<MapSearchDefine>& row : tables.MapSearch) {
        byRank.Add(row->rank, row);
    }
    // Walking the ranks upwards leaves each tab's list in rank order. The ranks must run from 1
    // without gap or repeat: three rows need 1, 2 and 3.
    for (int rank = 1; rank <= tables.MapSearch.Count(); ++rank) {
        const Ref<MapSearchDefine>& row = byRank[rank];
        SearchConfig.GetOrAdd(row->bigType).Add(row);
    }
}

List<Ref<MapOperationDefine>> WorldMapTable::GetMenuOperationById(int id) {
    const WorldMapTable& table = Instance();
    List<Ref<MapOperationDefine>> operations;
    for (const std::string& piece : Split(table.MenuConfig[id]->operations, ',')) {
        // Empty pieces are passed over, so "3,,5" gives operations 3 and 5.
        if (!piece.empty()) {
            operations.Add(table.OperationConfig[ParseInt(piece)]);
        }
    }
    return operations;
}

const List<Ref<MapSearchDefine>>& WorldMapTable::GetSearchConfig(int index) {
    return Instance().SearchConfig[index];
}

}  // namespace r47
