// How other threads hand their results to the thread that runs the frames.
#pragma once

#include "base/base.h"

namespace r47 {

namespace MainThread {

// The main thread is the one that started the process.
bool IsCurrent();

// From any thread: runs `action` at the start of the next frame, in the order of posting. Threads
// that post must have stopped by the end of their state's ShutDown.
void Post(Action<> action);

// For the frame loop. What is posted meanwhile waits for the next call.
void RunPosted();

// Blocks until no BackgroundWork is left, or for `seconds` of real time; tells which. A test calls
// it between frames, so that its manual clock does not outrun other threads.
bool WaitForBackgroundWork(double seconds);

}  // namespace MainThread

// Stands for work on another thread that will end, of itself and soon, in a Post. Keep it until
// after that Post.
class BackgroundWork : public Object {
public:
    BackgroundWork();
    ~BackgroundWork() override;

    // Ends it before the object goes.
    void Finish();

private:
    std::atomic<bool> finished_ = false;
};

}  // namespace r47
