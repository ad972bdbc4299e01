// What the scenario's scene does as it goes: its windows, the HUD and the end among them, close,
// and the pictures of its map go once the scene after it is drawn.
#include "app/scene_steps.h"
#include "engine/render/rendering.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

R47_SCENE_EXIT(PlotFightScene, 10) {
    UIManager::Instance().FinishAllWindow();
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

}  // namespace
}  // namespace r47
