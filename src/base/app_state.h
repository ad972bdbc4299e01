// State that belongs to one run of the client. It takes the place of mutable globals, so that a
// process can start and stop the client many times.
#pragma once

#include <atomic>

#include "base/ref.h"

namespace r47 {
namespace detail {

Object* CreateAppState(std::atomic<Object*>& slot, Ref<Object> (*create)(),
                       void (*shutDown)(Object*));

template <class T>
void ShutDownAppState(Object* state) {
    if constexpr (requires(T& typed) { typed.ShutDown(); }) {
        Unbox<T>(state)->ShutDown();
    }
}

template <class T>
inline std::atomic<Object*> appStateSlot = nullptr;

}  // namespace detail

// The run's one T, made on first use by any thread.
template <class T>
T& AppState() {
    Object* state = detail::appStateSlot<T>.load(std::memory_order_acquire);
    if (!state) {
        state = detail::CreateAppState(
            detail::appStateSlot<T>, []() -> Ref<Object> { return New<T>(); },
            &detail::ShutDownAppState<T>);
    }
    return *Unbox<T>(state);
}

template <class T>
bool HasAppState() {
    return detail::appStateSlot<T>.load(std::memory_order_acquire) != nullptr;
}

// Ends the run. Each state that has a `void ShutDown()` gets that call while all still exist; then
// the waiting coroutines and the states are freed. Both rounds take the newest first.
void ResetAppState();

}  // namespace r47
