// r47-sandbox: runs the stand-in servers until it is stopped.
#include <csignal>
#include <iostream>

#include "config/tabtoy_loader.h"
#include "engine/assets/bundle_file.h"
#include "engine/host/files.h"
#include "game/debug/build_settings.h"
#include "sandbox/features/common/wording.h"
#include "sandbox/servers.h"

namespace r47::sandbox {
namespace {

constexpr int UsageError = 2;

// Printed as it stands for --help and again after a wrong command line. ReadOptions doesn't read
// this text, so a new option needs both a branch there and a line here.
constexpr std::string_view Usage = R"(Usage: r47-sandbox [OPTION]...
Runs stand-ins for the game's servers on 127.0.0.1, and prints the client's arguments for them.

  --game-port PORT         by default the system picks the ports
  --platform-port PORT
  --game-server HOST:PORT  lists this game server in place of its own
  --patches DIR            serves updates from this folder; see docs/updates.md
  --any-token              its game server also lets in the users of another account platform
  --remote-console         also answers the client's login to the developers' console, which
                           then comes on; only a developer's build has the console
  --scenes-at-once         each timetable that leads to a scene begins where the scene opens:
                           the invasion in its counter-attack, which comes 40 minutes after the
                           first sign-in otherwise
  --content DIR            the client's packed content, whose tables and texts the server reads
  --arguments FILE         once the servers listen, writes the arguments there, one a line
  --help                   shows this text
)";

// The signal handler does nothing but set this. A handler may portably write only a few types, and
// this is one; volatile makes the loop in Serve read it afresh each round.
volatile std::sig_atomic_t stopping = 0;

// An empty `argumentsFile` or `content` means that the option was not given, and Serve then skips
// that step.
struct Options {
    ServersOptions servers;
    bool anyToken = false;
    std::string argumentsFile;
    std::filesystem::path content;
};

// Takes its own copy of the list, since it eats the arguments from the front. An option given
// twice keeps its last value. Whatever is wrong is thrown as an Error, which Main prints above the
// usage.
Options ReadOptions(List<std::string> arguments) {
    Options options;
    while (!arguments.IsEmpty()) {
        const std::string name = arguments.RemoveFirst();
        // Called only in the branches that need a value, so a plain flag leaves the next argument
        // alone. It takes whatever comes next, even an option: "--patches --any-token" makes
        // "--any-token" the folder.
        const auto value = [&] {
            return arguments.IsEmpty() ? throw Error(name + " needs a value")
                                       : arguments.RemoveFirst();
        };
        if (name == "--game-port") {
            options.servers.gamePort = ParseInt(value());
        } else if (name == "--platform-port") {
            options.servers.platformPort = ParseInt(value());
        } else if (name == "--game-server") {
            options.servers.listedGameServer = value();
        } else if (name == "--patches") {
            options.servers.patches = value();
        } else if (name == "--any-token") {
            options.anyToken = true;
        } else if (name == "--remote-console") {
            if (DebugBuildSettings::RemoteConsoleLogin.empty()) {
                throw Error(
                    "a players' build has no developers' console: build the dev preset for one");
            }
            options.servers.remoteConsole = true;
        } else if (name == "--scenes-at-once") {
            options.servers.scenesAtOnce = true;
        } else if (name == "--content") {
            options.content = value();
        } else if (name == "--arguments") {
            options.argumentsFile = value();
        } else {
            throw Error("unknown option " + name);
        }
    }
    return options;
}

// Needs servers that already run, because their ports and addresses may have been picked by the
// system only as they started.
void Announce(const Servers& servers, const std::string& argumentsFile) {
    List<std::string> arguments;
    for (const auto& [path, value] : servers.ClientSettings()) {
        // Each setting makes two arguments, so it takes two lines in the arguments file.
        arguments.AddRange({"--set", path + "=" + value});
    }
    std::cout << "game server: 127.0.0.1:" << servers.game->Port() << "\n"
              << "account platform: " << servers.platform->Url() << "\n";
    if (servers.remoteConsole) {
        std::cout << "remote console: " << servers.remoteConsole->Address() << "\n";
    }
    // std::endl also flushes, so a program that reads this through a pipe gets it while the
    // servers go on running.
    std::cout << "client arguments: " << Join(" ", arguments) << std::endl;
    if (!argumentsFile.empty()) {
        Files::Write(argumentsFile, Join("\n", arguments) + "\n");
    }
}

// The game server's answers read the same tables as the client; tables that the content lacks are
// empty.
void LoadTables(const std::filesystem::path& content) {
    const auto bundle =
        std::make_shared<BundleFile>(content / "AssetBundles" / "configbytes.bundle");
    // The lambda holds its own share of the bundle, which therefore stays open for later calls,
    // after this function has returned.
    TabtoyLoader::SetBytesProvider(Unowned([bundle] {
        TableBytes files;
        for (const TableInfo& table : ConfigFacade::Tables()) {
            const std::string entry = Format("Assets/tables/{0}.bytes", table.name);
            files.Add(table.name, bundle->Has(entry) ? bundle->Read(entry) : "");
        }
        return files;
    }));
    TabtoyLoader::Load();
}

// Tables and texts are loaded before the servers exist, so no request can be answered without
// them. Returns after a stop signal; an error leaves through the Guard in Main.
void Serve(const Options& options) {
    if (!options.content.empty()) {
        LoadTables(options.content);
        ReadTextsFrom(options.content);
    }
    const auto servers = New<Servers>(options.servers);
    if (options.anyToken) {
        servers->game->checkToken = nullptr;
    }
    Announce(*servers, options.argumentsFile);
    // Counts the entries already printed. Received is taken to give the whole list each time,
    // oldest first: with 3 told and 5 received, entries 3 and 4 are printed.
    int told = 0;
    while (!stopping) {
        // The flag is read only between rounds, so a stop takes effect once Poll has returned.
        servers->game->Poll(0.1);
        // What the client sends the remote console: its logins, and what it mirrors of its log.
        if (servers->remoteConsole) {
            const List<std::string> received = servers->remoteConsole->Received();
            for (; told < received.Count(); ++told) {
                std::cout << "remote console got: " << received[told] << std::endl;
            }
        }
    }
}

// Looks for --help before reading the options, so it wins even beside a wrong one. The exit status
// is 2 for a wrong command line, EXIT_FAILURE if serving failed and EXIT_SUCCESS after a stop.
int Main(const List<std::string>& arguments) {
    if (arguments.Contains("--help")) {
        std::cout << Usage;
        return EXIT_SUCCESS;
    }
    Options options;
    try {
        options = ReadOptions(arguments);
    } catch (const Error& error) {
        std::cerr << "r47-sandbox: " << error.what() << "\n\n" << Usage;
        return UsageError;
    }
    // Set before the servers start, so a signal during the start is kept and the loop ends before
    // its first round. The lambda captures nothing, which lets it turn into the plain function
    // pointer that std::signal wants.
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { stopping = 1; });
    }
    return Guard("sandbox", [&] { Serve(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace r47::sandbox

int main(int argc, char** argv) {
    r47::List<std::string> arguments;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        arguments.Add(argv[i]);
    }
    return r47::sandbox::Main(arguments);
}
