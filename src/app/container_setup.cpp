/*
 * Configures the UI, battle, city build and character containers in one pass. For characters it
 * also installs a callback that ties an instantiated node to the bundle it came from, under a
 * label of its own.
 */
#include "app/container_setup.h"

#include "bundles/asset_bundle_ref_checker.h"
#include "catalog/ac_battle.h"
#include "catalog/ac_characters.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_ui.h"
#include "engine/render/sprite.h"

namespace r47 {
namespace {

void HoldCharacterBundle(const Handle<Object>& asset, const std::string& name,
                         bool dontInstantiate) {
    // The cast is empty for an asset that is not a node. Such assets, and nodes fetched without
    // instantiation, get no bundle reference.
    const Handle<Node> instance = asset.As<Node>();
    if (instance && !dontInstantiate) {
        const Handle<BundleAssetContainer> characters = AC_Characters::Container();
        // The identity tells apart instances that share a name: two nodes called "hero" give "hero
        // 4096" and "hero 8192".
        const auto id = reinterpret_cast<std::uintptr_t>(instance.Identity());
        characters->SetSceneObjectBundleRef(instance, characters->GetBundleName(name),
                                            Format("{0} {1}", instance->name, id));
    }
}

}  // namespace

void SetupAssetContainers() {
    AC_UI::Container()->SetAutoGC(true).EnableSceneObjectPool().SetDefaultAsset<Sprite>(
        "TY026_Xiangqing_normal");
    AC_Battle::Container()->EnableSceneObjectPool();
    AC_CityBuild::Container()->SetDefaultAsset<Node>("buildBase");
    AC_Characters::Container()
        ->SetGCWhiteList(AssetBundleRefChecker::exclusiveCha())
        .EnableSceneObjectPool()
        .SetGetAssetCallback(HoldCharacterBundle);
}

}  // namespace r47
