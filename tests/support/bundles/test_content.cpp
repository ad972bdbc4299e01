/*
 * Gathers files in memory by bundle, then writes the bundles out and loads their manifest. Add
 * everything before Install, which packs only what it finds at that moment.
 */
#include "tests/support/bundles/test_content.h"

#include "bundles/asset_bundle_manager.h"
#include "engine/host/files.h"
#include "engine/host/json_records.h"
#include "tests/support/test.h"

namespace r47 {

void TestContent::Add(std::string_view container, std::string_view bundle, const std::string& path,
                      std::string bytes) {
    bundles_.GetOrAdd(bundle).Set(path, std::move(bytes));
    // For example, `ui/a.png` is listed as `a`.
    if (!container.empty()) {
        containers.GetOrAdd(container).Items.Add({.ItemName = std::filesystem::path(path).stem(),
                                                  .AssetPath = path,
                                                  .AssetBundleName = std::string(bundle)});
    }
}

void TestContent::Install() {
    // The empty container name keeps Add from changing `containers` while this loop walks it. The
    // lists become bundles themselves, so this precedes the writing.
    for (const auto& [name, config] : containers) {
        Add("", AssetItemConfig::GetConfigBundleName(name),
            AssetItemConfig::GetConfigAssetPath(name), ToJson(config).ToString());
    }
    Add("", BundleManifest::BundleName, std::string(BundleManifest::EntryName),
        manifest.ToString());

    Folders::SetContent(TestFolder() / "content");
    for (const auto& [name, entries] : bundles_) {
        Files::Write(FileOf(name), BundleFile::Pack(entries));
    }
    // Comes last, as the manifest's own bundle must be on disk first.
    AssetBundleManager::LoadManifest();
}

std::filesystem::path TestContent::FileOf(std::string_view bundle) {
    return DefaultAssetBundleLoader().GetLoadingPath(bundle);
}

}  // namespace r47
