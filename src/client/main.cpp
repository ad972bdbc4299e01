// The client's program: reads the command line, opens the window and runs the frames.
#include <iostream>

#include "catalog/asset_container_collector.h"
#include "config/config_init_runtime.h"
#include "core/device_environment.h"
#include "engine/host/files.h"
#include "engine/host/host_window.h"
#include "engine/host/main_loop.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr int UsageError = 2;

constexpr std::string_view Usage = R"(Usage: r47 [OPTION]...
Starts the game.

  --content DIR  the packed content; by default content/ beside the program's folder
  --data DIR     where settings and downloads are kept; by default ~/.local/share/r47
  --size WxH     the size of the window; by default 1280x720
  --frames N     quits after N frames
  --help         shows this text
)";

struct Options {
    WindowOptions window;
    std::optional<int> frames;
};

Vector2Int ParseSize(std::string_view text) {
    const List<int> sides = Split(text, 'x').Select(ParseInt);
    if (sides.Count() != 2 || sides[0] < 1 || sides[1] < 1) {
        throw FormatError(Format("\"{0}\" is no size", text));
    }
    return {sides[0], sides[1]};
}

Options ReadOptions(List<std::string> arguments) {
    Options options;
    while (!arguments.IsEmpty()) {
        const std::string name = arguments.RemoveFirst();
        const auto value = [&] {
            return arguments.IsEmpty() ? throw Error(name + " needs a value")
                                       : arguments.RemoveFirst();
        };
        if (name == "--content") {
            Folders::SetContent(value());
        } else if (name == "--data") {
            Folders::SetData(value());
        } else if (name == "--size") {
            options.window.size = ParseSize(value());
        } else if (name == "--frames") {
            options.frames = ParseInt(value());
        } else {
            throw Error("unknown option " + name);
        }
    }
    return options;
}

void Play(const Options& options) {
    HostWindow::Open(options.window);
    DeviceEnvironment::CheckPerformance();
    AssetContainerCollector::Install();
    ConfigInitRuntime::Install();
    if (options.frames) {
        FrameLoop::Add(FramePhase::EndOfFrame, Unowned([last = *options.frames] {
                           if (Time::FrameCount() >= last) {
                               Application::Quit();
                           }
                       }));
    }
    MainLoop::Run();
}

int Main(const List<std::string>& arguments) {
    if (arguments.Contains("--help")) {
        std::cout << Usage;
        return EXIT_SUCCESS;
    }
    const ScopeExit endRun(ResetAppState);
    Options options;
    try {
        options = ReadOptions(arguments);
    } catch (const Error& error) {
        std::cerr << "r47: " << error.what() << "\n\n" << Usage;
        return UsageError;
    }
    return Guard("start-up", [&] { Play(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace r47

int main(int argc, char** argv) {
    r47::List<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.Add(argv[i]);
    }
    return r47::Main(arguments);
}
