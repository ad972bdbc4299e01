// The whole client, started as a player starts it, beside the sandbox and on a manual clock.
#pragma once

#include <filesystem>

#include "app/setting_overrides.h"
#include "sandbox/servers.h"

namespace r47::LiveClient {

struct Options {
    std::filesystem::path data;
    // HOST:PORT of a game server to list in place of the sandbox's own. Frames then take real time.
    std::string gameServer;
    // The sandbox's game server and account platform on loopback sockets, as a real client reaches
    // them, in place of the links in the process. Frames then take real time.
    bool sockets = false;
    // The folder of the patch host, if the client is to look for updates.
    std::filesystem::path patches;
    // They win over those that point the client at the sandbox.
    SettingOverrides settings;
};

// Starts the sandbox, and returns before any frame has run.
void SetUp(const Options& options);
// Its game server is also Stage::Server().
sandbox::Servers& Servers();

// Whether each frame takes real time from now on, as with an outside server, so that a window
// draws every one as a player's does; otherwise they come as fast as they are computed, and a
// window draws only those that reach its time.
void TakeRealTime(bool realTime);

// Starts the client; the task is that of Client::Start.
Task<bool> Launch();
// Both of the above, and then the frames until the login has begun.
void Start(const Options& options);

// Ends the client's run, and keeps the sandbox, the data folder and the options for another Launch.
void Stop();

}  // namespace r47::LiveClient
