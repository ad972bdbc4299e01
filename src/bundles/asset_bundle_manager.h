// The registry of all bundles. It opens them on request and never closes one of its own accord.
#pragma once

#include "bundles/asset_bundle_loader.h"
#include "bundles/asset_bundle_wrapper.h"
#include "engine/scene/node.h"

namespace r47::AssetBundleManager {

constexpr std::string_view AssetBundlesFolderName = BundleManifest::BundleName;
constexpr std::string_view AssetBundleFileExtension = ".bundle";

// The folder of the bundles that ship with the client.
std::filesystem::path AssetBundlesPath();

Ref<IAssetBundleLoader> AssetBundleLoader();
// Bundles that are open stay open; each is checked again.
void SetupLoader(Ref<IAssetBundleLoader> loader);

// Given a bundle and one of its dependencies; an answer of false is logged as an error.
using RefCheck = Callback<bool(std::string, std::string)>;
RefCheck& AssetBundleRefCheck();

// Told the name of each bundle whose file cannot be opened, or one of whose entries cannot be read,
// as the error goes on to whoever asked, so that the player can be told why what he asked for does
// not come.
using UnreadableCheck = Callback<void(std::string)>;
UnreadableCheck& OnUnreadableBundle();
// Tells it so, if it listens.
void TellUnreadableBundle(const std::string& bundleName);

// Comes before all else. Wrappers that exist already keep the dependencies they were given.
void LoadManifest();

// Makes the wrapper on first use.
Handle<AssetBundleWrapper> GetAssetBundleWrapper(std::string_view bundleName);
AssetBundleWrapper::State GetAssetBundleState(std::string_view bundleName);
List<Handle<AssetBundleWrapper>> GetKnownBundleList();
List<Handle<AssetBundleWrapper>> GetLoadedBundleList();

// These open a bundle and its dependencies.
void CacheAssetBundle(std::string_view bundleName);
Task<> CacheAssetBundleAsync(std::string bundleName);
// Opens a bundle and its dependencies, and reads every entry of each through its checksum, so that
// what will need them can be refused before it starts: a damaged one is told (OnUnreadableBundle)
// and fails with a DamagedBundleError. A bundle that has passed is not read again.
Task<> CheckAssetBundleAsync(std::string bundleName);
// The same at once for the bundle alone, whose dependencies are opened but not read through: what
// a window draws from its own bundle as it opens, which cannot wait for a frame.
void CheckAssetBundleAlone(std::string_view bundleName);

// Null when the bundle has no such asset. `disposeBundle` closes it, whoever had opened it.
Ref<Asset> LoadAssetInAssetBundle(std::string_view assetPath, const AssetType& type,
                                  std::string_view bundleName, bool disposeBundle);

template <class T>
Ref<T> LoadAssetInAssetBundle(std::string_view assetPath, std::string_view bundleName,
                              bool disposeBundle) {
    return LoadAssetInAssetBundle(assetPath, AssetType::Of<T>(), bundleName, disposeBundle)
        .template As<T>();
}

// The asset file's checksum and size as its bundle states them, read without its bytes; nothing
// where the bundle cannot tell, or has no such file. `disposeBundle` as above.
std::optional<std::pair<std::uint32_t, std::uint64_t>> StampOfAssetInAssetBundle(
    std::string_view assetPath, std::string_view bundleName, bool disposeBundle);

// What Scenes::Load takes for the scene of that name; throws unless an open bundle holds it.
Handle<Node> SceneContent(std::string_view sceneName);

}  // namespace r47::AssetBundleManager
