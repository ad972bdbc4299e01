// What a player waits for: the program's start up to the login window, a frame of the city with
// its main window, and a window opened; and the memory that the city takes. The city is the
// sample account's, signed in to the sandbox, which runs in the same process and on the same clock.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/signed_in.h"
#include "devtools/drive/pilot.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/rendering.h"
#include "game/items/windows/back_pack_window.h"
#include "ui/framework/ui_manager.h"

extern char** environ;

namespace r47 {
namespace {

namespace fs = std::filesystem;
using bench::KeepMappings;
using bench::MakeFolder;

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// The CPU time that the program wrote for the login window's first frame, or a negative one.
double CpuToLogin(const fs::path& file) {
    std::ifstream in(file);
    double seconds = -1;
    return in >> seconds ? seconds : -1;
}

// The program beside this one, from its exec to the end of its start-up, where the login window
// shows, and its quitting at once. Wall time; the counter `cpu` is its CPU time on all its threads
// up to the login window's first frame, and `cpuToExit` to its exit, closing the window and the
// driver included.
void StartToLogin(benchmark::State& state) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "r47";
    const fs::path data = MakeFolder();
    const std::string dataText = data.string();
    const std::string timeText = (data / "start-time").string();
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()),
                                    const_cast<char*>("--data"),
                                    const_cast<char*>(dataText.c_str()),
                                    const_cast<char*>("--frames"),
                                    const_cast<char*>("0"),
                                    const_cast<char*>("--start-time"),
                                    const_cast<char*>(timeText.c_str()),
                                    nullptr};
    // Without a display the program draws off screen, as in a container.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    const std::string log = (data / "start.log").string();
    posix_spawn_file_actions_t output{};
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    double cpu = 0;
    double cpuToExit = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), &output, nullptr, arguments.data(), environ) !=
            0) {
            state.SkipWithError("cannot start r47");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("r47 did not start cleanly");
            break;
        }
        const double toLogin = CpuToLogin(data / "start-time");
        fs::remove(data / "start-time");
        if (toLogin < 0) {
            state.SkipWithError("r47 did not tell when its login window showed");
            break;
        }
        cpu += toLogin;
        cpuToExit += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }
    posix_spawn_file_actions_destroy(&output);
    state.counters["cpu"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["cpuToExit"] = benchmark::Counter(cpuToExit, benchmark::Counter::kAvgIterations);
    fs::remove_all(data);
}

// The bundle files that the process holds open.
int OpenBundles() {
    int count = 0;
    std::error_code ignored;
    for (const fs::directory_entry& held : fs::directory_iterator("/proc/self/fd", ignored)) {
        if (fs::read_symlink(held.path(), ignored).extension() == ".bundle") {
            ++count;
        }
    }
    return count;
}

// A frame of the city with its main window: the frame's work, and the list of what it draws,
// without the graphics driver. Also the resident memory once the city has been drawn.
void CityFrame(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    bench::StepFrames(state);
    state.counters["openBundles"] = OpenBundles();
    KeepMappings();
}

// The bag opened over the city, and the frame that shows it; with `fresh`, from its template
// rather than from the windows kept after closing.
void OpenBag(benchmark::State& state, bool fresh) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    UIManager& windows = UIManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        windows.FinishWindow<BackPackWindow>();
        Pilot::Step();
        if (fresh) {
            windows.ClearAllCachedWindow();
        }
        Pilot::Step();
        state.ResumeTiming();
        windows.OpenWindow<BackPackWindow>();
        Pilot::Step();
        Rendering::Measure();
    }
    windows.FinishWindow<BackPackWindow>();
    Pilot::Step();
}

// The city drawn once with Mesa, its pictures already on the card or, with `again`, after the
// card's copies of all of them were let go, so that each is read again from its file: the
// difference is what reading them again costs. `pictureMB` is what they take on the card, and
// `parts` how many parts the software rasterizer is given of each frame, each of which stores and
// loads its target again.
void DrawCity(benchmark::State& state, bool again) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    int parts = 0;
    for (auto _ : state) {
        if (again) {
            state.PauseTiming();
            const List<Handle<Camera>> cameras = Camera::All();
            for (const Handle<Camera>& camera : cameras) {
                camera->SetEnabled(false);
            }
            Rendering::ReleaseUndrawnAfterNextFrame();
            Rendering::Capture();
            for (const Handle<Camera>& camera : cameras) {
                camera->SetEnabled(true);
            }
            state.ResumeTiming();
        }
        const int before = GlDevice::Get().PartsSent();
        Rendering::Capture();
        parts += GlDevice::Get().PartsSent() - before;
    }
    state.counters["parts"] = benchmark::Counter(parts, benchmark::Counter::kAvgIterations);
    state.counters["pictureMB"] =
        static_cast<double>(GlDevice::Get().Store().PictureBytes()) / (1 << 20);
}

BENCHMARK(StartToLogin)
    ->Name("Client/StartToLogin")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CityFrame)->Name("City/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawCity, , false)->Name("City/Draw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawCity, , true)->Name("City/DrawReadingAgain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenBag, , false)->Name("Window/OpenCached")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenBag, , true)->Name("Window/OpenNew")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
