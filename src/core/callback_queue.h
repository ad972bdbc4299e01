// Callbacks in line: each trigger calls the oldest.
#pragma once

#include "base/base.h"

namespace r47 {

class CallbackQueue {
public:
    void Enqueue(Action<> callback) { queue_.Add(std::move(callback)); }

    void Trigger() {
        if (!queue_.IsEmpty()) {
            queue_.RemoveFirst()();
        }
    }

private:
    List<Action<>> queue_;
};

}  // namespace r47
