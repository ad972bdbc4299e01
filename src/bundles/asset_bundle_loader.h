// How bundle files are found and opened. An update installs a loader that knows the patch.
#pragma once

#include <filesystem>

#include "engine/assets/bundle.h"

namespace r47 {

// A file that cannot be opened gives null, or an error that says more.
class IAssetBundleLoader : public Object {
public:
    virtual Ref<Bundle> Load(std::string_view bundleName) = 0;
    virtual Task<Ref<Bundle>> LoadAsync(std::string bundleName) = 0;
};

// Opens the bundles that ship with the client.
class DefaultAssetBundleLoader : public IAssetBundleLoader {
public:
    Ref<Bundle> Load(std::string_view bundleName) override;
    // Opening reads only the table of contents, which is not worth a frame's wait.
    Task<Ref<Bundle>> LoadAsync(std::string bundleName) override;
    virtual std::filesystem::path GetLoadingPath(std::string_view bundleName) const;
};

}  // namespace r47
