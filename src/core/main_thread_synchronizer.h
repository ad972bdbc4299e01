// For code that may be on any thread and has work for the main one.
#pragma once

#include "engine/scene/main_thread.h"

namespace r47::MainThreadSynchronizer {

// Runs `action` at once on the main thread; from any other, at the start of the next frame.
inline void Dispatch(Action<> action) {
    if (MainThread::IsCurrent()) {
        action();
    } else {
        MainThread::Post(std::move(action));
    }
}

}  // namespace r47::MainThreadSynchronizer
