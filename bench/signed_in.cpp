#include "bench/signed_in.h"

#include <cstdlib>
#include <fstream>

#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"

namespace r47::bench {

namespace fs = std::filesystem;

fs::path MakeFolder() {
    std::string pattern = fs::temp_directory_path() / "r47-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw Error("cannot make the folder " + pattern);
    }
    return pattern;
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

void KeepMappings(std::string_view suffix) {
    if (const char* file = std::getenv("R47_BENCH_SMAPS")) {
        std::ifstream mappings("/proc/self/smaps");
        std::ofstream(std::string(file) + std::string(suffix)) << mappings.rdbuf();
    }
}

void StepFrames(benchmark::State& state) {
    StepFrames(state, [] {});
}

void StepFrames(benchmark::State& state, FunctionRef<void()> beforeEach) {
    RenderStats stats;
    for (auto _ : state) {
        beforeEach();
        Pilot::Step();
        stats = Rendering::Measure();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["residentMB"] = ResidentMegabytes();
}

bool EnterCity(std::string_view what, FunctionRef<void()> then) {
    Log::SetHandler([](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            Log::WriteToConsole(level, text);
        }
    });
    return Guard(what, [&] {
        const fs::path folder = MakeFolder();
        setenv("XDG_DATA_HOME", (folder / "data-home").c_str(), 1);
        LiveClient::Start({.data = folder});
        Pilot::Type("LoginWindow/accountInput", "demo");
        Pilot::Type("LoginWindow/pwdInput", "demo");
        Pilot::Tap("LoginWindow/loginBtn");
        Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
        Pilot::Tap("ServerWindow/startBtn");
        Pilot::Expect("MainCityWindow/bagBtn");
        then();
    });
}

}  // namespace r47::bench
