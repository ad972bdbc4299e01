/*
 * Turns the manifest's JSON into a map from each bundle to those it needs directly, writes that
 * map back, and follows it to the indirect ones. Parse checks the names of bundles and
 * dependencies alike; ToString writes the map as it stands.
 */
#include "engine/assets/bundle_manifest.h"

#include "engine/host/files.h"
#include "engine/host/json.h"

namespace r47 {
namespace {

std::string CheckedName(std::string name) {
    if (!Files::IsPlainName(name)) {
        throw FormatError(Format("\"{0}\" cannot be the name of a bundle", name));
    }
    return name;
}

}  // namespace

BundleManifest BundleManifest::Parse(std::string_view text) {
    const Json json = Json::Parse(text);
    if (!json["bundles"].IsObject()) {
        throw FormatError("the manifest lists no bundles");
    }
    BundleManifest manifest;
    for (const auto& [name, needed] : json["bundles"].Members()) {
        manifest.bundles.Add(CheckedName(name), needed.Items().Select([](const Json& dependency) {
            return CheckedName(dependency.AsString());
        }));
    }
    return manifest;
}

std::string BundleManifest::ToString() const {
    Json listed = Json::Object();
    for (const auto& [name, needed] : bundles) {
        listed.Set(name, needed);
    }
    return Json::Object({{"bundles", listed}}).ToIndentedString();
}

List<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    List<std::string> found = {std::string(bundle)};
    HashSet<std::string> seen = {std::string(bundle)};
    // `found` is both result and queue, so what a bundle adds is visited later in this loop. If A
    // needs B and C, and B needs D and A, it grows to A, B, C, D: `seen` stops the second A, so a
    // cycle ends.
    for (int next = 0; next < found.Count(); ++next) {
        for (const std::string& dependency : bundles.GetOr(found[next])) {
            if (seen.Add(dependency)) {
                found.Add(dependency);
            }
        }
    }
    found.RemoveFirst();
    return found;
}

}  // namespace r47
