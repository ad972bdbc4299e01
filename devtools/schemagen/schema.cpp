/*
 * Turns a serialised protobuf descriptor set and a list of tables into the plain Schema that the
 * emitters work from. ReadSchema sends each file by its package to ReadFile, which collects
 * enumerations, records and annotated message ids, or to ReadExtraIds, which adds ids that have no
 * record. Only when all files are in can the ids be sorted and checked, and the table messages be
 * added to the set. Whatever is not supported ends in an exception from Require that names the
 * culprit.
 */
#include "devtools/schemagen/schema.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

namespace r47::schemagen {
namespace {

namespace pb = google::protobuf;
using FieldProto = pb::FieldDescriptorProto;

// The numbers of the annotations in options.proto.
constexpr int MsgIdOption = 50001;
constexpr int SecretOption = 50002;

void Require(bool holds, const std::string& subject, std::string_view complaint) {
    if (!holds) {
        throw std::runtime_error(fmt::format("{}: {}", subject, complaint));
    }
}

// An annotation that the program has no compiled extension for is kept by protobuf among the
// unknown fields, so it is looked up there by number. The first match counts, and its value must
// be a varint, as integers and bools are.
std::optional<int> FindOption(const pb::UnknownFieldSet& options, int number) {
    for (int i = 0; i < options.field_count(); ++i) {
        if (options.field(i).number() == number) {
            return static_cast<int>(options.field(i).varint());
        }
    }
    return std::nullopt;
}

Field ReadField(const FieldProto& proto, const std::string& recordName) {
    static const std::map<FieldProto::Type, std::string> Kinds = {
        {FieldProto::TYPE_INT32, "Int32"}, {FieldProto::TYPE_INT64, "Int64"},
        {FieldProto::TYPE_FLOAT, "Float"}, {FieldProto::TYPE_BOOL, "Bool"},
        {FieldProto::TYPE_STRING, "Text"}, {FieldProto::TYPE_BYTES, "Bytes"},
        {FieldProto::TYPE_ENUM, "Enum"},   {FieldProto::TYPE_MESSAGE, "Record"},
    };
    // A proto3 field marked optional is refused as well, since protoc puts it into a synthetic
    // oneof. The check on the type also ensures that Kinds.at below finds its entry.
    Require(Kinds.contains(proto.type()) && !proto.has_oneof_index(),
            recordName + "." + proto.name(), "the codec has no such kind of field");
    const std::string& type = proto.type_name();
    // A type name comes fully qualified: ".r47.wire.Hero" gives Package::Wire and "Hero". For a
    // scalar it is empty; rfind then returns npos, npos + 1 wraps to 0, and the name stays empty,
    // with a package of Tables that means nothing.
    return {.name = proto.name(),
            .number = proto.number(),
            .kind = Kinds.at(proto.type()),
            .type = {type.starts_with(".r47.wire.") ? Package::Wire
                     : type.starts_with(".r47.im.") ? Package::Im
                                                    : Package::Tables,
                     type.substr(type.rfind('.') + 1)},
            .repeated = proto.label() == FieldProto::LABEL_REPEATED,
            .secret = FindOption(proto.options().unknown_fields(), SecretOption) == 1};
}

Record ReadRecord(const pb::DescriptorProto& proto) {
    // A map field needs no test of its own, because protoc describes it as a repeated field of a
    // nested entry type.
    Require(proto.nested_type().empty() && proto.enum_type().empty(), proto.name(),
            "nested types and maps are not supported");
    Record record{proto.name(), FindOption(proto.options().unknown_fields(), MsgIdOption), {}};
    for (const FieldProto& field : proto.field()) {
        record.fields.push_back(ReadField(field, proto.name()));
    }
    return record;
}

// Values are scoped by package in a schema, so some carry their enumeration's name as a prefix.
std::string WithoutPrefix(const std::string& value, const std::string& enumName) {
    const std::string prefix = enumName + "_";
    const auto sameLetter = [](char a, char b) { return std::tolower(a) == std::tolower(b); };
    // With the enumeration "Kind", "KIND_Typed" becomes "Typed". "Kind_2" stays whole, since "2"
    // is no identifier, and so does "Kind_", which would leave nothing. The size is tested first
    // because the index and std::equal both rely on it.
    const bool prefixed = value.size() > prefix.size() && !std::isdigit(value[prefix.size()]) &&
                          std::equal(prefix.begin(), prefix.end(), value.begin(), sameLetter);
    return prefixed ? value.substr(prefix.size()) : value;
}

Enum ReadEnum(const pb::EnumDescriptorProto& proto) {
    Enum enumeration{proto.name(), {}};
    for (const pb::EnumValueDescriptorProto& value : proto.value()) {
        enumeration.values.push_back({WithoutPrefix(value.name(), proto.name()), value.number()});
    }
    return enumeration;
}

void ReadFile(const pb::FileDescriptorProto& proto, Package package, Schema& schema) {
    File file{.package = package, .feature = std::filesystem::path(proto.name()).stem()};
    for (const pb::EnumDescriptorProto& enumeration : proto.enum_type()) {
        file.enums.push_back(ReadEnum(enumeration));
    }
    for (const pb::DescriptorProto& message : proto.message_type()) {
        // The reference holds only until the next emplace_back, which may move the records, so it
        // is used within this turn alone.
        const Record& record = file.records.emplace_back(ReadRecord(message));
        if (record.msgId) {
            schema.ids.push_back({*record.msgId, record.name, MessageId::Kind::Typed});
        }
    }
    schema.files.push_back(std::move(file));
}

void ReadExtraIds(const pb::FileDescriptorProto& proto, Schema& schema) {
    using Kind = MessageId::Kind;
    for (const pb::EnumDescriptorProto& enumeration : proto.enum_type()) {
        // Any enumeration of the package that is not called "Bodiless" counts as Scripted.
        const Kind kind = enumeration.name() == "Bodiless" ? Kind::Bodiless : Kind::Scripted;
        for (const NamedValue& value : ReadEnum(enumeration).values) {
            // Proto3 demands a first value of zero, and this one merely fills that place. ReadEnum
            // has already cut the prefix, so "Bodiless_Unspecified" is skipped too.
            if (value.name != "Unspecified") {
                schema.ids.push_back({value.value, value.name, kind});
            }
        }
    }
}

void SortIds(std::vector<MessageId>& ids) {
    std::ranges::sort(ids, {}, &MessageId::id);
    // Sorting puts equal ids side by side, so one strict comparison finds duplicates: of 7 and 7
    // the second fails. Starting from -1 lets 0 pass and stops negative ids. The upper limit is
    // 32767.
    int previous = -1;
    for (const MessageId& entry : ids) {
        Require(entry.id > previous && entry.id <= std::numeric_limits<std::int16_t>::max(),
                entry.name, "its id is taken or out of range");
        previous = entry.id;
    }
}

std::vector<std::string> ReadTableList(const std::string& text) {
    std::vector<std::string> tables;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A line is taken as it stands, without trimming. Since empty ones are dropped,
        // AddTableFiles may call front() on every name.
        if (!line.empty() && !line.starts_with('#')) {
            tables.push_back(line);
        }
    }
    return tables;
}

// For a table "Hero" this adds a message Hero_ConfDefine whose field 1, "hero", repeats
// .r47.tables.HeroDefine. The new file depends on each file of the tables package, so that the row
// types resolve when the set is loaded.
void AddTableFiles(const Schema& schema, pb::FileDescriptorSet& set) {
    pb::FileDescriptorProto& proto = *set.add_file();
    proto.set_name("table_files.proto");
    proto.set_package("r47.tables");
    proto.set_syntax("proto3");
    for (const File& file : schema.files) {
        if (file.package == Package::Tables) {
            proto.add_dependency(fmt::format("tables/{}.proto", file.feature));
        }
    }
    for (const std::string& table : schema.tables) {
        pb::DescriptorProto& message = *proto.add_message_type();
        message.set_name(table + "_ConfDefine");
        FieldProto& rows = *message.add_field();
        rows.set_name(static_cast<char>(std::tolower(table.front())) + table.substr(1));
        rows.set_number(1);
        rows.set_label(FieldProto::LABEL_REPEATED);
        rows.set_type(FieldProto::TYPE_MESSAGE);
        rows.set_type_name(fmt::format(".r47.tables.{}Define", table));
    }
}

}  // namespace

Schema ReadSchema(const std::string& descriptorSet, const std::string& tableList) {
    pb::FileDescriptorSet set;
    Require(set.ParseFromString(descriptorSet), "the descriptor set", "it cannot be read");
    Schema schema;
    // Files of other packages yield nothing for the schema but stay in the serialised set, where
    // others may import them.
    for (const pb::FileDescriptorProto& file : set.file()) {
        if (file.package() == "r47.wire") {
            ReadFile(file, Package::Wire, schema);
        } else if (file.package() == "r47.tables") {
            ReadFile(file, Package::Tables, schema);
        } else if (file.package() == "r47.im") {
            ReadFile(file, Package::Im, schema);
        } else if (file.package() == "r47.ids") {
            ReadExtraIds(file, schema);
        }
    }
    SortIds(schema.ids);
    schema.tables = ReadTableList(tableList);
    // This needs both the files and the tables of the schema, and must come before the set is
    // serialised.
    AddTableFiles(schema, set);
    schema.descriptorSet = set.SerializeAsString();
    return schema;
}

}  // namespace r47::schemagen
