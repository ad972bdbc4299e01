/*
 * Generates the struct with one list of rows for each table, and the index that finds each list by
 * name, record type and offset. Both come from schema.tables and rely on the record of a table
 * being named after it with Define at the end.
 */
#include "devtools/schemagen/emit.h"

namespace r47::schemagen {
namespace {

void EmitLists(const Schema& schema, Code& code) {
    code.Line("#pragma once\n\n#include \"base/list.h\"\n#include \"base/ref.h\"\n");
    code.Line("namespace r47::inline tables {{");
    for (const std::string& table : schema.tables) {
        // Declared in the namespace that the table records use, so that both mean the same type.
        code.Line("struct {}Define;", table);
    }
    code.Line("}}\n\nnamespace r47 {{\n\nstruct TableLists {{");
    // Defined in the source instead, where the included table headers make the row types complete.
    code.Line("    TableLists();\n    TableLists(const TableLists&) = delete;");
    code.Line("    TableLists& operator=(const TableLists&) = delete;\n    ~TableLists();\n");
    for (const std::string& table : schema.tables) {
        code.Line("    List<Ref<{0}Define>> {0};", table);
    }
    code.Line("}};\n\n}}");
}

void EmitIndex(const Schema& schema, Code& code) {
    code.Line("#include \"config/config_facade.h\"");
    IncludeHeaders(schema, Package::Tables, code);
    code.Line("\nnamespace r47 {{\n");
    code.Line("TableLists::TableLists() = default;\nTableLists::~TableLists() = default;\n");
    code.Line("constexpr TableInfo Index[] = {{");
    for (const std::string& table : schema.tables) {
        // The offset lets code that knows only a TableInfo reach the matching list in TableLists.
        code.Line("    {{\"{0}\", &{0}Define::Type, offsetof(TableLists, {0})}},", table);
    }
    code.Line("}};\n\nstd::span<const TableInfo> ConfigFacade::Tables() {{ return Index; }}\n\n}}");
}

}  // namespace

void EmitTables(const Schema& schema, Output& output) {
    EmitLists(schema, output["config/table_lists.h"]);
    EmitIndex(schema, output["config/table_lists.cpp"]);
}

}  // namespace r47::schemagen
