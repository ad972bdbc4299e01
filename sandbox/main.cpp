// r47-sandbox: runs the stand-in servers until it is stopped.
#include <csignal>
#include <cstdio>

#include "sandbox/game_server.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void Serve(int port) {
    const auto gameServer = r47::sandbox::GameServer::Start(port);
    std::printf("game server: 127.0.0.1:%d\n", gameServer->Port());
    std::fflush(stdout);
    while (!stopping) {
        gameServer->Poll(0.1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool givesPort = argc == 3 && std::string_view(argv[1]) == "--game-port";
    if (argc > 1 && !givesPort) {
        std::fputs("Usage: r47-sandbox [--game-port PORT]\n", stderr);
        return 2;
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { stopping = 1; });
    }
    return r47::Guard("sandbox", [&] { Serve(givesPort ? r47::ParseInt(argv[2]) : 0); }) ? 0 : 1;
}
