/*
 * Brings the client to the city or the world map for a benchmark, and measures frames, memory and
 * CPU time there. GoTo comes first: it signs in if the current run has not, and otherwise moves
 * from the scene the client is in. That a run is signed in is kept in the app state, so a reset
 * makes the next GoTo start over. StepFrames and StepFramesTimed then drive frames from wherever
 * the client stands.
 */
#include "bench/signed_in.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/scene_director.h"
#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "game/battle/view/gameplay_controller.h"

namespace r47::bench {

namespace fs = std::filesystem;

// mkdtemp writes the unique name over the X's in `pattern` itself, so the same string is returned.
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
            // The number after the six characters of the label is in kB, so 204800 gives 200;
            // strtod skips the blanks before it and stops at the unit.
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

// Leaves out time the thread sleeps or waits for a processor, and also work done on other threads.
// Only differences between two readings mean anything.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the middle two:
// 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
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

namespace {

void CountFrames(benchmark::State& state, const RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["residentMB"] = ResidentMegabytes();
#ifdef M_TRIM_THRESHOLD
    // What the heap's arenas hold in use, and free between what stays.
    const struct mallinfo2 heap = mallinfo2();
    // `hblkhd` adds the large blocks that malloc maps outside its arenas, which `uordblks` leaves
    // out.
    state.counters["heapUsedMB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    state.counters["heapFreeMB"] = static_cast<double>(heap.fordblks) / (1 << 20);
#endif
}

}  // namespace

void StepFrames(benchmark::State& state, FunctionRef<void()> beforeEach) {
    RenderStats stats;
    for (auto _ : state) {
        beforeEach();
        Pilot::Step();
        // Overwritten in each frame, so the draw calls reported are those of the last one.
        stats = Rendering::Measure();
    }
    CountFrames(state, stats);
}

void StepFramesTimed(benchmark::State& state, FunctionRef<void()> beforeEach) {
    using Clock = std::chrono::steady_clock;
    RenderStats stats;
    std::vector<double> milliseconds;
    // Reserved ahead, so that the vector does not grow between timed frames.
    milliseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        beforeEach();
        Pilot::Step();
        stats = Rendering::Measure();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    CountFrames(state, stats);
    // The loop may not have run, as after SkipWithError, and then there is no element to read.
    if (!milliseconds.empty()) {
        const auto middle =
            milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
        std::nth_element(milliseconds.begin(), middle, milliseconds.end());
        state.counters["frameMedianMs"] = *middle;
        state.counters["frameSlowestMs"] =
            *std::max_element(milliseconds.begin(), milliseconds.end());
    }
}

namespace {

// Lives as long as the client's run that signed in.
struct SignedIn {
    bool ok = false;
};

bool IsSignedIn() { return HasAppState<SignedIn>() && AppState<SignedIn>().ok; }

bool InCity() { return SceneDirector::Instance().IsInCityScene(); }

// Drawn once, so that the graphics driver and the textures take their memory as a player's do.
void Settle() {
    Pilot::Wait(3);
    Rendering::Capture();
}

void SignIn() {
    // Whatever ran before: another run of the client, or a scene or tables of a benchmark's own.
    ResetAppState();
    Log::SetHandler([](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            Log::WriteToConsole(level, text);
        }
    });
    const fs::path folder = MakeFolder();
    // Set before the client starts, and over any value already there, so that each sign-in has a
    // fresh data folder.
    setenv("XDG_DATA_HOME", (folder / "data-home").c_str(), 1);
    LiveClient::Start({.data = folder});
    Pilot::Type("LoginWindow/accountInput", "demo");
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("MainCityWindow/bagBtn");
    // Set only once the city's button has been found; a sign-in that breaks off earlier does not
    // count as one.
    AppState<SignedIn>().ok = true;
    Settle();
}

void GoToCity() {
    if (!IsSignedIn()) {
        return SignIn();
    }
    if (InCity()) {
        // A benchmark before may have entered it without drawing it, where a player's screen has.
        return Settle();
    }
    if (SceneDirector::Instance().IsInGameplayScene()) {
        Pilot::Await(battle::GameplayController::Leave(battle::BattleMode::Record, {}));
    } else if (SceneDirector::Instance().IsInWorldMapScene()) {
        // Far from the lord's city the button takes the view home first.
        Pilot::Tap("WorldMapUIWindow/backCity");
        // Gives the first tap ten frames to take effect. The second is made only if the city is
        // still not entered.
        Pilot::Step(10);
        if (!InCity()) {
            Pilot::Tap("WorldMapUIWindow/backCity");
        }
    }
    Pilot::WaitUntil([] { return InCity(); }, "the city");
    Pilot::Expect("MainCityWindow/bagBtn");
    Settle();
}

void GoToWorldMap() {
    // Passing through the city gives one way in from any scene, signing in first if needed.
    GoToCity();
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Wait(2);
    Rendering::Capture();
}

}  // namespace

bool GoTo(Place place, benchmark::State& state) {
    const bool there = Guard("taking the client where the benchmark measures", [&] {
        if (place == Place::WorldMap) {
            // A client already on the map stays as it is, while the city is settled again on every
            // call.
            if (!IsSignedIn() || !SceneDirector::Instance().IsInWorldMapScene()) {
                GoToWorldMap();
            }
        } else {
            GoToCity();
        }
    });
    // Guard reports the failure as false, and a half-finished sign-in or move is dropped with the
    // state. The caller has to return without measuring.
    if (!there) {
        // The next benchmark begins with a run of its own.
        ResetAppState();
        state.SkipWithError("the client could not be taken where the benchmark measures");
    }
    return there;
}

// Also forgets the sign-in, so a later GoTo starts the client anew.
void Alone() { ResetAppState(); }

}  // namespace r47::bench
