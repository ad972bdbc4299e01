/*
 * Keeps one wrapper for each bundle name and opens, checks and reads bundles through it.
 * LoadManifest has to run first, because a new wrapper takes its dependencies from the parsed
 * manifest; the manifest's own bundle is the one exception. A request for an asset goes from name
 * to wrapper, opens the bundle, reads from its content and can close it again. Loader, callbacks,
 * wrappers and manifest share one Registry, reached through AppState.
 */
#include "bundles/asset_bundle_manager.h"

#include "engine/assets/text_asset.h"
#include "engine/host/files.h"
#include "engine/templates/template.h"

namespace r47::AssetBundleManager {
namespace {

using State = AssetBundleWrapper::State;

// Owns the wrappers by Ref, while callers are given handles. `manifest` stays empty until a
// LoadManifest succeeds.
struct Registry {
    Ref<IAssetBundleLoader> loader = New<DefaultAssetBundleLoader>();
    RefCheck refCheck;
    UnreadableCheck onUnreadable;
    Dict<std::string, Ref<AssetBundleWrapper>> wrappers;
    std::optional<BundleManifest> manifest;
};

}  // namespace

std::filesystem::path AssetBundlesPath() { return Folders::Content() / AssetBundlesFolderName; }

Ref<IAssetBundleLoader> AssetBundleLoader() { return AppState<Registry>().loader; }

void SetupLoader(Ref<IAssetBundleLoader> loader) {
    AppState<Registry>().loader = std::move(loader);
    // A check that passed spoke for what the former loader opened, so it is forgotten for every
    // known wrapper, open or not.
    for (const auto& [name, wrapper] : AppState<Registry>().wrappers) {
        wrapper->ForgetCheck();
    }
}

RefCheck& AssetBundleRefCheck() { return AppState<Registry>().refCheck; }

UnreadableCheck& OnUnreadableBundle() { return AppState<Registry>().onUnreadable; }

void TellUnreadableBundle(const std::string& bundleName) {
    if (const UnreadableCheck& tell = OnUnreadableBundle()) {
        tell(bundleName);
    }
}

// The bundle is closed again after reading, so a later call can read the manifest anew through a
// loader set up since.
void LoadManifest() {
    const Ref<TextAsset> text =
        LoadAssetInAssetBundle<TextAsset>(BundleManifest::EntryName, AssetBundlesFolderName, true);
    try {
        // A missing asset takes the same path, as the text "null". If Parse throws, the assignment
        // is not reached and an earlier manifest stays in force.
        AppState<Registry>().manifest = BundleManifest::Parse(text ? text->bytes : "null");
    } catch (const FormatError& error) {
        throw AssetError(Format("{0}{1}: {2}: {3}", AssetBundlesFolderName,
                                AssetBundleFileExtension, BundleManifest::EntryName, error.what()));
    }
}

Handle<AssetBundleWrapper> GetAssetBundleWrapper(std::string_view bundleName) {
    Registry& registry = AppState<Registry>();
    if (bundleName.empty()) {
        throw AssetError("GetAssetBundleWrapper:: bundleName null");
    }
    if (const Ref<AssetBundleWrapper>* known = registry.wrappers.Find(bundleName)) {
        return *known;
    }
    // The default loader makes the name part of a file path, so a name that is not plain gets no
    // wrapper. Known names passed this test when they were added.
    if (!Files::IsPlainName(bundleName)) {
        throw AssetError(Format("\"{0}\" cannot be the name of a bundle", bundleName));
    }
    // The bundle that holds the manifest must be reachable before there is one, or LoadManifest
    // could never run.
    const bool hasDependencies = bundleName != AssetBundlesFolderName;
    if (hasDependencies && !registry.manifest) {
        throw AssetError("Call LoadManifest before use it.");
    }
    // Known before its dependencies are looked at, so that a cycle ends here.
    const Handle<AssetBundleWrapper> wrapper =
        registry.wrappers.Add(bundleName, New<AssetBundleWrapper>(std::string(bundleName)));
    if (hasDependencies) {
        wrapper->InitDependencies(*registry.manifest);
    }
    return wrapper;
}

// Asking is not passive: an unknown name gets a wrapper, and a bad one throws as in
// GetAssetBundleWrapper.
State GetAssetBundleState(std::string_view bundleName) {
    return GetAssetBundleWrapper(bundleName)->BundleState();
}

// Includes bundles that were merely asked about or named as a dependency, and may never have been
// opened.
List<Handle<AssetBundleWrapper>> GetKnownBundleList() {
    return AppState<Registry>().wrappers.Values().Select(
        [](const Ref<AssetBundleWrapper>& wrapper) { return Handle<AssetBundleWrapper>(wrapper); });
}

List<Handle<AssetBundleWrapper>> GetLoadedBundleList() {
    return GetKnownBundleList().Where(
        [](const auto& wrapper) { return wrapper->BundleState() == State::Loaded; });
}

void CacheAssetBundle(std::string_view bundleName) { GetAssetBundleWrapper(bundleName)->Load(); }

Task<> CacheAssetBundleAsync(std::string bundleName) {
    // The lookup runs inside the coroutine, so a bad name fails the task and does not throw at the
    // call.
    co_await GetAssetBundleWrapper(bundleName)->LoadAsync();
}

Task<> CheckAssetBundleAsync(std::string bundleName) {
    const Handle<AssetBundleWrapper> wrapper = GetAssetBundleWrapper(bundleName);
    List<Handle<AssetBundleWrapper>> checked = {wrapper};
    // Copied into the coroutine's frame, so the walk does not lean on the wrapper's own list
    // across the awaits.
    checked.AddRange(wrapper->DependentWrappers.ToList());
    // The first failure ends the walk: if a bundle depends on b and then c, a damaged b leaves c
    // unchecked.
    for (const Handle<AssetBundleWrapper>& bundle : checked) {
        co_await bundle->LoadAsync();
        bundle->CheckEntries();
    }
}

void CheckAssetBundleAlone(std::string_view bundleName) {
    const Handle<AssetBundleWrapper> wrapper = GetAssetBundleWrapper(bundleName);
    wrapper->Load();
    wrapper->CheckEntries();
}

Ref<Asset> LoadAssetInAssetBundle(std::string_view assetPath, const AssetType& type,
                                  std::string_view bundleName, bool disposeBundle) {
    const Handle<AssetBundleWrapper> wrapper = GetAssetBundleWrapper(bundleName);
    wrapper->Load();
    // Also after a failure: left open, a damaged bundle would hide the patch that mends it.
    const ScopeExit dispose([&] {
        if (disposeBundle) {
            wrapper->UnLoad();
        }
    });
    // The result is made before `dispose` runs, so the bundle is still open while the asset is
    // read.
    return wrapper->Content()->LoadFromFile(assetPath, type);
}

std::optional<std::pair<std::uint32_t, std::uint64_t>> StampOfAssetInAssetBundle(
    std::string_view assetPath, std::string_view bundleName, bool disposeBundle) {
    const Handle<AssetBundleWrapper> wrapper = GetAssetBundleWrapper(bundleName);
    wrapper->Load();
    const ScopeExit dispose([&] {
        if (disposeBundle) {
            wrapper->UnLoad();
        }
    });
    // The stamp is a pair of numbers returned by value, so it stays good once `dispose` has closed
    // the bundle.
    return wrapper->Content()->StampOf(assetPath);
}

Handle<Node> SceneContent(std::string_view sceneName) {
    // Opens nothing itself: a scene in a known but closed bundle is not found. If several open
    // bundles hold the name, the first in the list is taken.
    for (const Handle<AssetBundleWrapper>& wrapper : GetLoadedBundleList()) {
        if (const Ref<Template> scene = wrapper->Content()->Find<Template>(sceneName)) {
            return scene->Prototype();
        }
    }
    throw AssetError(Format("no open bundle holds the scene {0}", sceneName));
}

}  // namespace r47::AssetBundleManager
