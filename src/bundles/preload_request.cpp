/*
 * Pairs a container with the asset names wanted from it, given directly or looked up by the name
 * in the settings; loading is left to others.
 */
#include "bundles/preload_request.h"

#include "bundles/asset_container.h"

namespace r47 {

R47_RECORD(PreloadRequestConfig, Fields(ContainerName, AssetList));

PreloadRequest::PreloadRequest(Handle<AssetContainer> container, List<std::string> assetNames)
    : Container(std::move(container)), AssetNames(std::move(assetNames)) {}

PreloadRequest::PreloadRequest(const PreloadRequestConfig& config)
    : PreloadRequest(AssetContainer::Lookups().GetContainerByName(config.ContainerName),
                     config.AssetList) {}

std::string PreloadRequest::ToString() const {
    // Container must be set, which a default-constructed request does not do.
    return Format("PreloadRequest {0} {1}", Container->ConfigName, AssetNames.Count());
}

}  // namespace r47
