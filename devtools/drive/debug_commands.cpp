// The journey commands of the developers' console.
#include "devtools/drive/journey.h"
#include "devtools/drive/live_client.h"
#include "engine/scene/application.h"
#include "sandbox/features/debug/remote_console.h"

namespace r47 {
namespace {

std::unique_ptr<sandbox::StandInRemoteConsole>& RemoteConsole() {
    static std::unique_ptr<sandbox::StandInRemoteConsole> console;
    return console;
}

}  // namespace

// `console right` or `console wrong`: starts the client as `start` does, with a stand-in remote
// console that answers its login rightly or wrongly. Further words are settings, as for `start`.
R47_JOURNEY_COMMAND(console) {
    const std::string answer = line.Word(0);
    if (answer != "right" && answer != "wrong") {
        throw Error("console answers right or wrong, not " + answer);
    }
    RemoteConsole().reset();
    RemoteConsole() = std::make_unique<sandbox::StandInRemoteConsole>(answer == "right");
    LiveClient::Options options{.data = line.options.data, .gameServer = line.options.gameServer};
    AddOverride(options.settings, "RemoteConsole=" + RemoteConsole()->Address());
    for (int i = 1; i < line.arguments.Count(); ++i) {
        AddOverride(options.settings, line.Text(i));
    }
    Screen::SetSize(line.options.size);
    LiveClient::SetUp(options);
    LiveClient::Launch();
}

}  // namespace r47
