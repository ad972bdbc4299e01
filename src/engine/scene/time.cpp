#include "engine/scene/time.h"

#include <atomic>
#include <chrono>

#include "base/base.h"

namespace r47 {
namespace {

constexpr float MaxDeltaTime = 1.0F / 3;

struct Clocks {
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;
    int frames = 0;
    float scale = 1;
    int targetFrameRate = 60;

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // These three are atomic because the two real-time readers may run on any thread; the plain
    // fields above have no such protection.
    std::atomic<bool> manual = false;
    std::atomic<double> manualSeconds = 0;
    std::atomic<std::int64_t> manualEpoch = 0;
};

Clocks& TheClocks() { return AppState<Clocks>(); }

}  // namespace

float Time::DeltaTime() { return TheClocks().delta; }

float Time::UnscaledDeltaTime() { return TheClocks().unscaledDelta; }

double Time::Now() { return TheClocks().now; }

double Time::UnscaledNow() { return TheClocks().unscaledNow; }

int Time::FrameCount() { return TheClocks().frames; }

float Time::TimeScale() { return TheClocks().scale; }

void Time::SetTimeScale(float scale) {
    // A negative scale or NaN fails the comparison and becomes 0, so game time cannot run
    // backwards.
    TheClocks().scale = scale > 0 ? std::min(scale, 100.0F) : 0;
}

int Time::TargetFrameRate() { return TheClocks().targetFrameRate; }

void Time::SetTargetFrameRate(int rate) { TheClocks().targetFrameRate = rate; }

double Time::RealtimeSinceStartup() {
    const Clocks& clocks = TheClocks();
    if (clocks.manual) {
        return clocks.manualSeconds;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clocks.start).count();
}

std::int64_t Time::UnixMilliseconds() {
    const Clocks& clocks = TheClocks();
    if (clocks.manual) {
        return clocks.manualEpoch + std::llround(clocks.manualSeconds * 1000);
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

void Time::UseManualClock(std::int64_t unixMilliseconds) {
    Clocks& clocks = TheClocks();
    // Takes off what has already been summed, so that the calendar starts at exactly the given
    // value: with 5 s summed and 10000 given, the epoch is 5000 and the first reading is 10000. It
    // is stored before the flag, so a thread that sees the flag also sees the epoch.
    clocks.manualEpoch = unixMilliseconds - std::llround(clocks.manualSeconds * 1000);
    clocks.manual = true;
}

bool Time::IsManual() { return TheClocks().manual; }

void Time::SkipRealTime(double seconds) { TheClocks().manualSeconds += seconds; }

void Time::BeginFrame(float seconds) {
    Clocks& clocks = TheClocks();
    clocks.unscaledDelta = seconds;
    // The cap comes before the scale: a frame of 0.5 s at scale 2 gives a delta of about 0.667,
    // while the unscaled delta stays 0.5.
    clocks.delta = std::min(seconds, MaxDeltaTime) * clocks.scale;
    clocks.unscaledNow += clocks.unscaledDelta;
    clocks.now += clocks.delta;
    // Summed even while the real clock is in use, so a later switch continues from the frames so
    // far.
    clocks.manualSeconds += seconds;
    ++clocks.frames;
}

}  // namespace r47
