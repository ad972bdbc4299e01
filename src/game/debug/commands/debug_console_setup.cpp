/*
 * Installs the console with hooks that fill it, and sends GM texts to the server. The first hook
 * handed over in Init runs later, each time the console is set up, so Init itself registers no
 * command. The hook and RegisterServer share the done flag, so the platforms are registered
 * whichever of them comes first. Init has to run before RegisterServer, because GetInstance throws
 * while there is no instance.
 */
#include "game/debug/commands/debug_console_setup.h"

#include "app/app_settings.h"
#include "app/build_config.h"
#include "game/common/signals.h"
#include "game/debug/build_settings.h"
#include "game/debug/console/console_log.h"
#include "game/debug/console/debug_console_remote.h"
#include "game/debug/console/network_flow_watcher.h"
#include "game/debug/console/overlays.h"
#include "net/server_connector.h"
#include "net/wire/debug.h"

namespace r47 {
namespace {

struct StartUp {
    bool done = false;
    // Set by the first Init, so that a repeated one does not add a second listener to consoleText.
    bool listening = false;
    int times = 0;
};

bool& StartUpDone() { return AppState<StartUp>().done; }

}  // namespace

void DebugConsoleSetup::Init() {
    DebugConsole::Init(
        [](DebugConsole& host) {
            // Preset commands get their buttons through the main menu, which SetupConsole has
            // built before it calls this hook.
            host.RegisterCommands(Commands());
            host.AddConsoleComponent(New<ServerStateDisplay>());
            host.AddConsoleComponent(New<AssetSourceIndicator>());
            host.AddConsoleComponent(New<ConsoleRemoteDeviceInfo>());
            host.AddConsoleComponent(New<DisplayGameplayMaterialCount>());
            NetworkFlowWatcher::Init();
            // A console that the link switched on after the start-up gets its platforms too.
            if (StartUpDone()) {
                host.RegisterServerCommands(AppSettings::Value().AllPlatformIndex());
            }
            const Ref<BuildConfig> config = BuildConfig::LoadCurrentBuildConfig();
            Log::Info(config ? config->ToString() : std::string("no build configuration"));
        },
        [](DebugConsole&) { DebugConsoleRemote::Uninstall(); });
    // The soldiers' dump, and whatever else writes to the tags' panel.
    if (!std::exchange(AppState<StartUp>().listening, true)) {
        signals::consoleText.Listen(Unowned(
            [](const std::string& text, const std::string& tag) { ConsoleLog::Show(text, tag); }));
    }
    DebugConsoleRemote::Connect(std::string(DebugBuildSettings::RemoteConsoleAddress), "r47");
}

int& DebugConsoleSetup::Times() { return AppState<StartUp>().times; }

void DebugConsoleSetup::RegisterServer() {
    Log::Info("DebugConsoleSetup RegisterServer");
    // Set whether or not the console is on: while it is off, the call below only logs and returns,
    // and a later set-up reads this flag to register the platforms itself.
    StartUpDone() = true;
    DebugConsole::GetInstance().RegisterServerCommands(AppSettings::Value().AllPlatformIndex());
}

Task<> DebugConsoleSetup::gm(std::string cmd) {
    MessageProcessor& sender =
        ServerConnector::SendToGameSvr(wire::CS_GmCommand{.cmd = std::move(cmd)}, true);
    std::string outcome;
    try {
        // Ends with the reply or with its failure, whatever the overrides of the waits say.
        const AnyMessage reply = co_await sender.WithPromise(wire::SC_GmCommand::Type.msgId);
        // An empty reply gives an empty outcome, which is still logged below.
        outcome = reply ? std::string(reply.Type().name) : std::string();
    } catch (...) {
        outcome = Describe(std::current_exception());
    }
    Log::Info(outcome);
}

}  // namespace r47
