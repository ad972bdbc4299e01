/*
 * Opens and closes one bundle and searches it together with its dependencies. InitDependencies
 * links the wrappers in both directions and has to run first, since loading and searching reach
 * other bundles through those links. The state is worked out from content_ and loading_ instead of
 * being stored. A failure to open is reported under the bundle's name before it is thrown.
 */
#include "bundles/asset_bundle_wrapper.h"

#include "bundles/asset_bundle_manager.h"
#include "engine/scene/wait.h"

namespace r47 {
namespace {

std::string NamesOf(const HashSet<Handle<AssetBundleWrapper>>& wrappers) {
    return Join(", ", wrappers.ToList().Select([](const auto& item) { return item->BundleName; }));
}

}  // namespace

R47_ENUM(AssetBundleWrapper::State, Unloaded, Loading, Loaded);

AssetBundleWrapper::State AssetBundleWrapper::BundleState() const {
    // content_ is asked first: LoadAsync sets it while loading_ is still true, and the bundle
    // counts as Loaded from then on.
    return content_ ? State::Loaded : loading_ ? State::Loading : State::Unloaded;
}

void AssetBundleWrapper::InitDependencies(const BundleManifest& manifest) {
    const AssetBundleManager::RefCheck& isAllowed = AssetBundleManager::AssetBundleRefCheck();
    for (const std::string& name : manifest.AllDependencies(BundleName)) {
        const Handle<AssetBundleWrapper> needed = AssetBundleManager::GetAssetBundleWrapper(name);
        DependentWrappers.Add(needed);
        // A forbidden reference is logged, but the link is made all the same. No rule installed
        // means no check.
        if (isAllowed && !isAllowed(BundleName, name)) {
            Log::Error("检测到资源包非法引用 {0} -> {1}, 请截图上报！", BundleName, name);
        }
        needed->BeDependedWrappers.Add(this);
    }
}

void AssetBundleWrapper::Load() {
    RefuseWhileLoading("Load");
    if (content_) {
        return;
    }
    try {
        SetContent(AssetBundleManager::AssetBundleLoader()->Load(BundleName));
    } catch (const Error& error) {
        Unreadable(error);
    }
    for (const Handle<AssetBundleWrapper>& needed : DependentWrappers) {
        // A dependency that is still loading is passed over, as its Load would throw. content_ is
        // set before this loop, so bundles that depend on each other do not recurse without end.
        if (needed->BundleState() == State::Unloaded) {
            needed->Load();
        }
    }
}

Task<> AssetBundleWrapper::LoadAsync() {
    // If the load waited for here has failed, content_ is still null and this call makes its own
    // attempt.
    while (BundleState() == State::Loading) {
        co_await Wait::NextFrame();
    }
    if (content_) {
        co_return;
    }
    std::optional<Error> failure;
    try {
        loading_ = true;
        // Runs on an exception too; otherwise the state would stay Loading, and Load and UnLoad
        // would refuse from then on.
        const ScopeExit ended([this] { loading_ = false; });
        SetContent(co_await AssetBundleManager::AssetBundleLoader()->LoadAsync(BundleName));
    } catch (const Error& error) {
        failure = error;
    }
    if (failure) {
        Unreadable(*failure);
    }
    for (const Handle<AssetBundleWrapper>& needed : DependentWrappers) {
        if (needed->BundleState() == State::Unloaded) {
            co_await needed->LoadAsync();
        }
    }
}

void AssetBundleWrapper::UnLoad() {
    RefuseWhileLoading("UnLoad");
    content_ = nullptr;
}

Ref<Asset> AssetBundleWrapper::FindAsset(std::string_view name, const AssetType& type) {
    List<Handle<AssetBundleWrapper>> places = DependentWrappers.ToList();
    places.Insert(0, this);
    for (const Handle<AssetBundleWrapper>& place : places) {
        // Load on an open bundle returns before it looks at its dependencies, so each place is
        // opened when its turn comes. Places after the first hit are left as they are.
        place->Load();
        if (Ref<Asset> asset = place->content_->FindAsset(name, type)) {
            return asset;
        }
    }
    return nullptr;
}

std::string AssetBundleWrapper::ReportInfo() const {
    return Format("{0}: {1} \n--->[{2}]\n<---[{3}]", BundleName, BundleState(),
                  NamesOf(DependentWrappers), NamesOf(BeDependedWrappers));
}

void AssetBundleWrapper::SetContent(Ref<Bundle> bundle) {
    if (!bundle) {
        throw AssetError(Format("the bundle {0} cannot be opened", BundleName));
    }
    bundle->surroundings = this;
    bundle->onDamaged = Callback<void()>(this, [this] { TellUnreadable(); });
    content_ = std::move(bundle);
}

void AssetBundleWrapper::CheckEntries() {
    if (!content_) {
        throw AssetError(
            Format("AssetBundleWrapper::CheckEntries failed, {0} is not open", BundleName));
    }
    if (!checked_) {
        // The bundle tells what fails.
        content_->CheckEntries();
        // Reached when no entry has failed; after an exception the next call reads the entries
        // again.
        checked_ = true;
    }
}

void AssetBundleWrapper::TellUnreadable() const {
    AssetBundleManager::TellUnreadableBundle(BundleName);
}

void AssetBundleWrapper::Unreadable(const Error& error) const {
    TellUnreadable();
    // A DamagedBundleError is passed on as it is, so it keeps the bundle it names.
    if (const auto* damaged = dynamic_cast<const DamagedBundleError*>(&error)) {
        throw *damaged;
    }
    throw DamagedBundleError(error.what(), BundleName);
}

void AssetBundleWrapper::RefuseWhileLoading(std::string_view operation) const {
    if (BundleState() == State::Loading) {
        throw AssetError(Format("AssetBundleWrapper::{0} failed, {1}, {2}", operation, BundleName,
                                BundleState()));
    }
}

}  // namespace r47
