#include "client/client.h"

#include "app/app_settings.h"
#include "app/build_config.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "client/asset_update_controller.h"
#include "core/device_environment.h"
#include "engine/scene/time.h"
#include "engine/video/movie.h"
#include "game/debug/commands/debug_console_setup.h"
#include "platform/account/platform_waiting.h"
#include "platform/analytics/apps_flyer_controller.h"
#include "platform/analytics/game_event_id.h"
#include "platform/channels/sdk_manager.h"
#include "texts/app.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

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

// From here on a bundle that cannot be read is told in a tip, once for the many assets that one
// look may ask of it; during start-up its failure is told by the loading screen.
struct UnreadableBundlesTold {
    // When each was last asked for, in seconds since the start.
    Dict<std::string, double> times;
};

void TellUnreadableBundles() {
    AssetBundleManager::OnUnreadableBundle() = Unowned([](const std::string& bundle) {
        // As long as a tip stays. What reads the bundle again and again, as a list's cells or a
        // panel refreshed with each answer do, keeps it quiet: the player is told again only once
        // the bundle has been left alone that long, as when he taps again what would not open.
        constexpr double Quiet = 2;
        Dict<std::string, double>& asked = AppState<UnreadableBundlesTold>().times;
        const double now = Time::RealtimeSinceStartup();
        const double* last = asked.Find(bundle);
        const bool quiet = last && now - *last < Quiet;
        asked.Set(bundle, now);
        if (quiet) {
            return;
        }
        UIUtils::SimpleTips(Localized(Texts::BundleUnreadable, bundle));
    });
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
    TellUnreadableBundles();
    Log::Info("GameInit Completed!");
    co_await SceneDirector::Instance().OnEnterLoginScene();
    co_return true;
}

Task<bool> Run() {
    std::exception_ptr failure;
    try {
        SDKManager::PreCall();
        AssetUpdateController::OpenStartUpBundles();
        SceneDirector::Instance().EnterSceneBeforeAssetUpdated(AC_Scenes::Items::GameStart);
        co_await Movie::PlayFullScreen("Intro.mp4");
        const bool started = co_await GameInit();
        UIUtils::GameEvent(GameEventId::app_start);
        co_return started;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Nothing on the screen could take the player any further.
    co_return co_await AssetUpdateController::TellFailureAndQuit(failure);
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
