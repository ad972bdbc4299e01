// The editors' scenes, which the game's own scene flow never enters. The console opens one by its
// name through the jump "OpenToolScene", whose one text is the scene's name; the switch goes
// through the scene director, so that it knows which scene stands.
#include "app/scene_director.h"
#include "game/common/jumps.h"

namespace r47 {
namespace {

constexpr std::string_view ToolScenes[] = {
    "GodsWar",     "FamousMap", "EnemyMap",      "StandPositionEditor", "ImagePositionEditor",
    "SoldierTest", "HitTest",   "ComponentTest", "PathExporter"};

Task<> EnterToolScene(std::string name) { co_await SceneDirector::Instance().EnterScene(name); }

R47_JUMP("OpenToolScene", [](const JumpArgs& args) {
    const std::string name = args.Text(0);
    if (std::find(std::begin(ToolScenes), std::end(ToolScenes), name) == std::end(ToolScenes)) {
        Log::Warning(Format("No editor has the scene \"{0}\"", name));
        return;
    }
    EnterToolScene(name);
});

}  // namespace
}  // namespace r47
