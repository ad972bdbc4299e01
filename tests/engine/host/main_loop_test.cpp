/*
 * Checks the pacing of frames with a simulated clock, and then the main loop itself with an
 * off-screen window. In the second test a callback at the end of each frame pushes one scripted
 * SDL event, the loop handles it in the next frame, and listeners note what they hear in a single
 * list, so the order of everything is compared at once.
 */
#include "engine/host/main_loop.h"

#include <SDL.h>

#include "engine/host/host_window.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(FrameLimiter, HoldsTheRateDespiteOversleepingAndDoesNotRaceAfterAStall) {
    FrameLimiter limiter;
    double now = 0;
    // Each frame works for 4 ms and sleeps 1 ms too long. If that lateness added up, 300 frames at
    // 30 a second would take 10.3 seconds instead of 10.
    const auto secondsFor = [&](int frames, int rate) {
        const double start = now;
        for (int frame = 0; frame < frames; ++frame) {
            now += 0.004;
            now += limiter.SecondsToWait(now, rate) + 0.001;
        }
        return now - start;
    };
    EXPECT_NEAR(secondsFor(300, 30), 10, 0.01);
    // After a stall of five seconds, a limiter that tried to catch up would not wait at all, and
    // the 60 frames would take 60 * 5 ms = 0.3 seconds.
    now += 5;
    EXPECT_NEAR(secondsFor(60, 60), 1, 0.04);
    // A rate of 0 means no limit, which leaves 100 * 5 ms.
    EXPECT_NEAR(secondsFor(100, 0), 0.5, 0.001);
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id)}};
}

TEST(MainLoop, PassesEventsOnAndDrawsUnlessPausedUntilTheWindowCloses) {
    HostWindow::Open({.offScreen = true});
    // Takes the events that opening the window caused before any listener is added.
    HostWindow::PumpEvents();
    Screen::SetSize({32, 32});
    Time::SetTargetFrameRate(0);
    List<std::string> heard;
    const Handle<Camera> camera = Node::Create("camera")->AddComponent<Camera>();
    camera->afterRender.Add(camera, [&] { heard.Add("drawn"); });
    Application::OnFocus().Add(camera, [&](bool on) { heard.Add(on ? "focus" : "blur"); });
    Application::OnPause().Add(camera, [&](bool on) { heard.Add(on ? "pause" : "resume"); });
    Application::OnQuit().Add(camera, [&] { heard.Add("quit"); });

    List<SDL_Event> script = {
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
        WindowEvent(SDL_WINDOWEVENT_RESTORED),
        {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}},
        {.type = SDL_QUIT},
    };
    const auto playNext = [&] {
        if (Input::BackPressed()) {
            heard.Add("back");
        }
        // The script has one event for each of the five frames, and the last one ends the loop, so
        // the list is never empty here.
        SDL_Event next = script.RemoveFirst();
        SDL_PushEvent(&next);
    };
    FrameLoop::Add(FramePhase::EndOfFrame, {camera, playNext});
    MainLoop::Run();

    // The minimized frame runs its end-of-frame callback, which pushes the restoring event, but
    // draws nothing: hence no "drawn" between "pause" and "resume".
    EXPECT_EQ(Join(" ", heard), "drawn blur drawn pause resume drawn drawn back quit");
}

}  // namespace
}  // namespace r47
