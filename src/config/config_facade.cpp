/*
 * Decodes each table's file into the list that belongs to it, finding the list by its offset.
 */
#include "config/config_facade.h"

#include "net/codec.h"

namespace r47 {

ConfigFacade::ConfigFacade(const TableBytes& files) {
    for (const TableInfo& table : Tables()) {
        RowsOf(table) = DecodeRows(*table.rowType, files[table.name]);
    }
}

List<Ref<Object>>& ConfigFacade::RowsOf(const TableInfo& table) {
    // The cast to TableLists comes first because the offset counts from that base. The result
    // treats each typed list as a list of Ref<Object>, which needs both to have the same layout.
    char* lists = reinterpret_cast<char*>(static_cast<TableLists*>(this));
    return *reinterpret_cast<List<Ref<Object>>*>(lists + table.offset);
}

}  // namespace r47
