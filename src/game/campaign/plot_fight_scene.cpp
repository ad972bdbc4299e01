// What the scenario's scene does as it comes and goes: before the scene left for it is left, the
// bundles of its maps and its HUD are checked, which it places only once it has been entered; the
// pictures of the scene left for it, such as the city's, go once its own first frame is drawn, and
// are read again on the way back; as it goes, its windows, the HUD and the end among them, close,
// and the pictures of its map go once the scene after it is drawn.
#include "app/scene_steps.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "engine/render/rendering.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

R47_SCENE_CHECK(PlotFightScene, 10) {
    const Handle<BundleAssetContainer> windows = AC_UI::Container();
    HashSet<std::string> bundles;
    bundles.Add(windows->GetBundleName(AC_UI::ToStringQuick(AC_UI::Items::ScenarioBattleMain)));
    for (const Ref<PlotFightDefine>& row : TabtoyLoader::Config().PlotFight) {
        if (row && AC_UI::IsIn_AC_UI(row->mapName)) {
            bundles.Add(windows->GetBundleName(row->mapName));
        }
    }
    for (const std::string& bundle : bundles.ToList()) {
        co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
    }
}

R47_SCENE_ENTER(PlotFightScene, 10) {
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

R47_SCENE_EXIT(PlotFightScene, 10) {
    UIManager::Instance().FinishAllWindow();
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

}  // namespace
}  // namespace r47
