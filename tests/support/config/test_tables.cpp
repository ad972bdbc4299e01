/*
 * Loads every config table from empty bytes, then adds one row of global constants and leaves the
 * other rows to the test.
 */
#include "tests/support/config/test_tables.h"

#include "config/config_init_runtime.h"
#include "config/tables/common.h"

namespace r47 {
namespace {

TableBytes EmptyFiles() {
    TableBytes files;
    for (const TableInfo& table : ConfigFacade::Tables()) {
        files.Add(table.name, "");
    }
    return files;
}

}  // namespace

ConfigFacade& TestTables::Install() {
    ConfigInitRuntime::Install();
    // Must be set before Load, which takes its bytes from here.
    TabtoyLoader::SetBytesProvider(&EmptyFiles);
    TabtoyLoader::Load();
    ConfigFacade& tables = TabtoyLoader::Config();
    tables.GlobalConfig.Add(Share(GlobalConfigDefine{
        .dispatchResBuildPos = "201",
        .everyMonthCradLower = "10:1,12:1",
        .everyMonthCradHigh = "10:1,12:1",
        .everyWeekCradLower = "10:1,13:1",
        .everyWeekCradHigh = "10:1,13:1",
    }));
    return tables;
}

}  // namespace r47
