// Every battlefield's scene: its settings, and the battle's controller, which the scene carries.
#include "app/app_settings.h"
#include "app/scene_director.h"
#include "engine/scene/time.h"
#include "game/battle/view/gameplay_controller.h"

namespace r47 {
namespace {

// The director still names the scene left, to which the battle returns.
R47_SCENES_ENTER(SceneDirector::IsGameplayScene, 10) {
    SceneDirector& director = SceneDirector::Instance();
    director.SceneBeforeBattle = director.CurrentScene();
    AppSettings::BattleContainerSetting();
    co_await battle::GameplayController::OnEnterScene();
}

R47_SCENES_EXIT(SceneDirector::IsGameplayScene, 10) {
    Time::SetTargetFrameRate(AppSettings::Value().DefaultFps);
    co_await battle::GameplayController::OnExitScene();
    AppSettings::CityContainerSetting();
}

}  // namespace
}  // namespace r47
