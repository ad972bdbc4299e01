// Packs a few files into bundles in the test's folder, for tests that need no sample game.
#pragma once

#include "bundles/asset_item.h"
#include "engine/assets/bundle_manifest.h"

namespace r47 {

class TestContent {
public:
    // Puts a file into a bundle and, if a container is named, lists it there under its stem.
    void Add(std::string_view container, std::string_view bundle, const std::string& path,
             std::string bytes);

    // Writes everything, makes it the run's content and loads the manifest.
    void Install();

    static std::filesystem::path FileOf(std::string_view bundle);

    BundleManifest manifest;
    Dict<std::string, AssetItemConfig> containers;

private:
    Dict<std::string, Dict<std::string, std::string>> bundles_;
};

}  // namespace r47
