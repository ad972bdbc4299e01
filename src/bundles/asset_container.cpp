/*
 * Serves assets by name in three steps: the name is resolved, the item's forms are brought into
 * the cache, and the result is taken from there and announced to the callback. The synchronous and
 * asynchronous paths share the first and last step and differ in the caching, which subclasses
 * supply and which ends in AddToCache. Lookups rest on an item table that is read on first use.
 * With a pool enabled, instances are taken from it and go back to it.
 */
#include "bundles/asset_container.h"

#include "bundles/scene_object_pool.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"

namespace r47 {
namespace {

// Two underscores and the language's number.
constexpr int LanguageSuffixLength = 3;

}  // namespace

R47_COMPONENT(AssetContainerComponent, Component, Optional(Container));

AssetContainer::ContainerLookups& AssetContainer::Lookups() { return AppState<ContainerLookups>(); }

AssetContainer::AssetContainer(std::string configName) : ConfigName(std::move(configName)) {}

// Reading a container's table takes a few milliseconds; start-up makes several containers whose
// assets only the game after the login asks for.
const AssetContainer::ItemTable& AssetContainer::Table() const {
    if (table_) {
        return *table_;
    }
    const AssetItemConfig config = AssetItemConfig::Load(ConfigName);
    // Built aside and stored when complete, so that a duplicate name leaves table_ empty and no
    // caller sees half a table.
    ItemTable table;
    for (const AssetItem& item : config.Items) {
        if (!table.items.TryAdd(item.ItemName, item)) {
            throw AssetError(Format("{0} lists {1} twice",
                                    AssetItemConfig::GetConfigAssetPath(ConfigName),
                                    item.ItemName));
        }
        table.names.Add(item.ItemName);
        // An item without a bundle is still found by name, but it is missing from BundleAssets, so
        // CreateRequestsByBundleList does not pick it up.
        if (!item.AssetBundleName.empty()) {
            table.byBundle.GetOrAdd(item.AssetBundleName).Add(item.ItemName);
        }
    }
    return table_.emplace(std::move(table));
}

AssetContainer& AssetContainer::InitInspector() {
    if (!Inspector) {
        Inspector = Node::Create("[AssetContainer: " + ConfigName + "]");
        // The node carries the pool, so losing it with a scene would take the parked instances
        // along.
        Scenes::KeepAcrossLoads(Inspector);
        Inspector->AddComponent<AssetContainerComponent>()->Container = this;
    }
    return *this;
}

AssetContainer& AssetContainer::EnableSceneObjectPool(const Ref<ICacheProcessor>& cacheProcessor) {
    // The pool is created on the Inspector node, which therefore has to exist first.
    InitInspector();
    pool_ = SceneObjectPool::CreateSetActivePool(ConfigName, Inspector, true);
    if (cacheProcessor) {
        pool_->CacheProcessor = cacheProcessor;
    }
    return *this;
}

AssetContainer& AssetContainer::EnableSceneObjectPool() { return EnableSceneObjectPool(nullptr); }

AssetContainer& AssetContainer::SetGetAssetCallback(GetAssetCallback callback) {
    getAssetCallback_ = std::move(callback);
    return *this;
}

AssetContainer& AssetContainer::SetDefaultAsset(const std::type_info& type, std::string assetName) {
    // The key is the exact type: a second default for it throws instead of replacing the first,
    // and a request for a derived type does not find its base's default.
    if (!defaultAssetTable_.TryAdd(TypeName(type), std::move(assetName))) {
        throw AssetError(Format("Default {0} asset is already exist: {1}", TypeName(type),
                                defaultAssetTable_[TypeName(type)]));
    }
    return *this;
}

bool AssetContainer::IsInContainer(std::string_view assetName) const {
    // An empty name is turned away before AssetsDic, so it does not cause the configuration to be
    // read.
    return !assetName.empty() && AssetsDic().ContainsKey(assetName);
}

void AssetContainer::CheckLanguageName(std::string& assetName) const {
    if (!IsInContainer(assetName) && Contains(assetName, "__")) {
        Log::Error("{0} can't find！ but load default!", assetName);
        // "title__4" has 8 characters and keeps 5, "title". The lower bound of 0 is for a bare
        // "__", where 2 - 3 would be negative.
        assetName = Truncate(assetName, std::max(0, Length(assetName) - LanguageSuffixLength));
    }
}

Ref<Object> AssetContainer::Fetch(Request request) {
    if (request.name.empty()) {
        return nullptr;
    }
    ResolveName(request);
    // Deliver reads the cache under this same resolved name, so CacheAsset has to leave an entry
    // there or throw.
    CacheAsset(request.name);
    return Deliver(request);
}

Task<Ref<Object>> AssetContainer::FetchAsync(Request request) {
    if (request.name.empty()) {
        co_return nullptr;
    }
    ResolveName(request);
    co_await CacheAssetAsync(request.name);
    // A parent that was given but destroyed during the wait is still set, yet tests false. A
    // request without a parent is not set and goes on.
    if (request.wantsSceneObject && request.parent.IsSet() && !request.parent) {
        // Otherwise the instance would be left standing at the top of the scene.
        throw DestroyedError(Format("the parent for {0} is gone", request.name));
    }
    co_return Deliver(request);
}

void AssetContainer::ResolveName(Request& request) const {
    CheckLanguageName(request.name);
    if (IsInContainer(request.name)) {
        return;
    }
    const std::string type = TypeName(request.type.type);
    const std::string* standIn = defaultAssetTable_.Find(type);
    if (!standIn) {
        throw AssetError(Format("{0} not found in {1}, and haven't set default asset for {2} yet.",
                                request.name, ConfigName, type));
    }
    Log::Warning("AssetContainer {0} not found in {1}, use default asset {2} instead!",
                 request.name, ConfigName, *standIn);
    request.name = *standIn;
}

Ref<Object> AssetContainer::Deliver(const Request& request) {
    Ref<Object> result = request.wantsSceneObject ? TakeSceneObject(request) : TakeAsset(request);
    // A null result, as for an asset of another kind, is announced as well.
    getAssetCallback_(result, request.name, request.dontInstantiate);
    return result;
}

Ref<Object> AssetContainer::TakeAsset(const Request& request) const {
    const List<Ref<Asset>>& forms = cachedAssets_[request.name];
    Ref<Asset> asset = forms.Find([&](const auto& form) { return request.type.accepts(*form); });
    // A template found here means that an asset was asked for where a scene object is stored. That
    // is an error, but with `dontInstantiate` the caller gets null.
    if (!asset && !request.dontInstantiate && FirstOfType<Template>(forms)) {
        throw AssetError(Format("{0} is a template, whose instance cannot be a {1}", request.name,
                                TypeName(request.type.type)));
    }
    return asset;
}

Ref<Object> AssetContainer::TakeSceneObject(const Request& request) const {
    const Ref<Template> source = FirstOfType<Template>(cachedAssets_[request.name]);
    if (!source) {
        return nullptr;
    }
    // A prototype is handed out as it is, so `parent` plays no part in that case. Otherwise an
    // enabled pool goes before a fresh instance.
    const Handle<Node> node = request.dontInstantiate ? source->Prototype()
                              : pool_ ? pool_->Get(source->Prototype(), request.parent)
                                      : source->Instantiate(request.parent);
    // A request for Node is met by the node itself, one for a component class by the first
    // component of it that fits.
    if (request.type.accepts(*node)) {
        return node.Lock();
    }
    return node->Components().Find([&](const auto& part) { return request.type.accepts(*part); });
}

std::string AssetContainer::ReportDetailInfo() const {
    throw Error(Format("ReportDetailInfo is not implemented for {0}", ConfigName));
}

Task<> AssetContainer::CacheAssetsAsync(List<std::string> names, Progress onProgress) {
    for (int i = 0; i < names.Count(); ++i) {
        // Told before the load starts: four names give 0, 0.25, 0.5 and 0.75, and 1 is not
        // reported.
        onProgress(static_cast<float>(i) / static_cast<float>(names.Count()), names[i]);
        try {
            co_await CacheAssetAsync(names[i]);
        } catch (const std::exception&) {
            Log::Error("preload {0} failed\n{1}", names[i], Describe(std::current_exception()));
        }
    }
}

Task<> AssetContainer::PreLoadContainers(Progress onProgress, List<PreloadRequest> requests) {
    const float total =
        requests.Sum([](const auto& request) { return request.AssetNames.Count(); });
    // The fraction passed in covers one container, so it is dropped for one over all requests:
    // with two requests of five names, the second name gives 1/10, not 1/5. Without names the step
    // is not called, so a total of 0 does no harm.
    const Progress step =
        Unowned([onProgress, total, done = 0.0F](float, const auto& name) mutable {
            onProgress(done++ / total, name);
        });
    for (const PreloadRequest& request : requests) {
        co_await request.Container->CacheAssetsAsync(request.AssetNames, step);
    }
}

List<PreloadRequest> AssetContainer::CreateRequestsByBundleList(
    const List<std::string>& bundleList, const List<Handle<AssetContainer>>& containers) {
    // The list is put into lower case but the table's bundle names are compared as written, so
    // they must be in lower case to match.
    const List<std::string> wanted = bundleList.Select(&ToLower);
    return containers.Select([&](const Handle<AssetContainer>& container) {
        PreloadRequest request(container, {});
        for (const auto& [bundle, names] : container->BundleAssets()) {
            if (wanted.Contains(bundle)) {
                request.AssetNames.AddRange(names);
            }
        }
        return request;
    });
}

bool AssetContainer::HasCached(std::string_view assetName) const {
    return cachedAssets_.ContainsKey(assetName);
}

void AssetContainer::AddToCache(std::string_view assetName, const List<Ref<Asset>>& assetsOfFile) {
    List<Ref<Asset>> forms =
        assetsOfFile.Where([&](const Ref<Asset>& asset) { return asset->name == assetName; });
    // An item may go by another name than its file, unless it is one of many in there.
    if (forms.IsEmpty() && assetsOfFile.All([&](const Ref<Asset>& asset) {
            return asset->name == assetsOfFile.First()->name;
        })) {
        // For an item "b", a file with two assets both called "a" is taken whole, while one with
        // "a" and "c" ends in the error below. So does an empty file, which passes the test but
        // has nothing to give.
        forms = assetsOfFile;
    }
    if (forms.IsEmpty()) {
        throw AssetError(Format(
            "AddToCache: {0}资源找不到。是因为资源配置的路径和实际路径不一致，建议重新刷新资源配置",
            assetName));
    }
    cachedAssets_.Add(assetName, std::move(forms));
}

Task<> AssetContainer::AddToCacheAsync(std::string assetName, Task<List<Ref<Asset>>> load) {
    LoadingAssets.Add(assetName);
    // Removes the name after a failure too, or it would count as loading for good. On success it
    // runs after AddToCache, so the name is already cached when it leaves the set.
    const ScopeExit ended([&] { LoadingAssets.Remove(assetName); });
    AddToCache(assetName, co_await load);
}

void AssetContainer::RemoveCachedAsset(std::string_view assetName) {
    const Ref<Template> source = FirstOfType<Template>(cachedAssets_.GetOr(assetName));
    if (source && pool_) {
        // The pool is asked for instances by prototype, and the prototypes are reached through the
        // template, so this comes before the cache lets go of it.
        for (const Ref<Node>& prototype : source->BuiltPrototypes()) {
            pool_->ClearOneTemplate(prototype);
        }
    }
    cachedAssets_.Remove(assetName);
}

void AssetContainer::ReleaseToSceneObjectPool(const Handle<Node>& instance) {
    // Without a live pool the instance is destroyed instead of parked, and a null one is ignored.
    if (pool_) {
        pool_->Release(instance);
    } else if (instance) {
        Destroy(instance);
        // A pool that has gone, as at the end of the run, takes nothing any more.
        if (!pool_.IsSet()) {
            Log::Error("{0} was released to {1}, whose pool must be enabled first", instance->name,
                       ConfigName);
        }
    }
}

void AssetContainer::ClearSceneObjectPool() {
    if (pool_) {
        pool_->ClearAll();
    }
}

}  // namespace r47
