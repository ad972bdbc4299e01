#include "devtools/drive/live_client.h"

#include <thread>

#include "base/scope_exit.h"
#include "client/client.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// What outlives a run of the client.
struct Surroundings {
    LiveClient::Options options;
    Ref<sandbox::Servers> servers;
    bool realTime = false;
};

// An outside server answers in its own time, which the manual clock must not outrun; a run that
// is to be drawn as a player's is takes real time as well.
void PaceFrame() {
    const Surroundings& surroundings = AppState<Surroundings>();
    if (surroundings.realTime || !surroundings.options.gameServer.empty() ||
        surroundings.options.sockets) {
        std::this_thread::sleep_for(std::chrono::duration<float>(Pilot::FrameSeconds));
    }
}

void Install(const Surroundings& surroundings) {
    AppState<Surroundings>() = surroundings;
    Folders::SetData(surroundings.options.data);
    Stage::Attach(surroundings.servers->game);
    Pilot::BeforeFrame().Add(PaceFrame);
}

}  // namespace

void LiveClient::SetUp(const Options& options) {
    Pilot::TakeOverClock();
    Install({options,
             New<sandbox::Servers>(sandbox::ServersOptions{.listedGameServer = options.gameServer,
                                                           .patches = options.patches,
                                                           .inProcess = !options.sockets})});
}

sandbox::Servers& LiveClient::Servers() { return *AppState<Surroundings>().servers; }

void LiveClient::TakeRealTime(bool realTime) { AppState<Surroundings>().realTime = realTime; }

Task<bool> LiveClient::Launch() {
    SettingOverrides settings = Servers().ClientSettings();
    for (const auto& [path, value] : AppState<Surroundings>().options.settings) {
        settings.Set(path, value);
    }
    // The sandbox in this process answers from the client's own tables, which a start-up reads
    // only once its update has installed the patches. Read sooner, by a march or a timer of the
    // sandbox that falls due meanwhile, they would be opened from the built-in bundles and kept
    // for the whole run; so its clock waits for the start.
    const Ref<sandbox::Servers> servers = AppState<Surroundings>().servers;
    servers->game->clock.Hold(true);
    const ScopeExit release([servers] { servers->game->clock.Hold(false); });
    co_return co_await Client::Start(settings);
}

void LiveClient::Start(const Options& options) {
    SetUp(options);
    if (!Pilot::Await(Launch())) {
        throw PilotError("the client did not start");
    }
}

void LiveClient::Stop() {
    const Surroundings surroundings = AppState<Surroundings>();
    const Vector2Int size = Screen::Size();
    const std::int64_t now = Time::UnixMilliseconds();
    Application::Quit();
    ResetAppState();

    Time::UseManualClock(now);
    Pilot::SeedChance();
    Screen::SetSize(size);
    Pilot::CurrentHands().AfterReset();
    Install(surroundings);
}

}  // namespace r47
