// All the stand-in servers together. They keep nothing in the application's state, so they outlast
// a client that is stopped and started again in the same process.
#pragma once

#include "sandbox/chat_report_server.h"
#include "sandbox/features/debug/remote_console.h"
#include "sandbox/game_server.h"
#include "sandbox/patch_host.h"
#include "sandbox/platform/account_platform.h"

namespace r47::sandbox {

struct ServersOptions {
    // With 0 the system picks one.
    int gamePort = 0;
    int platformPort = 0;
    // "host:port" of a game server to list in place of the sandbox's own.
    std::string listedGameServer;
    // The folder of the patch host. Without one, clients are not set to look for updates.
    std::filesystem::path patches;
    // The game server and the account platform are reached only from this process: the one moves
    // frames only when it is polled, the other answers on the main thread. The patch host still
    // listens, since updates are tested over real downloads.
    bool inProcess = false;
    // Also a stand-in of the developers' remote console, which lets the client's console in.
    bool remoteConsole = false;
    // The timetables that lead to scenes begin where their scenes open
    // (`GameServer::scenesAtOnce`).
    bool scenesAtOnce = false;
};

class Servers : public Object {
public:
    explicit Servers(const ServersOptions& options = {});

    // The settings, by path, with which a client reaches these servers.
    Dict<std::string, std::string> ClientSettings() const;

    // It must be polled, and lets in only those whom the platform has given a token.
    const Ref<GameServer> game;
    const Ref<AccountPlatform> platform;
    const Ref<PatchHost> patchHost;
    // Only beside servers on sockets: the chat works without it, and its thread would make a run
    // in the process unrepeatable.
    const Ref<ChatReportServer> chatReport;
    // Only when asked for, and only in a developer's build, whose client has the login constant.
    const std::shared_ptr<StandInRemoteConsole> remoteConsole;
};

}  // namespace r47::sandbox
