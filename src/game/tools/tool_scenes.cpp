// The editors' scenes, which the game's own scene flow never enters. The jump "OpenToolScene",
// whose one text is the scene's name, opens one through the scene director, so that it knows
// which scene stands; the console's scene command loads one by the engine alone.
#include "game/tools/tool_scenes.h"

#include "app/scene_director.h"
#include "game/common/jumps.h"

namespace r47 {
namespace {

constexpr std::string_view Names[] = {
    "GodsWar",     "FamousMap", "EnemyMap",      "StandPositionEditor", "ImagePositionEditor",
    "SoldierTest", "HitTest",   "ComponentTest", "PathExporter"};

bool IsToolScene(std::string_view name) {
    return std::find(std::begin(Names), std::end(Names), name) != std::end(Names);
}

// The scene that the jump left, to go back to.
struct CameFrom {
    SceneDirector::SceneId scene = SceneDirector::SceneId::MyCity;
};

Task<> EnterToolScene(std::string name) {
    SceneDirector& director = SceneDirector::Instance();
    if (!IsToolScene(AC_Scenes::ToStringQuick(director.CurrentScene()))) {
        AppState<CameFrom>().scene = director.CurrentScene();
    }
    co_await director.EnterScene(name);
}

R47_JUMP("OpenToolScene", [](const JumpArgs& args) {
    const std::string name = args.Text(0);
    if (!IsToolScene(name)) {
        Log::Warning(Format("No editor has the scene \"{0}\"", name));
        return;
    }
    EnterToolScene(name);
});

}  // namespace

Task<> ToolScenes::Leave() {
    SceneDirector& director = SceneDirector::Instance();
    const SceneDirector::SceneId current = director.CurrentScene();
    // Loaded by the engine alone, the editor stands in place of the director's scene, which
    // entering it again brings back.
    co_await director.EnterScene(
        IsToolScene(AC_Scenes::ToStringQuick(current)) ? AppState<CameFrom>().scene : current);
}

}  // namespace r47
