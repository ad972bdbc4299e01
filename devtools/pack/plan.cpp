/*
 * Collects the assets to be packed: items, which a container lists by name, and entries, which a
 * bundle holds by path. ItemFor checks a name and settles its bundle and path, and the adding
 * methods store the result, refusing a name that its container already has. Finish is called once,
 * after everything else was added, because it derives the dependencies, indexes, configurations
 * and manifest from what the plan holds by then.
 */
#include "devtools/pack/plan.h"

#include "devtools/pack/dependencies.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/host/crypto.h"
#include "engine/host/json.h"

namespace r47::pack {
namespace {

// Those who walk the world map's list stop this many short of its end.
constexpr int WorldMapTail = 3;

// Letter case is kept here, and ItemFor lowers the result. In "Characters" the part before the
// first underscore decides, so "Hero_Walk" and "Hero_Run" share "cha_Hero", which becomes
// "cha_hero".
std::string BundleFor(const std::string& container, const std::string& feature,
                      const std::string& name) {
    if (container == "UI") {
        return feature == "theme"    ? Bundles::Theme
               : feature == "common" ? "ui_uicommon"
                                     : "ui_" + feature;
    }
    if (container == "Scenes") {
        // These two are shown before the update, when no other bundle may be open.
        return name == "GameStart" || name == "Login" ? Bundles::LoginScene : "scene_" + name;
    }
    if (container == "Characters") {
        return "cha_" + Split(name, '_').First();
    }
    return container == "Battle" ? "battle_effect" : container;
}

// Entries that hold nothing are left out. A bundle without any holder thus gives an empty object,
// for which Finish writes no index.
Json Index(const Plan::Entries& entries) {
    Json index = Json::Object();
    for (const auto& [path, entry] : entries) {
        if (!entry.holds.IsEmpty()) {
            index.Set(path, entry.holds);
        }
    }
    return index;
}

}  // namespace

// The key is taken first, since the bytes are then moved into the function that hands them out.
Entry Entry::Of(std::string path, std::string bytes) {
    std::string key = Md5Hex(bytes);
    return {.path = std::move(path), .key = std::move(key), .make = [bytes = std::move(bytes)] {
                return bytes;
            }};
}

// Every catalogued container gets its dictionary now, so that Has and AddConfiguration have one to
// look in even if nothing is ever added to it.
Plan::Plan(Catalogs catalogs) : catalogs_(std::move(catalogs)) {
    for (const std::string& container : catalogs_.Keys()) {
        items_.GetOrAdd(container);
    }
    // These bundles exist even if nothing is put into them, so the manifest lists them in any
    // case.
    for (const char* bundle :
         {Bundles::Theme, Bundles::Login, Bundles::LoginScene, Bundles::Font}) {
        bundles_.GetOrAdd(bundle);
    }
}

Item Plan::ItemFor(const std::string& container, const std::string& feature,
                   const std::string& name, const std::string& extension,
                   const Place& place) const {
    if (!catalogs_.ContainsKey(container)) {
        throw ContentError(place, Format("there is no container {0}; there are {1}", container,
                                         Join(", ", catalogs_.Keys())));
    }
    if (!Files::IsPlainName(name)) {
        throw ContentError(place, Format("\"{0}\" cannot be the name of an asset", name));
    }
    // Only the bundle is lowered: feature "shop", name "Icon" and extension ".png" give the path
    // "Assets/shop/Icon.png".
    return {.container = container,
            .name = name,
            .bundle = ToLower(BundleFor(container, feature, name)),
            .path = Format("Assets/{0}/{1}{2}", feature, name, extension),
            .place = place};
}

bool Plan::Has(const std::string& container, const std::string& name) const {
    return items_[container].ContainsKey(name);
}

void Plan::AddItem(const Item& item) {
    if (!items_[item.container].TryAdd(item.name, item)) {
        throw ContentError(item.place, Format("{0} already has {1}, from {2}", item.container,
                                              item.name, items_[item.container][item.name].place));
    }
}

// Unlike AddItem this checks nothing: whatever stood under the name is overwritten.
void Plan::ReplaceItem(const Item& item) { items_[item.container][item.name] = item; }

void Plan::AddEntry(const std::string& bundle, Entry entry) {
    // A copy, because the entry is moved away in the same call that needs its path.
    const std::string path = entry.path;
    bundles_.GetOrAdd(bundle).Add(path, std::move(entry));
}

// The item goes first, so a name given twice throws before its entry is stored. The item's path
// replaces the entry's own, which callers may therefore leave empty.
void Plan::Add(const Item& item, Entry entry) {
    AddItem(item);
    entry.path = item.path;
    AddEntry(item.bundle, std::move(entry));
}

void Plan::Finish() {
    // Dependencies are asked for before copies, indexes and configurations are added, so the
    // manifest's lists rest only on what callers planned.
    const Dependencies dependencies(bundles_);
    BundleManifest manifest;
    for (const std::string& bundle : bundles_.Keys()) {
        manifest.bundles.Add(bundle, dependencies.Of(bundle));
    }
    for (const Entry& entry : dependencies.NeededAtStartUp()) {
        AddEntry(Bundles::Login, entry);
    }
    // This follows the start-up copies, so that the index of the login bundle covers them too.
    for (const std::string& bundle : bundles_.Keys()) {
        if (const Json index = Index(bundles_[bundle]); !index.Members().IsEmpty()) {
            AddEntry(bundle, Entry::Of("index.json", index.ToString()));
        }
    }
    for (const std::string& container : catalogs_.Keys()) {
        AddConfiguration(container);
    }
    // Bundles that arose since the first loop, such as those of the configurations, get an empty
    // list. TryAdd leaves the earlier lists alone.
    for (const std::string& bundle : bundles_.Keys()) {
        manifest.bundles.TryAdd(bundle, {});
    }
    AddEntry(std::string(BundleManifest::BundleName),
             Entry::Of(std::string(BundleManifest::EntryName), manifest.ToString()));
}

void Plan::AddConfiguration(const std::string& container) {
    const Catalog& catalog = catalogs_[container];
    const Dict<std::string, Item>& items = items_[container];
    List<std::string> names =
        catalog.Keys().Where([&](const std::string& name) { return items.ContainsKey(name); });
    // New names go to the end, or before the tail of the world map: with 10 names already listed,
    // the first new one goes in at 7 and the last three stay last. With fewer than three, they go
    // to the front.
    int next = container == "WorldMap" ? std::max(names.Count() - WorldMapTail, 0) : names.Count();
    for (const std::string& name : items.Keys()) {
        if (!catalog.ContainsKey(name)) {
            names.Insert(next++, name);
        }
    }
    const List<Json> listed = names.Select([&](const std::string& name) {
        const Item& item = items[name];
        return Json::Object({{"ItemName", name},
                             {"AssetPath", item.path},
                             {"AssetBundleName", item.bundle},
                             {"SpriteAtlasName", item.atlas}});
    });
    // Container "UI" gives the bundle "assetcontainer_ui", while the asset's path keeps the
    // capitals.
    AddEntry("assetcontainer_" + ToLower(container),
             Entry::Of(Format("Assets/Etc/AssetContainer_Auto/{0}.asset", container),
                       Json::Object({{"Items", Json::Array(listed)}}).ToString()));
}

}  // namespace r47::pack
