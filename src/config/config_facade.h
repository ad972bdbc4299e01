// Holds the rows of every table in file order, in a list named after the table: `Army` is a
// List<Ref<ArmyDefine>>. Readers include the header of the rows they follow from config/tables/.
#pragma once

#include <span>
#include <string>

#include "base/dict.h"
#include "config/table_lists.h"

namespace r47 {

struct RecordType;

// The contents of the table files, by name.
using TableBytes = Dict<std::string, std::string>;

struct TableInfo {
    const char* name;
    const RecordType* rowType;
    // Where its list lies within TableLists.
    int offset;
};

class ConfigFacade : public TableLists {
public:
    // In the order in which they are read.
    static std::span<const TableInfo> Tables();

    // Throws a KeyError for a missing table and a DecodeError for a malformed one.
    explicit ConfigFacade(const TableBytes& files);

    // For code that knows a table only by its name.
    List<Ref<Object>>& RowsOf(const TableInfo& table);
};

}  // namespace r47
