// What the harem's scene does as it comes and goes: before the scene left for it is left, the
// bundles of its beauties' figures are checked, which it shows once it has been entered; as it
// goes, the pictures of its beauties and its house go once the scene after it is drawn, as a
// battle's and the maps' do. A battle entered from the house, such as a record that the server
// gives to watch, leads back to the scene bare, its windows closed by the battle: the house that
// was shown opens again.
#include "app/scene_director.h"
#include "app/scene_steps.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_characters.h"
#include "config/tables/harem.h"
#include "config/tabtoy_loader.h"
#include "engine/render/rendering.h"
#include "game/harem/harem_function.h"
#include "game/harem/windows/harem_main_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The house shown as the scene was last left, and its lord.
struct ShownHouse : Object {
    int house = 0;
    std::int64_t playerId = 0;
};

ShownHouse& LastShown() { return AppState<ShownHouse>(); }

R47_SCENE_CHECK(Harem_6, 10) {
    const Handle<AssetContainer> characters = AC_Characters::Container();
    HashSet<std::string> bundles;
    for (const Ref<HaremBeautyDefine>& beauty : TabtoyLoader::Config().HaremBeauty) {
        if (const AssetItem* item =
                beauty ? characters->AssetsDic().Find(beauty->model) : nullptr) {
            bundles.Add(ToLower(item->AssetBundleName));
        }
    }
    for (const std::string& bundle : bundles.ToList()) {
        co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
    }
}

R47_SCENE_EXIT(Harem_6, 10) {
    const Handle<HaremMainWindow> window = UIManager::Instance().FindWindow<HaremMainWindow>();
    LastShown().house = window ? window->currentHouseId : 0;
    LastShown().playerId = window ? window->currentPlayerId : 0;
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

R47_BACK_FROM_BATTLE(6) {
    if (SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::Harem_6 ||
        UIManager::Instance().FindWindow<HaremMainWindow>()) {
        co_return;
    }
    const ShownHouse& shown = LastShown();
    co_await HaremFunction::OpenHaremHouse(shown.playerId, shown.house);
}

}  // namespace
}  // namespace r47
