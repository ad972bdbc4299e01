// At the top of the layers, where every class of asset is known.
#include "bundles/asset_bundle_manager.h"
#include "catalog/asset_container_collector.h"
#include "catalog/audio_manager_extension.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/host/files.h"
#include "engine/host/json.h"
#include "tests/support/project.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Every bundle of the build, each able to find the assets of those that it depends on.
class PackedBundles {
public:
    // Returns the cached bundle if the name was opened before; otherwise it opens the bundle, then
    // calls itself for each dependency, so a dependency shared by several bundles is opened once.
    Ref<Bundle> Open(const std::string& name) {
        if (!open_.ContainsKey(name)) {
            // Entered in open_ before the dependencies are followed, so that a dependency leading
            // back to this name finds it there and the recursion ends.
            const Ref<Bundle> bundle = open_.Add(name, New<Bundle>(PathOf(name)));
            const Ref<Needed> needed = needed_.Add(New<Needed>());
            // The bundle itself comes first, so its own asset wins over one of the same name and
            // type in a dependency.
            needed->bundles.Add(bundle);
            for (const std::string& dependency : manifest_.AllDependencies(name)) {
                needed->bundles.Add(Open(dependency));
            }
            bundle->surroundings = needed;
        }
        return open_[name];
    }

private:
    struct Needed : AssetSource {
        // Searches in list order and returns the first match, or null when no bundle of the list
        // has one.
        Ref<Asset> FindAsset(std::string_view name, const AssetType& type) override {
            for (const Ref<Bundle>& bundle : bundles) {
                if (const Ref<Asset> asset = bundle->FindAsset(name, type)) {
                    return asset;
                }
            }
            return nullptr;
        }

        List<Ref<Bundle>> bundles;
    };

    static std::filesystem::path PathOf(std::string_view name) {
        return Folders::Content() / Format("AssetBundles/{0}.bundle", name);
    }

    BundleManifest manifest_ = BundleManifest::Parse(
        BundleFile(PathOf(BundleManifest::BundleName)).Read(BundleManifest::EntryName));
    Dict<std::string, Ref<Bundle>> open_;
    List<Ref<Needed>> needed_;
};

TEST(PackedContent, EveryItemLoadsAndCataloguedNamesHaveStandIns) {
    const List<std::string> withoutStandIn = {"window", "settings", "other"};
    PackedBundles bundles;
    const List<std::filesystem::path> lists = Files::ListAll(ProjectFolder() / "src/catalog/names");
    // An exact count, since the loop below would pass without checking anything if the folder were
    // empty; it changes when a list is added or removed.
    ASSERT_EQ(lists.Count(), 16);
    for (const std::filesystem::path& list : lists) {
        const std::string container = list.stem();
        // Only the bundle's name is in lower case: for a list with the stem Audio, the bundle is
        // assetcontainer_audio and the file in it ends in Audio.asset.
        const Json configuration = Json::Parse(
            bundles.Open("assetcontainer_" + ToLower(container))
                ->ReadFile(Format("Assets/Etc/AssetContainer_Auto/{0}.asset", container)));
        HashSet<std::string> loaded;
        for (const Json& item : configuration["Items"].Items()) {
            const std::string name = item["ItemName"].AsString();
            // One path can yield several assets, and it is enough that one of them bears the
            // item's name.
            const List<Ref<Asset>> assets = bundles.Open(item["AssetBundleName"].AsString())
                                                ->LoadFile(item["AssetPath"].AsString());
            EXPECT_TRUE(assets.Exists([&](const Ref<Asset>& asset) { return asset->name == name; }))
                << container << " " << name;
            loaded.Add(name);
        }
        for (const std::string& line : SplitNonEmpty(Files::Read(list), '\n')) {
            // A line's first word is the name and its last the kind: "shop window" is passed over,
            // while "shop icon" needs an item called shop.
            if (!line.starts_with('#') && !withoutStandIn.Contains(Split(line, ' ').Last())) {
                EXPECT_TRUE(loaded.Contains(Split(line, ' ').First())) << container << " " << line;
            }
        }
    }
}

TEST(PackedContent, EveryItemLoadsThroughItsContainer) {
    AssetBundleManager::LoadManifest();
    AssetContainerCollector::Install();
    for (const auto& container : AssetContainer::Lookups().GetAllContainers()) {
        for (const std::string& name : container->AssetsList()) {
            EXPECT_NO_THROW(container->CacheAsset(name)) << container->ConfigName;
        }
    }
    // Asks for one known clip by its typed key, which fails even if the loops above had no
    // containers to go through.
    EXPECT_TRUE(AC_Audio::GetAsset<AudioClip>(AC_Audio::Items::dianji));
}

}  // namespace
}  // namespace r47
