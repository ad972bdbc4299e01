/*
 * Keeps an event's handlers in order; Append stores only live ones, so no entry is null, and those
 * whose owners die later stay until the next Append or RemoveLastRun.
 */
#include "base/event.h"

namespace r47 {
namespace {

bool IsLive(const Ref<detail::CallbackBody>& body) { return body && !body->IsOrphaned(); }

bool IsDead(const Ref<detail::CallbackBody>& body) { return !IsLive(body); }

}  // namespace

int EventBase::Count() const { return handlers_.Count(IsLive); }

void EventBase::RemoveAll(const Handle<Object>& owner) {
    if (owner.IsSet()) {
        handlers_.RemoveAll([&](const auto& body) { return body->owner == owner; });
    }
}

void EventBase::Clear() {
    handlers_.RemoveAll([](const auto& body) { return !body->permanent; });
}

void EventBase::Append(const Handlers& handlers) {
    handlers_.RemoveAll(IsDead);
    handlers_.AddRange(handlers.Where(IsLive));
}

void EventBase::RemoveLastRun(const Handlers& handlers) {
    handlers_.RemoveAll(IsDead);
    const Handlers run = handlers.Where(IsLive);
    // Tries the last possible start first: taking A B out of A B A B C leaves A B C. A run longer
    // than the list removes nothing.
    for (int start = handlers_.Count() - run.Count(); start >= 0 && !run.IsEmpty(); --start) {
        int index = start;
        if (run.All([&](const auto& body) { return handlers_[index++]->IsSameAs(*body); })) {
            handlers_.RemoveRange(start, run.Count());
            return;
        }
    }
}

}  // namespace r47
