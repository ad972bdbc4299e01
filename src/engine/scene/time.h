// The clocks. Game time follows the time scale; real time and the calendar do not.
#pragma once

#include <cstdint>

namespace r47::Time {

// Seconds since the last frame. Game time takes at most a third of a second at a step.
float DeltaTime();
float UnscaledDeltaTime();

// Seconds from the start to the beginning of this frame.
double Now();
double UnscaledNow();

int FrameCount();

// At 0 game time stands still while frames and input go on.
float TimeScale();
void SetTimeScale(float scale);

// Frames a second that the main loop holds; 0 or less for no limit.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

// These two are read at the moment of the call, from any thread.
double RealtimeSinceStartup();
std::int64_t UnixMilliseconds();

// From here on real time and the calendar advance only with the frames, as tests need.
void UseManualClock(std::int64_t unixMilliseconds);
bool IsManual();
// Lets time pass on the manual clock without a frame, as it does while the application is paused.
void SkipRealTime(double seconds);

// For the frame loop.
void BeginFrame(float seconds);

}  // namespace r47::Time
