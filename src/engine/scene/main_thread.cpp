/*
 * Hands actions from other threads to the main one, and counts background work so that a caller
 * can wait for it to end. Post fills the mailbox that RunPosted empties.
 */
#include "engine/scene/main_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace r47 {
namespace {

// Set while globals are initialised, so the thread that does this counts as the main one.
const std::thread::id MainThreadId = std::this_thread::get_id();

struct Mailbox {
    std::mutex mutex;
    List<Action<>> posted;
};

// Belongs to the process, since a piece of work may outlast the run that started it.
struct Workload {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

Workload& TheWorkload() {
    // Never deleted, so work that ends during exit can still lock it.
    static auto* workload = new Workload;
    return *workload;
}

// The lock is released before any action runs, so an action may itself call Post; what it posts
// waits for the next RunPosted.
List<Action<>> TakePosted() {
    Mailbox& mailbox = AppState<Mailbox>();
    const std::scoped_lock lock(mailbox.mutex);
    return std::move(mailbox.posted);
}

}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == MainThreadId; }

void MainThread::Post(Action<> action) {
    Mailbox& mailbox = AppState<Mailbox>();
    const std::scoped_lock lock(mailbox.mutex);
    mailbox.posted.Add(std::move(action));
}

void MainThread::RunPosted() {
    for (const Action<>& action : TakePosted()) {
        Guard("posted action", action);
    }
}

bool MainThread::WaitForBackgroundWork(double seconds) {
    Workload& workload = TheWorkload();
    std::unique_lock lock(workload.mutex);
    // True at once if nothing is running, false if work remains when the time is up.
    return workload.changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return workload.count == 0; });
}

BackgroundWork::BackgroundWork() {
    const std::scoped_lock lock(TheWorkload().mutex);
    ++TheWorkload().count;
}

BackgroundWork::~BackgroundWork() { Finish(); }

void BackgroundWork::Finish() {
    // An explicit Finish followed by the destructor lowers the count only once.
    if (!finished_.exchange(true)) {
        const std::scoped_lock lock(TheWorkload().mutex);
        --TheWorkload().count;
        TheWorkload().changed.notify_all();
    }
}

}  // namespace r47
