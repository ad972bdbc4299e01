#include "client/client.h"

#include "app/app_settings.h"
#include "app/build_config.h"
#include "app/scene_director.h"
#include "client/asset_update_controller.h"
#include "core/device_environment.h"
#include "engine/scene/time.h"
#include "engine/video/movie.h"
#include "game/debug/commands/debug_console_setup.h"
#include "platform/account/platform_waiting.h"
#include "platform/analytics/apps_flyer_controller.h"
#include "platform/analytics/game_event_id.h"
#include "platform/channels/sdk_manager.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr int StartUpFrameRate = 30;

// The start-up's windows go with its scene.
R47_SCENE_EXIT(GameStart, 10) {
    UIManager::Instance().FinishAllWindow();
    co_return;
}

void ApplySettings(const SettingOverrides& settings) {
    for (const auto& [path, value] : settings) {
        if (!BuildConfig::Override(path, value)) {
            AppSettings::Override(path, value);
        }
    }
    Log::Info(BuildConfig::LoadCurrentBuildConfig()->ToString());
}

Task<bool> GameInit() {
    DebugConsoleSetup::Init();
    PlatformInterface::ShowWaitingViewDuringRequests();
    Log::Info("SDKInit");
    AppsFlyerController::StartAppsFlyer();
    Time::SetTargetFrameRate(StartUpFrameRate);
    if (!co_await AssetUpdateController::Init(StartUpTasks())) {
        co_return false;
    }
    DebugConsoleSetup::RegisterServer();
    Log::Info("GameInit Completed!");
    co_await SceneDirector::Instance().OnEnterLoginScene();
    co_return true;
}

Task<bool> Run() {
    SDKManager::PreCall();
    AssetUpdateController::OpenStartUpBundles();
    SceneDirector::Instance().EnterSceneBeforeAssetUpdated(AC_Scenes::Items::GameStart);
    co_await Movie::PlayFullScreen("Intro.mp4");
    const bool started = co_await GameInit();
    UIUtils::GameEvent(GameEventId::app_start);
    co_return started;
}

}  // namespace

Task<bool> Client::Start(const SettingOverrides& settings) {
    ApplySettings(settings);
    DeviceEnvironment::CheckPerformance();
    InstallHooks();
    SceneDirector::Instance().PlaySceneSteps();
    GameDocument::SetFactories(ManagerFactories());
    return Run();
}

}  // namespace r47
