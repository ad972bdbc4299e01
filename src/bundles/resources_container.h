// A container whose assets are built-in resources.
#pragma once

#include "bundles/asset_container.h"

namespace r47 {

class ResourcesContainer : public AssetContainer {
public:
    using AssetContainer::AssetContainer;

    Task<> CacheAssetAsync(std::string assetName) override;
    void CacheAsset(std::string_view assetName) override;
    std::string GetLoadingPath(std::string_view assetName) const override;
};

}  // namespace r47
