/*
 * Loads a container's assets out of bundles and closes bundles that instances no longer hold. Both
 * caching calls look up the asset's bundle in the configuration, open it if needed and put what
 * they read into the cache. Separately, a SceneObjectBundleRef adds a key to references_ for its
 * node and has it taken out once the node is gone. A bundle whose key list has become empty is a
 * candidate for collection, which starts only when loadsInFlight_ is zero.
 */
#include "bundles/bundle_asset_container.h"

#include "bundles/asset_bundle_manager.h"
#include "engine/scene/wait.h"

namespace r47 {
namespace {

using State = AssetBundleWrapper::State;
using Wrappers = HashSet<Handle<AssetBundleWrapper>>;

// The set of dependants holds the indirect ones too, so there is no need to walk further.
bool CanUnload(const AssetBundleWrapper& target, const Wrappers& pending) {
    // A dependant holds the target back only while it is loaded and not pending itself. If A
    // depends on B, nothing depends on A and both are pending, both pass.
    return target.BundleState() == State::Loaded &&
           target.BeDependedWrappers.ToList().All([&](const auto& dependant) {
               return dependant->BundleState() != State::Loaded || pending.Contains(dependant);
           });
}

// Takes its arguments by value, because it runs on after the component that started it has been
// destroyed.
Task<> ReleaseOnceGone(Handle<Node> instance, Handle<BundleAssetContainer> container,
                       std::string bundleName, std::string keyInfo) {
    while (instance) {
        co_await Wait::NextFrame();
    }
    container->ReleaseAssetBundle(bundleName, keyInfo);
}

// A bundle that opens but lacks an asset that the container's list puts in it is damaged, as one
// that does not open is: the player is told, and the error names the bundle. One that it names
// already, which may be another that the asset draws from, has been told.
[[noreturn]] void LacksItsAsset(const std::exception_ptr& error, const std::string& bundle) {
    try {
        // Rethrown so that the handlers can sort it by type. The first match wins, so the handler
        // for an error that already names a bundle must stand before the general one.
        std::rethrow_exception(error);
    } catch (const DamagedBundleError&) {
        throw;
    } catch (const std::exception& lacking) {
        AssetBundleManager::TellUnreadableBundle(bundle);
        throw DamagedBundleError(Format("{0} ({1})", lacking.what(), bundle), bundle);
    }
}

}  // namespace

R47_COMPONENT(SceneObjectBundleRef, Component);

Task<> BundleAssetContainer::CacheAssetAsync(std::string assetName) {
    if (HasCached(assetName)) {
        co_return;
    }
    const auto wrapper = AssetBundleManager::GetAssetBundleWrapper(GetBundleName(assetName));
    // Counted only once the bundle is known, and uncounted on every way out, exceptions included.
    // A count left behind would keep IsBusy true, and collection would wait for ever.
    ++loadsInFlight_;
    const ScopeExit ended([this] { --loadsInFlight_; });
    // Each turn takes one step and then looks again, since other loads may have moved on during
    // the wait. With the bundle closed, the first turn opens it, the second reads the asset, and
    // the cache check ends the loop. A second caller for the same asset waits frame by frame.
    while (!HasCached(assetName)) {
        if (LoadingAssets.Contains(assetName)) {
            co_await Wait::NextFrame();
        } else if (const Ref<Bundle> bundle = wrapper->Content()) {
            std::exception_ptr lacking;
            try {
                co_await AddToCacheAsync(assetName,
                                         bundle->LoadFileAsync(GetLoadingPath(assetName)));
            } catch (const AssetError&) {
                lacking = std::current_exception();
            }
            // Throwing also ends the loop, which would otherwise try the same asset again, as it
            // is still not cached.
            if (lacking) {
                LacksItsAsset(lacking, wrapper->BundleName);
            }
        } else {
            co_await wrapper->LoadAsync();
        }
    }
}

void BundleAssetContainer::CacheAsset(std::string_view assetName) {
    if (HasCached(assetName)) {
        return;
    }
    if (LoadingAssets.Contains(assetName)) {
        throw AssetError(Format("{0} BundledAssetContainer::CacheAsset when loading asset -> {1}",
                                ConfigName, assetName));
    }
    const auto wrapper = AssetBundleManager::GetAssetBundleWrapper(GetBundleName(assetName));
    // A synchronous call cannot wait for a load that is under way, so it throws here as it does
    // for an asset in LoadingAssets.
    if (wrapper->BundleState() == State::Loading) {
        throw AssetError(Format("{0} BundledAssetContainer::CacheAsset when loading bundle -> {1}",
                                ConfigName, wrapper->BundleName));
    }
    wrapper->Load();
    const List<Ref<Asset>> assets = wrapper->Content()->LoadFile(GetLoadingPath(assetName));
    try {
        AddToCache(assetName, assets);
    } catch (const AssetError&) {
        LacksItsAsset(std::current_exception(), wrapper->BundleName);
    }
}

void BundleAssetContainer::ForgetAsset(std::string_view assetName) {
    if (!HasCached(assetName)) {
        return;
    }
    const auto wrapper = AssetBundleManager::GetAssetBundleWrapper(GetBundleName(assetName));
    // With the bundle closed there are no decoded files to drop, and only the container's cache is
    // cleared.
    if (const Ref<Bundle> bundle = wrapper ? wrapper->Content() : nullptr) {
        for (const Ref<Asset>& asset : bundle->LoadFile(GetLoadingPath(assetName))) {
            bundle->Forget(asset);
        }
    }
    RemoveCachedAsset(assetName);
}

std::string BundleAssetContainer::GetLoadingPath(std::string_view assetName) const {
    const AssetItem* item = AssetsDic().Find(assetName);
    if (!item) {
        throw AssetError(Format("{0} GetLoadingPath::{1} 资源路径找不到，可能是忘了刷新资源配置",
                                ConfigName, assetName));
    }
    return item->AssetPath;
}

std::string BundleAssetContainer::GetBundleName(std::string_view assetName) const {
    const AssetItem* item = AssetsDic().Find(assetName);
    // An item listed without a bundle is a built-in resource, which this container cannot load, so
    // it fails like an unlisted name but with its own message.
    if (!item || item->AssetBundleName.empty()) {
        throw AssetError(Format("{0} GetBundleName:{1}{2}", ConfigName, assetName,
                                item ? " asset bundle not found!" : " item not found!"));
    }
    return item->AssetBundleName;
}

std::string BundleAssetContainer::ReportDetailInfo() const {
    std::string held;
    std::string others;
    for (const Handle<AssetBundleWrapper>& wrapper : AssetBundleManager::GetLoadedBundleList()) {
        const std::string& name = wrapper->BundleName;
        if (!BundleAssets().ContainsKey(name)) {
            continue;
        }
        // A bundle whose holders have all gone still has its entry and shows as "name:0:[]" until
        // it is collected. One that was never held is listed between arrows.
        if (const List<std::string>* keys = references_.Find(name)) {
            held += Format("{0}:{1}:[{2}]\n\n", name, keys->Count(), Join(", ", *keys));
        } else {
            others += Format("-> {0} <-\n\n", name);
        }
    }
    return held + "\n" + others + Format("IsBusy:{0}\n", IsBusy());
}

BundleAssetContainer& BundleAssetContainer::SetAutoGC(bool autoGC) {
    autoGC_ = autoGC;
    return *this;
}

BundleAssetContainer& BundleAssetContainer::SetGCWhiteList(HashSet<std::string> whiteList) {
    whiteList_ = std::move(whiteList);
    return *this;
}

void BundleAssetContainer::SetSceneObjectBundleRef(const Handle<Node>& target,
                                                   std::string bundleName, std::string keyInfo) {
    if (!target->GetComponent<SceneObjectBundleRef>()) {
        target->AddComponent<SceneObjectBundleRef>()->Set(std::move(bundleName), ConfigName,
                                                          std::move(keyInfo));
    }
}

void BundleAssetContainer::RetainAssetBundle(std::string_view bundleName, std::string keyInfo) {
    // Equal keys are kept side by side, so two holders that use the same key count as two.
    references_.GetOrAdd(bundleName).Add(std::move(keyInfo));
}

void BundleAssetContainer::ReleaseAssetBundle(std::string_view bundleName,
                                              const std::string& keyInfo) {
    List<std::string>* keys = references_.Find(bundleName);
    if (!keys) {
        Log::Error("ReleaseAssetBundle:: bundleName not found! {0} {1}", bundleName, keyInfo);
    } else if (!keys->Remove(keyInfo)) {
        Log::Error("ReleaseAssetBundle:: keyInfo not found! {0} {1}", bundleName, keyInfo);
    } else if (autoGC_ && keys->IsEmpty()) {
        // Started and not awaited, so the release returns without waiting for a busy container.
        ExecuteAssetBundleGC();
    }
}

Task<> BundleAssetContainer::ExecuteAssetBundleGC() {
    co_await WaitUntilIdle();
    Wrappers pending;
    // Only bundles that have been held at some time have an entry, so one that was merely loaded
    // is not collected. Candidates are gathered first because CanUnload needs the whole set, and
    // because entries are removed below.
    for (const auto& [bundleName, keys] : references_) {
        if (keys.IsEmpty() && !whiteList_.Contains(bundleName)) {
            pending.Add(AssetBundleManager::GetAssetBundleWrapper(bundleName));
        }
    }
    for (const Handle<AssetBundleWrapper>& candidate : pending) {
        if (CanUnload(*candidate, pending)) {
            // Only a bundle that goes loses its entry. One held back by a dependant keeps its
            // empty list and is considered again at the next collection.
            references_.Remove(candidate->BundleName);
            KillBundle(candidate->BundleName);
        }
    }
}

Task<> BundleAssetContainer::KillBundle(std::string bundleName) {
    const auto wrapper = AssetBundleManager::GetAssetBundleWrapper(bundleName);
    // Waits so that no asynchronous load is reading from the bundle when its assets are dropped
    // and it is closed. The holders are not consulted here.
    co_await WaitUntilIdle();
    for (const std::string& name : BundleAssets()[bundleName]) {
        RemoveCachedAsset(name);
    }
    wrapper->UnLoad();
}

// Synchronous loads are not counted, as they finish within their call.
Task<> BundleAssetContainer::WaitUntilIdle() {
    return Wait::Until({this, [this] { return !IsBusy(); }});
}

void SceneObjectBundleRef::Set(std::string targetBundleName, std::string containerName,
                               std::string keyInfo) {
    targetBundleName_ = std::move(targetBundleName);
    containerName_ = std::move(containerName);
    keyInfo_ = std::move(keyInfo);
    isSet_ = true;
    RetainOnceReady();
}

Handle<BundleAssetContainer> SceneObjectBundleRef::Container() const {
    const auto container =
        AssetContainer::Lookups().GetContainerByName(containerName_).As<BundleAssetContainer>();
    if (!container) {
        throw AssetError(
            Format("there is no bundle container {0} for {1}", containerName_, node()->name));
    }
    return container;
}

void SceneObjectBundleRef::RetainOnceReady() {
    // Called from both Set and Awake, and whichever comes second does the work. If Awake runs
    // first, isSet_ is still false and Set retains; if Set comes first, Awake does.
    if (isSet_ && IsAwake()) {
        retainedIn_ = Container();
        retainedIn_->RetainAssetBundle(targetBundleName_, keyInfo_);
    }
}

void SceneObjectBundleRef::OnDestroy() {
    // Empty if the component never got as far as retaining, and then there is no key to give back.
    if (retainedIn_) {
        ReleaseOnceGone(node(), retainedIn_, targetBundleName_, keyInfo_);
    }
}

}  // namespace r47
