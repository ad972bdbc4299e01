// The client's program: reads the command line, opens the window and runs the frames.
#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "client/client.h"
#include "engine/host/files.h"
#include "engine/host/host_window.h"
#include "engine/host/main_loop.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"

namespace r47 {
namespace {

constexpr int UsageError = 2;

constexpr std::string_view Usage = R"(Usage: r47 [OPTION]...
Starts the game.

  --content DIR    the packed content; by default content/ beside the program's folder
  --data DIR       where settings and downloads are kept; by default ~/.local/share/r47
  --size WxH       the size of the window; by default 1280x720
  --set KEY=VALUE  overrides a field of AppSettings.json or BuildConfig.json; may be repeated
  --frames N       quits N frames after start-up has ended
  --start-time FILE
                   writes to FILE the seconds of CPU that the process took up to the login
                   window's first frame, whatever the log keeps
  --help           shows this text
)";

struct Options {
    WindowOptions window;
    SettingOverrides settings;
    std::optional<int> frames;
    std::optional<std::string> startTime;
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
        } else if (name == "--set") {
            AddOverride(options.settings, value());
        } else if (name == "--frames") {
            options.frames = ParseInt(value());
        } else if (name == "--start-time") {
            options.startTime = value();
        } else {
            throw Error("unknown option " + name);
        }
    }
    return options;
}

// The whole log of a run, the developers' own lines with it, goes to r47.log in the data folder,
// the last run's alone; the terminal that started the game shows only its warnings and errors.
void KeepTheLogInTheDataFolder() {
    const std::filesystem::path path = Folders::Data() / "r47.log";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Never closed: a line is flushed as it is written, and destructors may log until the end.
    std::FILE* const file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Warning("The log cannot be kept in {0}; it goes to the terminal.", path.string());
        return;
    }
    Log::SetHandler([file](LogLevel level, std::string_view text) {
        const std::string line = Log::PlainLine(level, text);
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
        if (level != LogLevel::Info) {
            Log::WriteToConsole(level, text);
        }
    });
}

// The CPU time that the process has taken so far, on all its threads.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Tells whether start-up went through.
Task<bool> WatchStartUp(Task<bool> startUp, std::optional<int> frames,
                        std::optional<std::string> startTime) {
    bool started = false;
    try {
        started = co_await startUp;
    } catch (const std::exception&) {
        // Nothing on the screen could take the player any further.
        Log::Exception("start-up", std::current_exception());
        Application::Quit();
    }
    if (started) {
        // The frame that start-up ended in is the login window's first.
        co_await Wait::EndOfFrame();
        const double cpu = ProcessCpuSeconds();
        Log::WallTime("the login window shown after {0:F3} s of CPU", cpu);
        // For the benchmarks, beside a log that a player's build keeps silent.
        if (startTime) {
            if (std::FILE* const file = std::fopen(startTime->c_str(), "w")) {
                std::fprintf(file, "%.3f\n", cpu);
                std::fclose(file);
            }
        }
    }
    for (int i = 0; started && i < frames.value_or(0); ++i) {
        co_await Wait::NextFrame();
    }
    if (frames) {
        Application::Quit();
    }
    co_return started;
}

bool Play(const Options& options) {
    HostWindow::Open(options.window);
    const Task<bool> startUp =
        WatchStartUp(Client::Start(options.settings), options.frames, options.startTime);
    MainLoop::Run();
    // A player who closes the window during start-up has seen no failure.
    return !startUp.IsCompleted() || startUp.Result();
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
    KeepTheLogInTheDataFolder();
    bool played = false;
    Guard("start-up", [&] { played = Play(options); });
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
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
