/*
 * Makes a patch from the bundles that differ between the packed output and the installed content.
 * It checks the version, copies each new or changed bundle into a folder named after it, lists
 * them in Patch.json and then announces the version.
 */
#include "devtools/pack/patch.h"

#include "base/pattern.h"
#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "engine/host/json.h"

namespace r47::pack {
namespace {

using Path = std::filesystem::path;

constexpr const char* BundlesFolder = "AssetBundles";

// Clients would be sent to the store by other first numbers, and fetch nothing for a patch "0.0".
void CheckVersion(const PatchOrder& order) {
    const Json build = Json::Parse(Files::Read(order.installed / "Resources/BuildConfig.json"));
    const List<std::string> base = Split(build["BundleVersion"].AsString(), '.');
    const std::string prefix = Format("{0}.{1}.", base[0], base[1]);
    if (!Pattern(R"(^\d+(\.\d+){3}\z)").IsMatch(order.version) ||
        !order.version.starts_with(prefix) || order.version == prefix + "0.0") {
        throw FormatError(Format("\"{0}\" is no version for a patch; the first would be {1}1.0",
                                 order.version, prefix));
    }
}

}  // namespace

List<std::string> MakePatch(const PatchOrder& order) {
    CheckVersion(order);
    const Path platform = order.output / "android";
    List<std::string> names;
    Json items = Json::Array();
    for (const Path& file : Files::ListAll(order.current / BundlesFolder)) {
        const std::string name = file.filename();
        const std::string bytes = Files::Read(file);
        const Path installed = order.installed / BundlesFolder / name;
        // The comparison is with the installed content and not with an earlier patch, so every
        // patch holds all changes since then. A bundle that exists only in the installed content
        // is not mentioned.
        if (Files::Exists(installed) && Files::Read(installed) == bytes) {
            continue;
        }
        Files::Write(platform / order.version / name, bytes);
        names.Add(name);
        items.Add(Json::Object({{"FileName", name},
                                {"Hash", Md5Hex(bytes)},
                                {"SizeInByte", static_cast<std::int64_t>(bytes.size())},
                                {"IsBundle", true}}));
    }
    // Written even when nothing differs, with an empty list of items.
    Files::Write(platform / order.version / "Patch.json",
                 Json::Object({{"Version", order.version}, {"Items", items}}).ToIndentedString());
    // Last, so that no client hears of a patch that is not all there.
    Files::Write(platform / order.versionFile, order.version);
    return names;
}

}  // namespace r47::pack
