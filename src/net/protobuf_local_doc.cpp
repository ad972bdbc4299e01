/*
 * Stores each message as an encoded file whose path comes from the current document id and the
 * record type's name, so saving a type again under the same id replaces its file. Saving and
 * loading share that path rule.
 */
#include "net/protobuf_local_doc.h"

#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "net/codec.h"

namespace r47 {
namespace {

constexpr std::size_t MaxFolderName = 128;

struct Store {
    std::string docId = "default";
};

std::filesystem::path GetFilePath(const RecordType& type) {
    // The id comes from a server. One that is no plain name still gets a folder of its own.
    const std::string& id = ProtobufLocalDoc::DocID();
    // A plain name of 128 bytes is kept; one of 129 becomes the 32 hex digits of its MD5.
    const bool plain = Files::IsPlainName(id) && id.size() <= MaxFolderName;
    return Folders::Data() / "ProtobufLocalDoc" / (plain ? id : Md5Hex(id)) /
           Format("{0}.bytes", type.name);
}

}  // namespace

const std::string& ProtobufLocalDoc::DocID() { return AppState<Store>().docId; }

void ProtobufLocalDoc::SetDocID(std::string id) { AppState<Store>().docId = std::move(id); }

void ProtobufLocalDoc::Save(MessageView message) {
    const std::filesystem::path path = GetFilePath(message.Type());
    try {
        Files::Write(path, Encode(message));
    } catch (const FileError& error) {
        Log::Error("ProtobufLocalDoc::Save {0} {1}", path.string(), error.what());
    }
}

void ProtobufLocalDoc::Load(const RecordType& type, void* record) {
    const std::filesystem::path path = GetFilePath(type);
    try {
        // No file is normal before the first save, so it is not logged as an error.
        if (Files::Exists(path)) {
            MergeFrom(type, record, Files::Read(path));
        }
    } catch (const Error& error) {
        Log::Error("ProtobufLocalDoc::Load {0} {1}", path.string(), error.what());
    }
}

}  // namespace r47
