/*
 * Ties start-up, version checks and the opening video to one node that survives scene loads. Awake
 * publishes the instance and hooks the application's pause and quit. The video takes two steps:
 * LoadCG fetches the clip if it is due, and PlayCG later plays whatever was fetched. Version
 * checks come from the server state and from a timer, and both end in CheckVersion.
 */
#include "app/game_controller.h"

#include "app/app_settings.h"
#include "app/cg_player.h"
#include "app/language_manager.h"
#include "app/simple_dialog.h"
#include "app/update/version_flow.h"
#include "catalog/ac_ui.h"
#include "core/audio_manager.h"
#include "core/timer.h"
#include "engine/assets/resources.h"
#include "engine/host/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/script/script_slots.h"
#include "engine/video/video_clip.h"
#include "net/server_connector.h"
#include "texts/app.h"

namespace r47 {
namespace {

constexpr std::string_view PlayedCGKey = "r47_cg";

void OnApplicationPause(bool paused) { Log::Info("OnApplicationPause: {0}", paused); }

void OnApplicationQuit() {
    Log::Info("OnApplicationQuit");
    ServerConnector::Close();
}

}  // namespace

R47_COMPONENT(GameController, Component, Fields(CriticalCanvans, CriticalDialog));

GameController::GameController() = default;
GameController::~GameController() = default;

bool GameController::HotFixTest() {
    // With no script answering, the test counts as not passed.
    return ScriptSlots::Ask<bool>("GameController.HotFixTest").value_or(false);
}

bool GameController::UseGuide() {
    // With no script answering, the tutorial is on.
    return ScriptSlots::Ask<bool>("GameController.UseGuide").value_or(true);
}

bool GameController::NeedToPlayCG() {
    const bool setting = AppSettings::Value().PlayCG;
    const bool unplayed = StoredSettings::GetInt(PlayedCGKey) == 0;
    Log::Info("PlayCG -> b:{0} setting:{1} prefs:{2}", setting && unplayed, setting, unplayed);
    return setting && unplayed;
}

Task<> GameController::ShowCriticalTips(std::string info) {
    Log::Info("ShowCriticalTips: " + info);
    // The canvas must be active before the dialog is shown on it; time stands still until the
    // awaited Show returns.
    CriticalCanvans->SetActive(true);
    Time::SetTimeScale(0);
    co_await CriticalDialog->Show(info, false);
    Time::SetTimeScale(1);
    CriticalCanvans->SetActive(false);
}

Task<> GameController::CheckVersion() {
    // A build without a version flow has nothing to compare itself with, so it is skipped just as
    // when the setting is off.
    if (!AppSettings::Value().InGameVersionCheck || !VersionFlow::FlowConfig()) {
        co_return;
    }
    // The results are ordered by severity: ForcePatch and everything above it end the session,
    // anything lower is ignored.
    if (co_await VersionFlow::CheckVersionStatusInGame() >= VersionCompareResult::ForcePatch) {
        co_await ShowCriticalTips(Localized(Texts::NewVersionPublished));
        // Reached only after the player has closed the dialog, because the tip is awaited.
        Application::Quit();
    }
}

void GameController::OnServerStateChanged(ServerState state) {
    if (state == ServerState::Verified) {
        // Started without waiting, so the state change is not held up by the check.
        CheckVersion();
    }
}

void GameController::StartCheckingNewVersion() {
    // The interval is read once, here; a later change of the setting does not alter a running
    // timer.
    Timer::EndlessRepeat(AppSettings::Value().VersionCheckInterval,
                         {this, &GameController::CheckVersion});
}

void GameController::LoadCG() {
    if (NeedToPlayCG()) {
        cgClip_ = Resources::Load<VideoClip>(LanguageManager::ToLanguageAssetName("CG"));
    }
}

Task<> GameController::PlayCG() {
    if (!cgClip_) {
        co_return;
    }
    AudioManager::PauseBgm();
    if (loadingScreen) {
        loadingScreen->SetActive(false);
    }
    // The second argument has the player unload the clip after the fade, so the reference is
    // dropped next and a second PlayCG returns at once.
    co_await AC_UI::GetAsset<CGPlayer>(AC_UI::Items::CGPlayer)->StartPlay(cgClip_, true);
    cgClip_ = nullptr;
    // Stored only after the video has ended or been skipped, so a client closed halfway through
    // plays it again at the next start.
    StoredSettings::SetInt(PlayedCGKey, 1);
}

void GameController::Guide() const { (UseGuide() ? StartGuide : JumpToLastGuide)(); }

void GameController::Awake() {
    Scenes::KeepAcrossLoads(node());
    AppState<Handle<GameController>>() = this;
    Application::OnPause().Add(OnApplicationPause);
    Application::OnQuit().Add(OnApplicationQuit);
}

}  // namespace r47
