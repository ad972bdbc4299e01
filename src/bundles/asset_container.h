// Hands out the assets of one named set, by name, and keeps what it has loaded. Subclasses say
// where the assets come from. Code reaches the containers through the catalogues, such as AC_UI.
#pragma once

#include "bundles/asset_item.h"
#include "bundles/preload_request.h"
#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace r47 {

class Catalog;
class ICacheProcessor;
class SceneObjectPool;

// What asking for a T gives: a Ref to an asset, a Handle to a node or to a component.
template <class T>
using Fetched = std::conditional_t<std::is_base_of_v<Asset, T>, Ref<T>, Handle<T>>;

class AssetContainer : public Object {
public:
    // Told the fraction done and the name that is loaded next.
    using Progress = Action<float, std::string>;
    // Told the result, the name that was finally used, and `dontInstantiate`.
    using GetAssetCallback = Action<Handle<Object>, std::string, bool>;

    // For code that knows only a container's name. AssetContainerCollector::Install fills them.
    struct ContainerLookups {
        Callback<Handle<AssetContainer>(std::string_view)> GetContainerByName;
        Callback<List<Handle<AssetContainer>>()> GetAllContainers;
        Callback<List<const Catalog*>()> GetAllContainerTypes;
    };
    static ContainerLookups& Lookups();

    // The container's configuration is read when it is first needed.
    explicit AssetContainer(std::string configName);

    AssetContainer& InitInspector();
    // Without a processor, parked instances are deactivated.
    AssetContainer& EnableSceneObjectPool(const Ref<ICacheProcessor>& cacheProcessor);
    AssetContainer& EnableSceneObjectPool();
    AssetContainer& SetGetAssetCallback(GetAssetCallback callback);

    // Stands in whenever a T is asked for under a name that the container lacks.
    template <class T>
    AssetContainer& SetDefaultAsset(std::string assetName) {
        return SetDefaultAsset(typeid(T), std::move(assetName));
    }

    bool IsInContainer(std::string_view assetName) const;
    // Turns a language variant that is missing, such as "title__4", into its base name.
    void CheckLanguageName(std::string& assetName) const;

    // T is a kind of asset, Node or a component class. For the last two a template gives a new
    // instance under `parent`, or with `dontInstantiate` its prototype. An empty name, and an asset
    // of another kind, give null.
    template <class T>
    Fetched<T> GetAsset(std::string_view assetName, const Handle<Node>& parent = nullptr,
                        bool dontInstantiate = false) {
        return Fetch(Ask<T>(std::string(assetName), parent, dontInstantiate)).template As<T>();
    }

    // Complete on return when the asset is cached.
    template <class T>
    Task<Fetched<T>> GetAssetAsync(std::string assetName, Handle<Node> parent = nullptr,
                                   bool dontInstantiate = false) {
        const Request request = Ask<T>(std::move(assetName), parent, dontInstantiate);
        co_return (co_await FetchAsync(request)).template As<T>();
    }

    virtual Task<> CacheAssetAsync(std::string assetName) = 0;
    // Fails for a name whose asynchronous load is under way.
    virtual void CacheAsset(std::string_view assetName) = 0;
    virtual std::string GetLoadingPath(std::string_view assetName) const = 0;
    // Only some containers have one; the rest throw.
    virtual std::string ReportDetailInfo() const;

    // One by one. A name that fails is logged, and the rest are still loaded.
    Task<> CacheAssetsAsync(List<std::string> names, Progress onProgress = nullptr);
    static Task<> PreLoadContainers(Progress onProgress, List<PreloadRequest> requests);
    // One request for each container, with all its items that lie in the listed bundles.
    static List<PreloadRequest> CreateRequestsByBundleList(
        const List<std::string>& bundleList, const List<Handle<AssetContainer>>& containers);

    bool HasCached(std::string_view assetName) const;
    List<std::string> GetAllCachedAssets() const { return cachedAssets_.Keys(); }
    // The parked instances of a template go with it.
    void RemoveCachedAsset(std::string_view assetName);

    const Handle<SceneObjectPool>& Pool() const { return pool_; }
    void ReleaseToSceneObjectPool(const Handle<Node>& instance);
    void ClearSceneObjectPool();

    std::string ToString() const { return ConfigName; }

    const std::string ConfigName;
    // All three are in the order of the configuration, which the first of them to be asked for
    // reads; a configuration that cannot be read throws an AssetError each time.
    const Dict<std::string, AssetItem>& AssetsDic() const { return Table().items; }
    const List<std::string>& AssetsList() const { return Table().names; }
    // The names of the items that each bundle holds.
    const Dict<std::string, List<std::string>>& BundleAssets() const { return Table().byBundle; }
    // The container's node in the scene, which holds its pool.
    Handle<Node> Inspector;

protected:
    // Keeps those of a file's assets that belong to the item; throws when there are none.
    void AddToCache(std::string_view assetName, const List<Ref<Asset>>& assetsOfFile);
    // Has the name in LoadingAssets until `load` ends, and then caches its result.
    Task<> AddToCacheAsync(std::string assetName, Task<List<Ref<Asset>>> load);

    HashSet<std::string> LoadingAssets;

private:
    struct ItemTable {
        Dict<std::string, AssetItem> items;
        List<std::string> names;
        // Names, where copies of the items took some 1.5 MB of the whole content's tables.
        Dict<std::string, List<std::string>> byBundle;
    };
    const ItemTable& Table() const;

    struct Request {
        std::string name;
        AssetType type;
        bool wantsSceneObject;
        Handle<Node> parent;
        bool dontInstantiate;
    };

    template <class T>
    static Request Ask(std::string name, const Handle<Node>& parent, bool dontInstantiate) {
        return {std::move(name), AssetType::Of<T>(), !std::is_base_of_v<Asset, T>, parent,
                dontInstantiate};
    }

    AssetContainer& SetDefaultAsset(const std::type_info& type, std::string assetName);
    Ref<Object> Fetch(Request request);
    Task<Ref<Object>> FetchAsync(Request request);
    void ResolveName(Request& request) const;
    Ref<Object> Deliver(const Request& request);
    Ref<Object> TakeAsset(const Request& request) const;
    Ref<Object> TakeSceneObject(const Request& request) const;

    // By the name of the type.
    Dict<std::string, std::string> defaultAssetTable_;
    // An item may come in several forms, as a picture is a texture and a sprite.
    Dict<std::string, List<Ref<Asset>>> cachedAssets_;
    GetAssetCallback getAssetCallback_;
    Handle<SceneObjectPool> pool_;
    mutable std::optional<ItemTable> table_;
};

// Lets a container be found from its node.
class AssetContainerComponent : public Component {
public:
    Handle<AssetContainer> Container;
};

}  // namespace r47
