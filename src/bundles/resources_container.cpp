/*
 * Caches built-in resources under their configured names; the asynchronous call waits for a load
 * of the same name, and the synchronous one throws.
 */
#include "bundles/resources_container.h"

#include "core/file_path_utils.h"
#include "engine/assets/resources.h"
#include "engine/scene/wait.h"

namespace r47 {

Task<> ResourcesContainer::CacheAssetAsync(std::string assetName) {
    while (LoadingAssets.Contains(assetName)) {
        co_await Wait::NextFrame();
    }
    // Checked after the wait: the other load may have cached the asset, and if it failed, this
    // call loads it itself.
    if (!HasCached(assetName)) {
        co_await AddToCacheAsync(assetName, Resources::LoadAllAsync(GetLoadingPath(assetName)));
    }
}

void ResourcesContainer::CacheAsset(std::string_view assetName) {
    if (HasCached(assetName)) {
        return;
    }
    if (LoadingAssets.Contains(assetName)) {
        throw AssetError(
            Format("ResourcesContainer::CacheAsset when loading asset -> {0}", assetName));
    }
    AddToCache(assetName, Resources::LoadAll(GetLoadingPath(assetName)));
}

std::string ResourcesContainer::GetLoadingPath(std::string_view assetName) const {
    return FilePathUtils::ToEngineResPath(AssetsDic()[assetName].AssetPath);
}

}  // namespace r47
