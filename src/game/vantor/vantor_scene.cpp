// The three-camp war's map scene: its music, no window of the match left behind it, and the map's
// cities and marches back in their pools as it is left. The pictures of the scene left for the map,
// such as the city's, go once the map's first frame is drawn, and are read again on the way back;
// the map's own go once the scene after it is drawn. A chat link to a war city centres the map on
// it. The bundles of the war's container, with the map's roads, are checked before the scene left
// for the map is left.
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_vantor.h"
#include "catalog/audio_manager_extension.h"
#include "engine/render/rendering.h"
#include "game/common/jumps.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

R47_SCENE_CHECK(VantorWarMap, 10) {
    for (const std::string& bundle : AC_Vantor::Container()->BundleAssets().Keys()) {
        co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
    }
}

R47_SCENE_ENTER(VantorWarMap, 10) {
    AudioManagerExtension::PlayBgm(AC_Audio::Items::battle01);
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

R47_SCENE_EXIT(VantorWarMap, 10) {
    UIManager::Instance().FinishAllWindow();
    WarMapManager::Instance().RecycleCities();
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

// A battle entered from the map, such as a record that the server gives to watch, leads back to
// the scene bare: its cities went back to their pools and its HUD closed as it was left. They are
// set up again from what the client holds of the war, as on the way in.
R47_BACK_FROM_BATTLE(5) {
    if (SceneDirector::Instance().CurrentScene() != SceneDirector::SceneId::VantorWarMap) {
        co_return;
    }
    if (const Handle<VantorManager> season = FindManager<VantorManager>()) {
        season->FillWarMap();
    }
}

// The link's content is the city's id; a link away from the war map has nothing to centre.
R47_JUMP(Jumps::ChatLink("kfPos"), [](const JumpArgs& args) {
    const std::optional<int> cityId = args.Int(0);
    if (cityId &&
        SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::VantorWarMap) {
        WarMapManager::Instance().CameraGotoCity(*cityId);
    }
});

}  // namespace
}  // namespace r47
