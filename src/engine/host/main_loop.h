// The loop that runs frames in real time, at the target frame rate.
#pragma once

namespace r47 {

// Plans frames on a fixed grid, so that oversleeping once does not lower the rate.
class FrameLimiter {
public:
    // Called as each frame ends: the seconds until the next is due. A rate below 1 is no limit.
    double SecondsToWait(double now, int rate);

private:
    double due_ = 0;
};

namespace MainLoop {

// Until Application::Quit. Frames are drawn if a window is open and the application not paused.
void Run();

}  // namespace MainLoop
}  // namespace r47
