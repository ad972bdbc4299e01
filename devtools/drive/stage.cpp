/*
 * Sets up a small part of the client around an in-process game server and keeps the two in step.
 * Attach stores the server in the application's state and hooks its polling in before each frame,
 * so the server advances only as the pilot steps. Connecting and waiting for due work therefore
 * both run through the pilot's waits, which step those frames.
 */
#include "devtools/drive/stage.h"

#include "app/app_settings.h"
#include "app/container_setup.h"
#include "app/language_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_common_res.h"
#include "catalog/asset_container_collector.h"
#include "catalog/audio_manager_extension.h"
#include "config/config_init_runtime.h"
#include "core/components/bloom_bhv.h"
#include "devtools/drive/pilot.h"
#include "engine/host/files.h"
#include "engine/scene/time.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"

namespace r47 {
namespace {

Ref<Shader> LoadBloomShader() {
    return AC_CommonRes::GetAsset<Shader>(AC_CommonRes::Items::BloomShader);
}

// Settles first so that what the client sent is there for the poll, and again so that the server's
// answers are in before the frame begins.
void LetServerCatchUp() {
    NetworkThread::Settle();
    Stage::Server().Poll();
    NetworkThread::Settle();
}

}  // namespace

void Stage::SetUp(const std::filesystem::path& dataFolder) {
    // The clock comes first, so that what follows starts on manual time. Settings must be ready
    // before the connector, which reads one of them.
    Pilot::TakeOverClock();
    Folders::SetData(dataFolder);
    Attach(sandbox::GameServer::StartInProcess());

    AssetContainerCollector::Install();
    ConfigInitRuntime::Install();
    BloomBhv::SetShaderLoader(LoadBloomShader);
    AssetBundleManager::LoadManifest();
    LanguageManager::ServeTemplates();
    SetupAssetContainers();
    AppSettings::Init();
    AudioManager::Init(New<AudioManagerExtension::AudioLoader>());
    ServerConnector::Init({.MessageLogBlocked = AppSettings::Value().MessageLogBlocked});
    WaitingView::WatchConnection();
    UIManager::Instance().Init();
}

sandbox::GameServer& Stage::Server() { return *AppState<Ref<sandbox::GameServer>>(); }

void Stage::Attach(const Ref<sandbox::GameServer>& server) {
    AppState<Ref<sandbox::GameServer>>() = server;
    Pilot::BeforeFrame().Add(LetServerCatchUp);
}

bool Stage::StepToNextDue() {
    const std::optional<std::int64_t> due = Server().clock.NextDue();
    if (!due) {
        return false;
    }
    // The wait's patience follows the distance: work due in 2,500 milliseconds gets 3.5 seconds,
    // where the default would cut short anything far off. Overdue work counts as zero, and its
    // wait ends at once.
    const double seconds = static_cast<double>(*due - Time::UnixMilliseconds()) / 1000;
    Pilot::WaitUntil([&] { return Time::UnixMilliseconds() >= *due; }, "the server's clock",
                     static_cast<float>(std::max(seconds, 0.0)) + 1);
    // The poll before the next frame runs it, and the frame delivers what it pushed.
    Pilot::Step();
    return true;
}

void Stage::Connect() { ConnectAs("visitor"); }

void Stage::ConnectAs(const std::string& userId) {
    GameSvrConnectProcessor& connector = ServerConnector::GameSvrConnector();
    // It logs in in the player's language, as the client's login does.
    connector.SetConnectInfo(
        "127.0.0.1", Server().Port(),
        Share(wire::CS_Login{.userId = userId,
                             .language = static_cast<int>(LanguageManager::CurLanguageType())}),
        nullptr);
    // Await steps frames while the connection is made; without them the server would not be polled
    // and could not answer.
    if (const ConnectResult result = Pilot::Await(connector.StartConnect()); !result.IsSuccess()) {
        throw PilotError(result.Info);
    }
}

}  // namespace r47
