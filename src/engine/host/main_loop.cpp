/*
 * Runs the program's frames until the application quits. Each pass pumps the window's events,
 * steps the frame loop with the time since the last pass, then sleeps until the next frame is due.
 * Drawing is hooked in as the Render phase of that same step.
 */
#include "engine/host/main_loop.h"

#include <chrono>
#include <thread>

#include "engine/host/host_window.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

using Seconds = std::chrono::duration<double>;

// A minimised client still answers its servers, but needs no more frames than this.
constexpr int PausedFrameRate = 10;

void DrawFrame() {
    if (HostWindow::IsOpen() && !Application::IsPaused()) {
        Rendering::Present();
    }
}

}  // namespace

double FrameLimiter::SecondsToWait(double now, int rate) {
    // A rate of 0 or less gives a period of 0, so the clamp pins due_ to now and the wait is 0.
    const double period = rate > 0 ? 1.0 / rate : 0;
    // After a stall, at most one frame is made up for.
    due_ = Clamp(due_ + period, now - period, now + period);
    // At rate 10 with due_ at 1.0, a call at 1.03 moves due_ to 1.1 and waits 0.07 s, so the late
    // frame does not shift the grid.
    return std::max(due_ - now, 0.0);
}

void MainLoop::Run() {
    const Ref<Object> running = New<Object>();
    FrameLoop::Add(FramePhase::Render, {running, [] { DrawFrame(); }});

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return Seconds(std::chrono::steady_clock::now() - start).count(); };
    FrameLimiter limiter;
    double lastFrame = 0;
    for (HostWindow::PumpEvents(); !Application::IsQuitting(); HostWindow::PumpEvents()) {
        const double now = elapsed();
        // The exchange stores this pass's time and gives back the last one, so the step covers the
        // sleep too.
        FrameLoop::Step(static_cast<float>(now - std::exchange(lastFrame, now)));
        const int rate = Application::IsPaused() ? PausedFrameRate : Time::TargetFrameRate();
        // The clock is read again, so the time that the step took comes off the wait.
        std::this_thread::sleep_for(Seconds(limiter.SecondsToWait(elapsed(), rate)));
    }
}

}  // namespace r47
