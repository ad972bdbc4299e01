/*
 * Turns a message's name and its fields, written as protobuf text, into one of the program's own
 * records. The name picks a record type, the schema makes an empty protobuf message of that name,
 * the text fills it, and its serialized bytes are decoded as the record type. The two sides meet
 * only in those bytes, so their field numbers and types must agree.
 */
#include "devtools/drive/message_text.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include "engine/host/files.h"
#include "net/codec.h"

namespace r47 {
namespace {

namespace pb = google::protobuf;

class Schema {
public:
    Schema() {
        pb::FileDescriptorSet files;
        files.ParseFromString(Files::Read(R47_DESCRIPTOR_SET));
        for (const pb::FileDescriptorProto& file : files.file()) {
            pool_.BuildFile(file);
        }
    }

    std::unique_ptr<pb::Message> NewMessage(const RecordType& type) {
        const pb::Descriptor* found =
            pool_.FindMessageTypeByName(Format("r47.wire.{0}", type.name));
        return std::unique_ptr<pb::Message>(factory_.GetPrototype(found)->New());
    }

private:
    // The factory's messages rest on the pool's descriptors, so the pool is declared first and
    // destroyed last.
    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_;
};

struct Mistakes : pb::io::ErrorCollector {
    void AddError(int, int, const std::string& text) override { found.Add(text); }

    List<std::string> found;
};

}  // namespace

const RecordType& MessageTypeNamed(std::string_view name) {
    // The name of a record without a message id is refused just like an unknown one.
    const RecordType* found = RecordType::All().Find(
        [&](const RecordType* type) { return type->msgId != NoMsgId && type->name == name; });
    if (!found) {
        throw KeyError(Format("there is no message {0}", name));
    }
    return *found;
}

AnyMessage ParseMessage(std::string_view name, const std::string& fields) {
    if (!fields.empty() && !(fields.starts_with('{') && fields.ends_with('}'))) {
        throw FormatError("the fields stand in braces");
    }
    const RecordType& type = MessageTypeNamed(name);
    const std::unique_ptr<pb::Message> message = AppState<Schema>().NewMessage(type);
    Mistakes mistakes;
    pb::TextFormat::Parser parser;
    parser.RecordErrorsTo(&mistakes);
    // The text format has no braces around the outermost fields, so `{id: 5}` is parsed as `id:
    // 5`. No text, or `{}`, leaves every field unset.
    if (!fields.empty() &&
        !parser.ParseFromString(fields.substr(1, fields.size() - 2), message.get())) {
        throw FormatError(Join("\n", mistakes.found));
    }
    return Decode(type, message->SerializeAsString());
}

}  // namespace r47
