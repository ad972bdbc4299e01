// What the scenario's scene does as it comes and goes: the pictures of the scene left for it, such
// as the city's, go once its own first frame is drawn, and are read again on the way back; as it
// goes, its windows, the HUD and the end among them, close, and the pictures of its map go once the
// scene after it is drawn.
#include "app/scene_steps.h"
#include "engine/render/rendering.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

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
