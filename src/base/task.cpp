/*
 * Runs the life of a task behind a coroutine: waiters enter through Hold and leave through
 * TakeWaiters, to be resumed by Finish or destroyed by Abandon. A frame that runs to its end, by
 * result or error, hands its state to Finish. One destroyed earlier abandons its state in the
 * promise's destructor, so abandonment climbs the chain of waiters. The thread-local set is how
 * AbandonAll reaches them.
 */
#include "base/task.h"

#include "base/dict.h"
#include "base/log.h"

namespace r47 {
namespace {

thread_local int liveFrames = 0;

// The tasks that hold waiters, kept so that shutting down can free coroutines that wait in a cycle.
// It exists only while there are any, so nothing depends on the order of destruction at exit.
thread_local HashSet<detail::TaskState*>* awaited = nullptr;

bool IsDestroyedError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const DestroyedError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

namespace detail {

TaskState::~TaskState() {
    if (error && !observed_ && !(hasWaited && IsDestroyedError(error))) {
        Log::Exception("task", error);
    }
}

void TaskState::Finish() {
    if (!IsPending()) {
        return;
    }
    // Set before the waiters run: a resumed one calls Observe, which throws for a task still
    // pending.
    status = error ? Status::Failed : Status::Succeeded;
    // A waiter may drop the last reference to this task while the loop runs.
    const Ref<TaskState> pin = this;
    for (const std::coroutine_handle<> waiter : TakeWaiters()) {
        waiter.resume();
    }
}

void TaskState::Abandon() {
    if (!IsPending()) {
        return;
    }
    status = Status::Abandoned;
    const Ref<TaskState> pin = this;
    for (const std::coroutine_handle<> waiter : TakeWaiters()) {
        waiter.destroy();
    }
}

void TaskState::Hold(std::coroutine_handle<> waiter) {
    if (status == Status::Abandoned) {
        waiter.destroy();
        return;
    }
    if (!awaited) {
        awaited = new HashSet<TaskState*>;
    }
    awaited->Add(this);
    waiters_.Add(waiter);
}

void TaskState::Observe() {
    if (!IsFinished()) {
        throw Error("the result of a task was asked for before it had finished");
    }
    observed_ = true;
    if (error) {
        std::rethrow_exception(error);
    }
}

List<std::coroutine_handle<>> TaskState::TakeWaiters() {
    if (!waiters_.IsEmpty() && awaited->Remove(this) && awaited->IsEmpty()) {
        delete std::exchange(awaited, nullptr);
    }
    return std::move(waiters_);
}

PromiseBase::PromiseBase(Ref<TaskState> state, const Object* pinned)
    : state(std::move(state)), pinned_(pinned) {
    ++liveFrames;
}

PromiseBase::~PromiseBase() {
    --liveFrames;
    if (state) {
        state->Abandon();
    }
}

void PromiseBase::Finisher::await_suspend(std::coroutine_handle<> frame) noexcept {
    // The promise lives in the frame, so the state is moved out before destroy. This also leaves
    // ~PromiseBase nothing to abandon, and the coroutine's locals are gone before its waiters
    // resume.
    const Ref<TaskState> state = std::move(promise.state);
    frame.destroy();
    state->Finish();
}

TaskPromise<void>::TaskPromise(const Object* pinned)
    : PromiseBase(New<TaskResult<void>>(), pinned) {}

Task<> TaskPromise<void>::get_return_object() { return Task<>(state); }

}  // namespace detail

Task<> Tasks::Completed() { co_return; }

// The temporary source is the last one, so its end abandons the task before the caller has it;
// Hold then destroys whoever awaits it.
Task<> Tasks::Never() { return TaskSource<>().GetTask(); }

Task<> Tasks::WhenAll(List<Task<>> tasks) {
    for (const Task<>& task : tasks) {
        co_await task;
    }
}

void Tasks::AbandonAll() {
    // The set is read afresh each turn, because destroying one task's waiters can abandon other
    // tasks in it, and the set itself is deleted once empty.
    while (awaited) {
        detail::TaskState* task = *awaited->begin();
        task->Abandon();
    }
}

int Tasks::LiveFrames() { return liveFrames; }

}  // namespace r47
