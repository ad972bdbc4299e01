// The stand-in server's clock: what it does later, such as a march that arrives, the ticks of a
// battle, the end of a stage or of a timer. It runs on the process's calendar, which in tests and
// journeys is the manual clock, so that what is due comes with the frames that reach its time.
#pragma once

#include "base/base.h"

namespace r47::sandbox {

// Something that the server will do at a time of its clock.
class Scheduled : public Object {
public:
    Scheduled(std::int64_t due, Action<> action) : due(due), action_(std::move(action)) {}

    // Unix milliseconds.
    const std::int64_t due;

    // It does nothing once it has run or been cancelled.
    void Cancel() { action_ = nullptr; }
    bool IsPending() const { return static_cast<bool>(action_); }

private:
    friend class ServerClock;
    Action<> action_;
};

class ServerClock {
public:
    ServerClock() = default;
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;
    // Calls off what is still pending, whose actions may hold the accounts that hold them.
    ~ServerClock();

    // Within an action, the time at which it was due; else the calendar. Times that features send
    // and schedule are best counted from here, so that a chain of ticks keeps its beat whatever
    // the frames.
    std::int64_t NowMilliseconds() const;

    Ref<Scheduled> At(std::int64_t dueMilliseconds, Action<> action);
    Ref<Scheduled> After(double seconds, Action<> action);

    // Runs all that is due by the calendar, by their times, and in the order they were made for one
    // time. What they schedule for then or before runs in the same call. An action that throws is
    // logged, and the others still run.
    void RunDue();

    // While it is held, RunDue runs nothing; what has fallen due meanwhile runs at the first call
    // after, by its own times.
    void Hold(bool held) { held_ = held; }

    // In milliseconds; none when nothing is pending.
    std::optional<std::int64_t> NextDue() const;

    int PendingCount() const;

private:
    List<Ref<Scheduled>> pending_;
    std::optional<std::int64_t> running_;
    bool held_ = false;
};

}  // namespace r47::sandbox
