/*
 * Packs script sources into one signed text and unpacks it again after checking the signature.
 */
#include "engine/script/script_package.h"

#include "engine/host/crypto.h"

namespace r47 {
namespace {

constexpr std::string_view FileMark = "\n--@ ";

}  // namespace

std::string ScriptPackage::Seal(const Files& files, std::string_view privateKey) {
    std::string body;
    for (const auto& [path, source] : files) {
        body += Format("{0}{1}\n{2}", FileMark, path, source);
    }
    // The body begins with the line break of the first mark, so that break both ends the
    // signature's line and is signed itself.
    return ToHex(Ed25519::Sign(privateKey, body)) + body;
}

ScriptPackage::Files ScriptPackage::Open(std::string_view package, std::string_view publicKey) {
    const std::string_view signature = package.substr(0, package.find('\n'));
    const std::string_view body = package.substr(signature.size());
    // Checked before anything is split, so no file comes from a body that fails.
    if (!Ed25519::Verify(publicKey, body, FromHex(signature).value_or(""))) {
        throw Error("the scripts are not signed with this build's key");
    }
    Files files;
    for (const std::string& file : Split(body, FileMark)) {
        // The body starts with a mark, so the first piece has no line break and is skipped.
        if (const std::size_t end = file.find('\n'); end != std::string::npos) {
            files.Add(file.substr(0, end), file.substr(end + 1));
        }
    }
    return files;
}

}  // namespace r47
