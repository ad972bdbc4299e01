/*
 * Keeps scheduled actions in one list sorted by due time: At inserts in place, After converts a
 * delay and goes through At, and RunDue takes from the front. A cancelled entry stays in the list
 * without its action until its time comes, so NextDue and PendingCount look only at entries that
 * still have one.
 */
#include "sandbox/server_clock.h"

#include "engine/scene/time.h"

namespace r47::sandbox {
namespace {

bool IsPending(const Ref<Scheduled>& scheduled) { return scheduled->IsPending(); }

}  // namespace

ServerClock::~ServerClock() {
    for (const Ref<Scheduled>& scheduled : pending_) {
        scheduled->Cancel();
    }
}

std::int64_t ServerClock::NowMilliseconds() const {
    return running_.value_or(Time::UnixMilliseconds());
}

Ref<Scheduled> ServerClock::At(std::int64_t dueMilliseconds, Action<> action) {
    const auto scheduled = New<Scheduled>(dueMilliseconds, std::move(action));
    // After every other one of its time, so that one time keeps the order of making.
    const int index = pending_.FindIndex(
        [&](const Ref<Scheduled>& other) { return other->due > dueMilliseconds; });
    // With entries due at 100, 200 and 200, a new one for 100 goes to index 1, and one for 200
    // finds nothing later and goes to the end.
    pending_.Insert(index < 0 ? pending_.Count() : index, scheduled);
    return scheduled;
}

Ref<Scheduled> ServerClock::After(double seconds, Action<> action) {
    return At(NowMilliseconds() + std::llround(seconds * 1000), std::move(action));
}

void ServerClock::RunDue() {
    if (held_) {
        return;
    }
    // Read once, so a chain of ticks that reschedules itself stops at this moment instead of
    // chasing the calendar.
    const std::int64_t now = Time::UnixMilliseconds();
    while (!pending_.IsEmpty() && pending_[0]->due <= now) {
        const Ref<Scheduled> next = pending_.RemoveFirst();
        // Emptied before it runs, so the entry no longer counts as pending inside its own action,
        // and a Cancel from there cannot destroy the function being run.
        const Action<> action = std::exchange(next->action_, nullptr);
        if (!action) {
            continue;
        }
        running_ = next->due;
        Guard("sandbox clock", action);
        running_ = std::nullopt;
    }
}

std::optional<std::int64_t> ServerClock::NextDue() const {
    const Ref<Scheduled> next = pending_.Find(IsPending);
    return next ? std::optional(next->due) : std::nullopt;
}

int ServerClock::PendingCount() const { return pending_.Count(IsPending); }

}  // namespace r47::sandbox
