/*
 * Runs the start of the game behind a loading screen. Init enters the Login scene and hands the
 * tasks to Run, which checks network and channel, updates the assets, switches to the updated
 * bundles, preloads, and then runs the tasks one by one. A stage that gives false ends the start,
 * and Run passes that on. OpenStartUpBundles and TellFailureAndQuit stand outside this path: the
 * first opens what the screen itself needs, the second reports an error given to it as an
 * exception.
 */
#include "client/asset_update_controller.h"

#include "app/app_settings.h"
#include "app/build_config.h"
#include "app/container_setup.h"
#include "app/game_controller.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "app/simple_dialog.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_common_res.h"
#include "catalog/ac_ui.h"
#include "core/debug_utils.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/label.h"
#include "engine/host/device.h"
#include "engine/host/json_records.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"
#include "engine/widgets/slider.h"
#include "game/debug/console/debug_console.h"
#include "game/debug/console/debug_console_remote.h"
#include "platform/channels/sdk_manager.h"
#include "texts/app.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

// A task must take longer than this to be logged; exactly 100 ms is not.
constexpr int SlowTaskMilliseconds = 100;

// The bundles that may be open before the update. CheckCurBundleList spares them, so one that has
// to be opened that early belongs in this list.
List<std::string> ConstBundleList() { return {"loginscene", "login", "font"}; }

// What the start-up takes from its own bundles before anything can be drawn. One that opens
// without it, as a bundle with another one's bytes does, is damaged, and the line that ends the
// start says which.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> StartUpEntries = {{
    {"loginscene", "Assets/app/Scenes/GameStart.xml"},
    {"loginscene", "Assets/app/Scenes/Login.xml"},
    {"login", "Assets/app/StartUpDialog.xml"},
    {"font", "Assets/app/Font/FontConfig.xml"},
}};

// Without a configured name there is nothing to preload. The list is itself an asset of CommonRes,
// so this runs after LoadCurrentAssets has set up the containers.
List<PreloadRequest> ReadPreloadRequests() {
    const std::string& name = AppSettings::Value().PreloadConfig;
    if (name.empty()) {
        return {};
    }
    const Json list = Json::Parse(AC_CommonRes::GetAssetFromCommonRes<TextAsset>(name)->bytes);
    return FromJson<List<PreloadRequestConfig>>(list).Select(
        [](const PreloadRequestConfig& config) { return PreloadRequest(config); });
}

// Before the console's handler is installed the log is the engine's own; after, it speaks only once
// the console is set up, or in a developer's build.
bool LogReachesTheTerminal() {
    return !DebugConsole::IsInitialised() || DebugConsole::NeedToLog() ||
           CustomLogHandler::SpeaksBeforeSetup();
}

// What the loading screen tells of an error: a bundle that lacks what it should hold by its name in
// the player's language, any other error by its own message.
std::string ShownMessageOf(const std::exception_ptr& error) {
    // The type behind an exception_ptr shows only when it is rethrown, so the catch clauses do the
    // sorting.
    try {
        std::rethrow_exception(error);
    } catch (const DamagedBundleError& damaged) {
        return Localized(Texts::BundleUnreadable, damaged.bundle);
    } catch (...) {
        return MessageOf(error);
    }
}

// Gives the task's error, if it had one.
std::exception_ptr RunTask(const StartUpTask& task) {
    // Catches only what derives from std::exception; anything else leaves through RunTasks. A task
    // that throws is not timed.
    try {
        const std::int64_t milliseconds = DebugUtils::TimeMeasure([&] { task.action(); });
        if (milliseconds > SlowTaskMilliseconds) {
            Log::WallTime("init task: {0} -> {1}ms", task.name, milliseconds);
        }
        return nullptr;
    } catch (const std::exception&) {
        Log::Exception(task.name, std::current_exception());
        return std::current_exception();
    }
}

}  // namespace

R47_COMPONENT(AssetUpdateController, Component,
              Fields(ProgressRoot, ProgressBar, ProgressTxt, VersionTxt, LoginUpdateDialog,
                     LoadingWordId, preloadAssetPercent));

// Throws at the first missing entry, in the order of StartUpEntries, so the error names one bundle
// even if several are damaged.
void AssetUpdateController::OpenStartUpBundles() {
    AssetBundleManager::LoadManifest();
    for (const std::string& bundle : ConstBundleList()) {
        AssetBundleManager::CacheAssetBundle(bundle);
    }
    for (const auto& [bundle, entry] : StartUpEntries) {
        if (!AssetBundleManager::StampOfAssetInAssetBundle(entry, bundle, false)) {
            throw AssetError(Format("the bundle {0}{1} is damaged: it lacks {2}", bundle,
                                    AssetBundleManager::AssetBundleFileExtension, entry));
        }
    }
}

Task<bool> AssetUpdateController::Init(List<StartUpTask> taskList) {
    SceneDirector::Instance().EnterSceneBeforeAssetUpdated(AC_Scenes::Items::Login);
    // Lets the screen be drawn before the work begins.
    co_await Wait::NextFrame();
    // Looked up only now, because the screen registers itself in Awake, once the scene has been
    // entered.
    co_return co_await Instance()->Run(taskList);
}

// Picks the word by progress: with 5 words, p = 0.5 gives 4 * 0.5, so index 2, and p = 1 gives
// index 4, the last. The clamp keeps the index inside the list, while the bar gets p as it is.
void AssetUpdateController::UpdateLoadingPercent(float p) {
    if (!LoadingWordId.IsEmpty()) {
        const int index = ToInt(static_cast<float>(LoadingWordId.Count() - 1) * Clamp01(p));
        ProgressTxt->SetText(Localized(LoadingWordId[index]));
    }
    ProgressBar->SetValue(p);
}

void AssetUpdateController::UpdateVersionTxt() {
    VersionTxt->SetText(VersionFlow::GetLocalVersion(false).Obj.ToString() +
                        (VersionFlow::IsPendingVersion() ? " pending" : ""));
}

void AssetUpdateController::SetTextInfo(std::string info) { ProgressTxt->SetText(std::move(info)); }

void AssetUpdateController::SetTotalProgress(float progress) { ProgressBar->SetValue(progress); }

// Only Ok counts as consent; any other way of closing the dialog gives false.
Task<bool> AssetUpdateController::OnShowDialog(std::string info, bool showCancel) {
    co_return co_await LoginUpdateDialog->Show(info, showCancel) == SimpleDialog::Result::Ok;
}

void AssetUpdateController::Awake() {
    AppState<Handle<AssetUpdateController>>() = this;
    // The screen can wake without a GameController, but Run needs one after the update.
    if (const Handle<GameController> game = GameController::Instance()) {
        game->loadingScreen = node();
    }
    UpdateVersionTxt();
}

// The order matters: the update must be over before LoadCurrentAssets reads the bundles, and the
// preloading and the remote console use settings that are initialised there.
Task<bool> AssetUpdateController::Run(List<StartUpTask> taskList) {
    if (!co_await CheckPreconditions()) {
        co_return false;
    }
    ProgressRoot->SetActive(true);
    UpdateLoadingPercent(0);
    if (!co_await UpdateAssets()) {
        co_return false;
    }
    // The update may have changed the version that Awake showed.
    UpdateVersionTxt();
    LoadCurrentAssets();
    GameController::Instance()->StartCheckingNewVersion();
    co_await PreloadAssets();
    if (!AppSettings::Value().RemoteConsole.empty()) {
        DebugConsoleRemote::Connect(AppSettings::Value().RemoteConsole, "r47");
    }
    if (!co_await RunTasks(taskList)) {
        co_return false;
    }
    AC_UI::GetAsset<Node>(AC_UI::Items::piaoxue, node());
    co_await Wait::Seconds(1);
    ProgressRoot->SetActive(false);
    co_return true;
}

// The network comes first, so the channel is not initialised without one. Either failure quits the
// game after its dialog.
Task<bool> AssetUpdateController::CheckPreconditions() {
    if (Device::Reachability() == NetworkReachability::NotReachable) {
        co_return co_await TellAndQuit(Localized(Texts::NoNetwork));
    }
    if (const ChannelResult channel = co_await SDKManager::Init(); !channel.ok) {
        co_return co_await TellAndQuit(Localized(Texts::ChannelFailed) + channel.text);
    }
    co_return true;
}

Task<bool> AssetUpdateController::UpdateAssets() {
    const std::string edition = BuildConfig::LoadCurrentBuildConfig()->VersionFlowConfig;
    // A build without a version flow has nothing to update, which counts as success.
    if (edition.empty()) {
        co_return true;
    }
    co_return co_await VersionFlow::Start(CustomVersionFlowFactory::Create(edition), this,
                                          VersionFlow::IsPendingVersion(),
                                          VersionFlowCustomTranslator);
}

// The new loader goes in first, so that the second reading of the manifest and all that follows
// use it. The check for early bundles comes before the steps below it, since a bundle opened by
// one of them would be reported as well.
void AssetUpdateController::LoadCurrentAssets() {
    AssetBundleManager::SetupLoader(New<VersionFlow::AssetBundleLoader>());
    CheckCurBundleList();
    AssetBundleManager::LoadManifest();
    LanguageManager::Reload();
    SetupAssetContainers();
    AppSettings::Init();
}

// Any other bundle that is open by now came from the built-in folder, and would hide its patch.
void AssetUpdateController::CheckCurBundleList() {
    // If loginscene, font and ui are open, only ui is reported.
    const List<std::string> early =
        AssetBundleManager::GetLoadedBundleList()
            .Select([](const Handle<AssetBundleWrapper>& bundle) { return bundle->BundleName; })
            .Where([](const std::string& name) { return !ConstBundleList().Contains(name); });
    if (early.IsEmpty()) {
        return;
    }
    Log::Error("Warning: {0} 不应该在此时被加载，可能导致资源无法更新，请及时上报此问题",
               DebugUtils::ToDebuggingStr(early));
    // Not awaited, so the start goes on while the warning is shown.
    LoginUpdateDialog->Show(
        Localized(Texts::EarlyBundlesWarning, DebugUtils::ToDebuggingStr(early)), false);
}

// Preloading fills the first part of the bar, and RunTasks the rest: with preloadAssetPercent at
// 0.4, half of the preloading shows as 0.2.
Task<> AssetUpdateController::PreloadAssets() {
    const auto show = [this](float p, const std::string&) {
        UpdateLoadingPercent(preloadAssetPercent * p);
    };
    co_await AssetContainer::PreLoadContainers({this, show}, ReadPreloadRequests());
}

// Stops at the first task that fails; the later ones, which may build on it, are not run.
Task<bool> AssetUpdateController::RunTasks(List<StartUpTask> taskList) {
    const auto last = static_cast<float>(taskList.Count() - 1);
    for (int i = 0; i < taskList.Count(); ++i) {
        if (const std::exception_ptr error = RunTask(taskList[i])) {
            co_return co_await TellAndQuit(
                Localized(Texts::StartUpTaskFailed, taskList[i].name, ShownMessageOf(error)));
        }
        // With 5 tasks and preloadAssetPercent at 0.4, the third has i = 2, which is 0.5 of the
        // way from 0 to 4, and so shows 0.7. The last one shows 1.
        UpdateLoadingPercent(std::lerp(preloadAssetPercent, 1.0F, InverseLerp(0, last, i)));
        // Tasks run without yielding, so the bar can be redrawn only between them.
        co_await Wait::NextFrame();
    }
    co_return true;
}

// May be called at any stage of the start, so it checks for the tips, the screen and the dialog
// before using them. The error is logged first, whatever can be shown afterwards.
Task<bool> AssetUpdateController::TellFailureAndQuit(std::exception_ptr error) {
    Log::Exception("start-up", error);
    const std::string message = MessageOf(error);
    // The dialog tells the failure; a tip that the same damaged bundle gave just before it would
    // say it a second time over the dialog.
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance(); root && root->tipsMsg) {
        root->tipsMsg->Stop();
    }
    // Declared outside the guarded lambda, which can start the dialog but cannot await it for this
    // coroutine. If Show throws, this stays empty and the console branch below takes over.
    std::optional<Task<SimpleDialog::Result>> told;
    if (const Handle<AssetUpdateController> screen = Instance();
        screen && screen->LoginUpdateDialog) {
        // What cannot be read may be what the dialog's text needs.
        Guard("the start-up's failure", [&] {
            told = screen->LoginUpdateDialog->Show(
                Localized(Texts::StartUpFailed, ShownMessageOf(error)), false);
        });
    }
    if (told) {
        co_await *told;
    } else if (!LogReachesTheTerminal()) {
        // Written only if the log has not already brought the error to the terminal, which would
        // otherwise show it twice.
        Log::WriteToConsole(LogLevel::Error, Format("The game could not start: {0}", message));
    }
    Application::Quit();
    co_return false;
}

// Quits only once the player has closed the dialog. The result is always false, so that a stage
// can return this call directly as its own failure.
Task<bool> AssetUpdateController::TellAndQuit(std::string info) {
    co_await LoginUpdateDialog->Show(info, false);
    Application::Quit();
    co_return false;
}

}  // namespace r47
