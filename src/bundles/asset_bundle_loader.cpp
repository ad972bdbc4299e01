/*
 * Opens bundles from the client's own folder, where the name "ui" stands for the file "ui.bundle";
 * the asynchronous form does its work before it returns, so its task comes back already completed.
 */
#include "bundles/asset_bundle_loader.h"

#include "bundles/asset_bundle_manager.h"

namespace r47 {

Ref<Bundle> DefaultAssetBundleLoader::Load(std::string_view bundleName) {
    return New<Bundle>(GetLoadingPath(bundleName));
}

Task<Ref<Bundle>> DefaultAssetBundleLoader::LoadAsync(std::string bundleName) {
    co_return Load(bundleName);
}

// Both ways of loading come through here, so an override redirects them together.
std::filesystem::path DefaultAssetBundleLoader::GetLoadingPath(std::string_view bundleName) const {
    return AssetBundleManager::AssetBundlesPath() /
           std::string(bundleName).append(AssetBundleManager::AssetBundleFileExtension);
}

}  // namespace r47
