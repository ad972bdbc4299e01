/*
 * Generates the C++ records of the schema: one header for each schema file, and one source for
 * each of the three packages. A header holds the enumerations and structs, and forward-declares
 * the types its fields use, so generated headers need not include one another. The source includes
 * all headers of its package, then defines the field tables and registers enumerations and records
 * when the program starts. IncludeHeaders, DeclareEnum and RegisterEnum also serve the other
 * emitters.
 */
#include <algorithm>
#include <set>

#include "devtools/schemagen/emit.h"

namespace r47::schemagen {
namespace {

// The spaces at both ends matter: Identifier looks for a name with a space on each side, so that
// only whole words match.
constexpr std::string_view Keywords =
    " alignas alignof and asm auto bitand bitor bool break case catch char class compl concept"
    " const constexpr continue decltype default delete do double else enum explicit export extern"
    " false float for friend goto if inline int long mutable namespace new noexcept not nullptr"
    " operator or private protected public register requires return short signed sizeof static"
    " struct switch template this throw true try typedef typeid typename union unsigned using"
    " virtual void volatile while xor ";

std::string Identifier(const std::string& name) {
    // A field called class becomes the member class_, while one called classes keeps its name.
    return Keywords.find(" " + name + " ") == std::string_view::npos ? name : name + "_";
}

std::string_view FolderOf(Package package) {
    return package == Package::Wire ? "net/wire"
           : package == Package::Im ? "net/im"
                                    : "config/tables";
}

std::string_view NameOf(Package package) {
    return package == Package::Wire ? "wire" : package == Package::Im ? "im" : "tables";
}

// Serves both as the key of the output and as the path in the include lines, so the two cannot
// differ.
std::string HeaderOf(const File& file) {
    return fmt::format("{}/{}.h", FolderOf(file.package), file.feature);
}

std::string_view NamespaceOf(Package package) {
    return package == Package::Wire ? "r47::wire"
           : package == Package::Im ? "r47::im"
                                    : "r47::inline tables";
}

// The short qualifier, as in wire::, is enough because every package's namespace lies within r47.
std::string Spell(const Name& type, Package from) {
    return type.package == from ? type.name
                                : fmt::format("{}::{}", NameOf(type.package), type.name);
}

void DeclareField(const Field& field, Package package, Code& code) {
    struct Spelling {
        std::string type;
        std::string initialiser;
    };
    // Built anew for each field, since the spellings of Enum and Record contain the field's own
    // type.
    const std::map<std::string, Spelling> spellings = {
        {"Int32", {"int", " = 0"}},
        {"Int64", {"std::int64_t", " = 0"}},
        {"Float", {"float", " = 0"}},
        {"Bool", {"bool", " = false"}},
        {"Text", {"std::string", ""}},
        {"Bytes", {"std::string", ""}},
        {"Enum", {Spell(field.type, package), " = {}"}},
        {"Record", {"Ref<" + Spell(field.type, package) + ">", ""}},
    };
    // A kind that is not in the map throws std::out_of_range, which stops the generator instead of
    // writing a wrong member.
    const auto& [type, initialiser] = spellings.at(field.kind);
    if (field.repeated) {
        code.Line("    List<{}> {};", type, Identifier(field.name));
    } else {
        code.Line("    {} {}{};", type, Identifier(field.name), initialiser);
    }
}

void DeclareUsedTypes(const File& file, Code& code) {
    // Sets drop the repeats when several fields use a type, and their sorting keeps the output the
    // same from run to run.
    std::map<Package, std::set<std::string>> declarations;
    for (const Record& record : file.records) {
        for (const Field& field : record.fields) {
            if (field.kind == "Record") {
                declarations[field.type.package].insert("struct " + field.type.name);
            } else if (field.kind == "Enum") {
                // The underlying type must be the one that EmitHeader passes to DeclareEnum, or
                // the two declarations would conflict.
                declarations[field.type.package].insert("enum class " + field.type.name + " : int");
            }
        }
    }
    for (const auto& [package, lines] : declarations) {
        code.Line("namespace {} {{\n{};\n}}\n", NamespaceOf(package), fmt::join(lines, ";\n"));
    }
}

void EmitHeader(const File& file, Code& code) {
    code.Line("#pragma once\n\n#include \"net/record.h\"\n");
    DeclareUsedTypes(file, code);
    code.Line("namespace {} {{\n", NamespaceOf(file.package));
    for (const Enum& enumeration : file.enums) {
        DeclareEnum(enumeration, "int", code);
    }
    for (const Record& record : file.records) {
        code.Line("struct {} {{\n    static const RecordType Type;", record.name);
        // A record without a message id gets no Id member, and DefineType writes -1 for it.
        if (record.msgId) {
            code.Line("    static constexpr MsgId Id = {};", *record.msgId);
        }
        for (const Field& field : record.fields) {
            DeclareField(field, file.package, code);
        }
        code.Line("}};\n");
    }
    code.Line("}}");
}

// Takes the record by value because it sorts the fields by number, while the schema and the struct
// keep the order in which they were written. The table may differ in order from the struct, since
// each row finds its member by offsetof.
void DefineType(Record record, Package package, Code& code) {
    std::ranges::sort(record.fields, {}, &Field::number);
    // C++ has no arrays of length zero, so a record without fields gets no table; its type then
    // holds nullptr and a count of 0.
    if (!record.fields.empty()) {
        code.Line("constexpr RecordField FieldsOf{}[] = {{", record.name);
        for (const Field& field : record.fields) {
            const std::string type = Spell(field.type, package);
            // The quoted name is the schema's own, and only offsetof uses the spelling with the
            // underscore: a field class is listed as "class" but points at class_.
            code.Line("    {{\"{}\", {}, offsetof({}, {}), FieldKind::{}, {}, {}, {}, {}}},",
                      field.name, field.number, record.name, Identifier(field.name), field.kind,
                      field.repeated, field.secret,
                      field.kind == "Record" ? "&" + type + "::Type" : "nullptr",
                      field.kind == "Enum" ? "&typeid(" + type + ")" : "nullptr");
        }
        code.Line("}};");
    }
    code.Line(
        "constinit const RecordType {0}::Type = {{\"{0}\", \"r47.{1}\", {2}, {3}, {4}, "
        "&typeid(Box<{0}>), &r47::detail::NewBox<{0}>}};\n",
        record.name, NameOf(package), record.msgId.value_or(-1),
        record.fields.empty() ? "nullptr" : "FieldsOf" + record.name, record.fields.size());
}

void EmitSource(const Schema& schema, Package package, Code& code) {
    IncludeHeaders(schema, package, code);
    code.Line("\nnamespace {} {{\n", NamespaceOf(package));
    std::vector<std::string> records;
    for (const File& file : schema.files) {
        if (file.package != package) {
            continue;
        }
        for (const Enum& enumeration : file.enums) {
            RegisterEnum(enumeration, code);
        }
        for (const Record& record : file.records) {
            DefineType(record, package, code);
            records.push_back(record.name);
        }
    }
    // The separator closes one entry and opens the next: A and B give &A::Type and &B::Type, each
    // on its own line.
    code.Line("constexpr const RecordType* AllTypes[] = {{\n    &{}::Type,\n}};",
              fmt::join(records, "::Type,\n    &"));
    // The constant exists for its initialiser, which makes the registering call during start-up.
    code.Line("const bool TypesRegistered = r47::detail::RegisterRecords(AllTypes);\n\n}}");
}

}  // namespace

void IncludeHeaders(const Schema& schema, Package package, Code& code) {
    for (const File& file : schema.files) {
        if (file.package == package) {
            code.Line("#include \"{}\"", HeaderOf(file));
        }
    }
}

// The caller picks the underlying type: int for the schema's enumerations, std::int16_t for the
// message ids.
void DeclareEnum(const Enum& enumeration, std::string_view underlyingType, Code& code) {
    code.Line("enum class {} : {} {{", enumeration.name, underlyingType);
    for (const NamedValue& value : enumeration.values) {
        code.Line("    {} = {},", Identifier(value.name), value.value);
    }
    code.Line("}};\n");
}

void RegisterEnum(const Enum& enumeration, Code& code) {
    code.Line("constexpr r47::detail::EnumValue ValuesOf{}[] = {{", enumeration.name);
    for (const NamedValue& value : enumeration.values) {
        // Registers the name as the schema spells it, even where DeclareEnum had to add an
        // underscore.
        code.Line("    {{\"{}\", {}}},", value.name, value.value);
    }
    code.Line(
        "}};\nconst bool {0}Registered = "
        "r47::detail::RegisterEnum(\"{0}\", typeid({0}), ValuesOf{0});\n",
        enumeration.name);
}

void EmitRecords(const Schema& schema, Output& output) {
    for (const File& file : schema.files) {
        EmitHeader(file, output[HeaderOf(file)]);
    }
    EmitSource(schema, Package::Wire, output["net/wire_records.cpp"]);
    EmitSource(schema, Package::Tables, output["config/table_records.cpp"]);
    EmitSource(schema, Package::Im, output["net/im_records.cpp"]);
}

}  // namespace r47::schemagen
