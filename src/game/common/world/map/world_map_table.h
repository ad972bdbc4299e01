// The world map's view of its menu, operation and search tables, indexed once on first use.
#pragma once

#include "base/base.h"

namespace r47 {

inline namespace tables {
struct MapMenuDefine;
struct MapOperationDefine;
struct MapSearchDefine;
}  // namespace tables

class WorldMapTable : public Object {
public:
    static WorldMapTable& Instance();

    static const Dict<int, Ref<MapMenuDefine>>& GetMenuConfig() { return Instance().MenuConfig; }
    // The operations of a menu in the order of its column; a new list each call. A menu or an
    // operation without a row, or a piece that is no number, is an error of the tables.
    static List<Ref<MapOperationDefine>> GetMenuOperationById(int id);
    // The entries of a search tab in rank order; a tab without entries is an error.
    static const List<Ref<MapSearchDefine>>& GetSearchConfig(int index);

    WorldMapTable();

    Dict<int, Ref<MapMenuDefine>> MenuConfig;
    Dict<int, Ref<MapOperationDefine>> OperationConfig;
    Dict<int, List<Ref<MapSearchDefine>>> SearchConfig;
};

}  // namespace r47
