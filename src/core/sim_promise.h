// The simplest promise: one callback, and no memory of having been solved.
#pragma once

#include "base/callback.h"

namespace r47 {

template <class T>
class SimPromise {
public:
    // Replaces an earlier callback.
    void Then(Action<T> onSolve) { onSolveAction_ = std::move(onSolve); }
    void ReSolve(const T& value) const { onSolveAction_(value); }

private:
    Action<T> onSolveAction_;
};

}  // namespace r47
