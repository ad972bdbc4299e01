// The city's scene: its music and its main window, which opens its way to the world map there. On
// the maps the same window lies over the map's own, without that way.
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "game/common/faces/main_city.h"
#include "game/common/jumps.h"
#include "game/main_city/windows/main_city_window.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The city's window and the layer of its buildings' names each come from a bundle of their own,
// which the scene's content does not name: damaged, they would leave the lord in a city with
// nothing to tap, so it is not entered. Nor is it while the buildings' container is damaged, which
// would leave him in a city without its buildings.
R47_SCENE_CHECK(MyCity, 10) {
    for (const AC_UI::Items item :
         {AC_UI::Items::MainCityWindow, AC_UI::Items::MyCityUIInterface}) {
        AssetBundleManager::CheckAssetBundleAlone(
            AC_UI::Container()->GetBundleName(AC_UI::ToStringQuick(item)));
    }
    for (const std::string& bundle : AC_CityBuild::Container()->BundleAssets().Keys()) {
        co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
    }
}

// What reopens after a reconnect comes after the window, from 20 on.
R47_SCENE_ENTER(MyCity, 10) {
    AudioManagerExtension::PlayBgm(AC_Audio::Items::city01);
    if (const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>(
            {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
        window->InitButtonState(true);
    }
    co_return;
}

R47_SCENE_EXIT(MyCity, 10) {
    UIManager::Instance().FinishAllWindow();
    UICanvasRoot::Instance()->ClearFrontUI();
    co_return;
}

}  // namespace

void UIUtils::OpenMainCityOverMap() {
    if (const Handle<MainCityWindow> window =
            UIManager::Instance().OpenWindow<MainCityWindow>(Unmasked)) {
        window->InitButtonState(false);
    }
}

R47_JUMP("OpenMainCityOverMap", [](const JumpArgs&) { UIUtils::OpenMainCityOverMap(); });

}  // namespace r47
