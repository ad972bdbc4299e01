// A container whose assets lie in bundles. It records which instances hold which bundle, and closes
// the bundles that nothing holds any more.
#pragma once

#include "bundles/asset_container.h"

namespace r47 {

class BundleAssetContainer : public AssetContainer {
public:
    using AssetContainer::AssetContainer;

    Task<> CacheAssetAsync(std::string assetName) override;
    void CacheAsset(std::string_view assetName) override;
    std::string GetLoadingPath(std::string_view assetName) const override;
    std::string ReportDetailInfo() const override;

    std::string GetBundleName(std::string_view assetName) const;
    // Lets a cached asset go, from the container and from its bundle's decoded files, so that
    // nothing keeps it and a later use reads it anew: for assets that are heard or seen once.
    void ForgetAsset(std::string_view assetName);
    // While asynchronous loads are under way.
    bool IsBusy() const { return loadsInFlight_ > 0; }

    // Whether to collect as soon as a bundle loses its last holder.
    BundleAssetContainer& SetAutoGC(bool autoGC);
    // Bundles that are never collected.
    BundleAssetContainer& SetGCWhiteList(HashSet<std::string> whiteList);

    // Has an instance hold the bundle for as long as it lives, unless it holds one already.
    void SetSceneObjectBundleRef(const Handle<Node>& target, std::string bundleName,
                                 std::string keyInfo);
    void RetainAssetBundle(std::string_view bundleName, std::string keyInfo);
    void ReleaseAssetBundle(std::string_view bundleName, const std::string& keyInfo);

    // Closes the bundles that were held and no longer are, unless an open one depends on them.
    // Like KillBundle it first waits until the container is not busy.
    Task<> ExecuteAssetBundleGC();
    // Forgets the bundle's assets and closes it.
    Task<> KillBundle(std::string bundleName);

private:
    Task<> WaitUntilIdle();

    int loadsInFlight_ = 0;
    // The keys of each bundle's holders.
    Dict<std::string, List<std::string>> references_;
    bool autoGC_ = false;
    HashSet<std::string> whiteList_;
};

// Holds a bundle in a container from when its node is awake until the frame after it is destroyed.
class SceneObjectBundleRef : public Component {
public:
    void Set(std::string targetBundleName, std::string containerName, std::string keyInfo);

    // Throws when there is no bundle container of that name.
    Handle<BundleAssetContainer> Container() const;

protected:
    void Awake() override { RetainOnceReady(); }
    void OnDestroy() override;

private:
    void RetainOnceReady();

    std::string containerName_;
    std::string targetBundleName_;
    std::string keyInfo_;
    bool isSet_ = false;
    Handle<BundleAssetContainer> retainedIn_;
};

}  // namespace r47
