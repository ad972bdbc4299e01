// The list of all bundles, with the bundles that each one needs.
#pragma once

#include <string>
#include <string_view>

#include "base/dict.h"

namespace r47 {

struct BundleManifest {
    // The manifest is this entry of this bundle.
    static constexpr std::string_view BundleName = "AssetBundles";
    static constexpr std::string_view EntryName = "manifest.json";

    // Throws a FormatError, also for a bundle name that could not be a file's.
    static BundleManifest Parse(std::string_view text);
    std::string ToString() const;

    // Direct and indirect ones, the nearest first, and never the bundle itself.
    List<std::string> AllDependencies(std::string_view bundle) const;

    // The direct dependencies of every bundle.
    Dict<std::string, List<std::string>> bundles;
};

}  // namespace r47
