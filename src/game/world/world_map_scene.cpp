// The world map's scene, and the intro map's, which shows a piece of it: the map's own window with
// its overlays under the main city window. The map, its cells and their pictures come from the
// world map's container once the scene has been entered: its bundles are checked before the scene
// left for it is left.
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/ac_world_map.h"
#include "catalog/audio_manager_extension.h"
#include "engine/audio/audio_source.h"
#include "engine/render/rendering.h"
#include "game/common/jumps.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/windows/world_map_ui_window.h"
#include "game/world/world_map_control.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

using AudioManagerExtension::PlayBgm;
using Music = AC_Audio::Items;

void OpenMapWindow() {
    if (const Handle<WorldMapUIWindow> window = UIManager::Instance().OpenWindow<WorldMapUIWindow>(
            {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
        window->CreateUI();
    }
}

void CloseMapWindow() {
    if (const Handle<WorldMapUIWindow> window =
            UIManager::Instance().FindWindow<WorldMapUIWindow>()) {
        window->DestroyUI();
    }
}

void SetBackgroundDrag(bool active) {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (root && root->BackgroundDrag) {
        root->BackgroundDrag->SetActive(active);
    }
}

// While the map is shown, sounds are heard from its camera.
void ListenOnMap(bool onMap) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (map && map->_listener) {
        map->_listener->SetEnabled(onMap);
    }
}

R47_SCENE_CHECK(WorldMap, 10) {
    for (const std::string& bundle : AC_WorldMap::Container()->BundleAssets().Keys()) {
        co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
    }
    // The map's own window comes from a bundle that neither the scene nor the container names:
    // damaged, it would leave the lord on a map without its window.
    AssetBundleManager::CheckAssetBundleAlone(
        AC_UI::Container()->GetBundleName(AC_UI::ToStringQuick(AC_UI::Items::WorldMapUIWindow)));
}

R47_SCENE_ENTER(WorldMap, 10) {
    OpenMapWindow();
    Jumps::Open("OpenMainCityOverMap");
    co_await WorldMapControl::Instance().LoadWorldMap();
    // The pictures of the scene left for the map, such as the city's, are read again on the way
    // back.
    Rendering::ReleaseUndrawnAfterNextFrame();
    SetBackgroundDrag(true);
    PlayBgm(Music::world01);
    ListenOnMap(true);
}

R47_SCENE_EXIT(WorldMap, 10) {
    SetBackgroundDrag(false);
    CloseMapWindow();
    UIManager::Instance().FinishAllWindow();
    co_await WorldMapControl::Instance().UnloadWorldMap();
    ListenOnMap(false);
    // And the map's, once the scene after it is drawn.
    Rendering::ReleaseUndrawnAfterNextFrame();
}

R47_SCENE_ENTER(GuideMap, 10) {
    PlayBgm(Music::battle01);
    OpenMapWindow();
    Jumps::Open("OpenMainCityOverMap");
    co_return;
}

R47_SCENE_EXIT(GuideMap, 10) {
    CloseMapWindow();
    UIManager::Instance().FinishAllWindow();
    co_return;
}

}  // namespace
}  // namespace r47
