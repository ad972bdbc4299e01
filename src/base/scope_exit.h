// Runs a clean-up when its scope ends: by return, by error, or with an abandoned coroutine.
#pragma once

#include <utility>

#include "base/log.h"

namespace r47 {

template <class F>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(F cleanUp) : cleanUp_(std::move(cleanUp)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    ~ScopeExit() {
        try {
            cleanUp_();
        } catch (const DestroyedError&) {
            // What was to be tidied is gone already.
            return;
        } catch (...) {
            Log::Exception("clean-up", std::current_exception());
        }
    }

private:
    F cleanUp_;
};

}  // namespace r47
