// Names of one container that are to be loaded ahead of their use.
#pragma once

#include "base/base.h"

namespace r47 {

class AssetContainer;

// A request as the application's settings write it; read with FromJson.
struct PreloadRequestConfig {
    std::string ContainerName;
    List<std::string> AssetList;
};

struct PreloadRequest {
    PreloadRequest() = default;
    PreloadRequest(Handle<AssetContainer> container, List<std::string> assetNames);
    explicit PreloadRequest(const PreloadRequestConfig& config);

    std::string ToString() const;

    Handle<AssetContainer> Container;
    List<std::string> AssetNames;
};

}  // namespace r47
