/*
 * Turns the features' protobuf text files into one binary message for each table. PlanTables only
 * groups the files by table and hashes them; the encoding waits in each entry's function, which
 * has Schema create an empty table and merges the files into it one after another. All these
 * functions share one Schema, which parses its bytes once. Faults in a table's text or clashes
 * between features therefore show only when that table is encoded.
 */
#include "devtools/pack/tables.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <memory>
#include <mutex>

#include "engine/host/crypto.h"

namespace r47::pack {
namespace {

namespace pb = google::protobuf;

// A file "GlobalConfig.row.txtpb" holds some fields of a table's one shared row.
constexpr std::string_view SharedRowSuffix = ".row.txtpb";

// Read when the first table is encoded, which most runs never come to.
class Schema {
public:
    explicit Schema(std::string bytes) : bytes_(std::move(bytes)) {}

    std::unique_ptr<pb::Message> NewTable(const std::string& table, const Place& place) {
        // Entries may be made on several threads at once: the first to come builds the pool, and
        // the others wait until it is ready.
        std::call_once(read_, [&] {
            pb::FileDescriptorSet files;
            files.ParseFromString(bytes_);
            // BuildFile needs a file's imports in the pool already, so the set must list them
            // before the files that use them.
            for (const pb::FileDescriptorProto& file : files.file()) {
                pool_.BuildFile(file);
            }
        });
        // Table "GlobalConfig" is the message type "r47.tables.GlobalConfig_ConfDefine".
        const pb::Descriptor* type =
            pool_.FindMessageTypeByName("r47.tables." + table + "_ConfDefine");
        if (!type) {
            throw ContentError(place, Format("the schema has no table {0}", table));
        }
        // The message depends on the factory, so it must not outlive this Schema.
        return std::unique_ptr<pb::Message>(factory_.GetPrototype(type)->New());
    }

private:
    std::string bytes_;
    std::once_flag read_;
    pb::DescriptorPool pool_;
    // Declared after the pool so that it is destroyed before it: the factory's types refer to
    // descriptors that the pool owns.
    pb::DynamicMessageFactory factory_;
};

// Keeps only the first error that the parser reports. Protobuf counts lines from 0 and Place from
// 1; the parser's -1, for no particular line, becomes 0, which stands for the whole file.
struct FirstError : pb::io::ErrorCollector {
    void AddError(int atLine, int, const std::string& text) override {
        if (message.empty()) {
            line = atLine + 1;
            message = text;
        }
    }

    int line = 0;
    std::string message;
};

// The first column of a row, which keys the rows of nearly every table, as text.
std::string FirstColumn(const pb::Message& row) {
    const pb::FieldDescriptor* key = row.GetDescriptor()->field(0);
    if (!key || key->is_repeated()) {
        return {};
    }
    const pb::Reflection& reflection = *row.GetReflection();
    switch (key->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return std::to_string(reflection.GetInt32(row, key));
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return std::to_string(reflection.GetInt64(row, key));
    case pb::FieldDescriptor::CPPTYPE_STRING:
        return reflection.GetString(row, key);
    // A key of another type gives empty text, which exempts the row from CheckKeysApart.
    default:
        return {};
    }
}

// Two features' files may not give rows of one key: each would take the other's rows for its own.
void CheckKeysApart(const Path& file, const pb::Message& parsed, Dict<std::string, Path>& keys) {
    // A table's first field is its list of rows. A file for the shared row comes here too, and is
    // passed over unless its own first field is a list of messages.
    const pb::FieldDescriptor* rows = parsed.GetDescriptor()->field(0);
    if (!rows || !rows->is_repeated() || rows->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        return;
    }
    const pb::Reflection& reflection = *parsed.GetReflection();
    HashSet<std::string> own;
    for (int i = 0; i < reflection.FieldSize(parsed, rows); ++i) {
        const std::string key = FirstColumn(reflection.GetRepeatedMessage(parsed, rows, i));
        // A key may recur within one file; only its first row is compared with the other files.
        if (key.empty() || !own.Add(key)) {
            continue;
        }
        if (const Path* other = keys.Find(key)) {
            throw ContentError(
                {file}, Format("{0} {1} is also given by {2}",
                               rows->message_type()->field(0)->name(), key, other->string()));
        }
        keys.Add(key, file);
    }
}

void Merge(const Path& file, pb::Message& message, Dict<std::string, Path>& keys) {
    FirstError error;
    pb::TextFormat::Parser parser;
    parser.RecordErrorsTo(&error);
    // Parsed into a message of its own first, so that the checks can compare it with what is
    // merged already. MergeFrom alone would silently overwrite single fields that another file had
    // set.
    const std::unique_ptr<pb::Message> parsed(message.New());
    if (!parser.ParseFromString(Files::Read(file), parsed.get())) {
        throw ContentError({file, error.line}, error.message);
    }
    std::vector<const pb::FieldDescriptor*> fields;
    parsed->GetReflection()->ListFields(*parsed, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        // Repeated fields may come from several files, since merging appends them; their keys are
        // checked below instead.
        if (!field->is_repeated() && message.GetReflection()->HasField(message, field)) {
            throw ContentError({file}, Format("another feature sets {0} too", field->name()));
        }
    }
    CheckKeysApart(file, *parsed, keys);
    message.MergeFrom(*parsed);
}

std::string Encode(Schema& schema, const std::string& name, const List<Path>& files) {
    const std::unique_ptr<pb::Message> table = schema.NewTable(name, {files.First()});
    pb::Message* sharedRow = nullptr;
    Dict<std::string, Path> keys;
    for (const Path& file : files) {
        const bool isShare = file.string().ends_with(SharedRowSuffix);
        // The first such file adds the row, and later ones merge into the same one. The pointer
        // stays good while the other files add rows, because protobuf does not move the messages
        // of a repeated field.
        if (isShare && !sharedRow) {
            sharedRow =
                table->GetReflection()->AddMessage(table.get(), table->GetDescriptor()->field(0));
        }
        Merge(file, isShare ? *sharedRow : *table, keys);
    }
    return table->SerializeAsString();
}

}  // namespace

void PlanTables(Plan& plan, const Path& content, const Path& schemaFile) {
    Dict<std::string, List<Path>> tables;
    for (const Path& folder : FeatureFiles(content, "tables")) {
        for (const Path& file : FilesBelow(folder)) {
            if (file.extension() != ".txtpb") {
                throw ContentError({file}, "a table's file is called <Table>.txtpb");
            }
            // "GlobalConfig.txtpb" and "GlobalConfig.row.txtpb" both belong to table GlobalConfig.
            tables.GetOrAdd(Split(file.filename().string(), '.').First()).Add(file);
        }
    }
    // Without tables the schema is not read, so its file need not exist.
    if (tables.IsEmpty()) {
        return;
    }
    const std::string schemaBytes = Files::Read(schemaFile);
    const std::string schemaKey = Md5Hex(schemaBytes);
    const auto schema = std::make_shared<Schema>(schemaBytes);
    for (const auto& [name, files] : tables) {
        // The function keeps its own copies of the name and the list and a share of the schema, as
        // it runs after this one has returned. It reads the files anew at that time. Since the
        // schema's hash begins each key, a changed schema makes every table stale.
        Entry entry{.key = schemaKey, .make = [=] { return Encode(*schema, name, files); }};
        for (const Path& file : files) {
            // The file's name counts as well as its bytes, because its suffix decides whether it
            // fills the table or the shared row.
            entry.key += file.filename().string() + Md5Hex(Files::Read(file));
        }
        plan.Add(plan.ItemFor("ConfigBytes", "tables", name, ".bytes", {files.First()}), entry);
    }
}

}  // namespace r47::pack
