// Task<T> is the result of a coroutine, and the one thing that a coroutine can await.
//
// A task starts at once and resumes its waiters inline. A waiting coroutine belongs to the task it
// waits for: when that can no longer finish it is *abandoned*, its waiters are freed without
// resuming, and so are theirs. Tasks stay on the thread that made them.
#pragma once

#include <coroutine>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "base/handle.h"
#include "base/list.h"

namespace r47 {

template <class T = void>
class Task;

namespace detail {

class TaskState : public Object {
public:
    enum class Status : unsigned char { Pending, Succeeded, Failed, Abandoned };

    ~TaskState() override;

    bool IsPending() const { return status == Status::Pending; }
    bool IsFinished() const { return status == Status::Succeeded || status == Status::Failed; }

    // Ends the task with the stored result or error, and resumes its waiters.
    void Finish();
    void Abandon();
    void AbandonWith(Object& owner) { owner.Tether(this); }

    // Takes over a suspended coroutine.
    void Hold(std::coroutine_handle<> waiter);
    // Rethrows the error, if there is one; refuses a task that has not finished.
    void Observe();

    Status status = Status::Pending;
    bool hasWaited = false;
    int sources = 0;
    std::exception_ptr error;

private:
    List<std::coroutine_handle<>> TakeWaiters();

    bool observed_ = false;
    List<std::coroutine_handle<>> waiters_;
};

template <class T>
class TaskResult final : public TaskState {
public:
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

class PromiseBase {
public:
    struct Finisher {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> frame) noexcept;
        void await_resume() noexcept {}

        PromiseBase& promise;
    };

    PromiseBase(Ref<TaskState> state, const Object* pinned);
    ~PromiseBase();

    std::suspend_never initial_suspend() noexcept { return {}; }
    Finisher final_suspend() noexcept { return {*this}; }
    void unhandled_exception() { state->error = std::current_exception(); }

    Ref<TaskState> state;

private:
    Ref<const Object> pinned_;
};

template <class T>
class TaskPromise : public PromiseBase {
public:
    explicit TaskPromise(const Object* pinned = nullptr)
        : PromiseBase(New<TaskResult<T>>(), pinned) {}

    Task<T> get_return_object() { return Task<T>(state); }
    void return_value(T value) {
        static_cast<TaskResult<T>&>(*state).value.emplace(std::move(value));
    }
};

template <>
class TaskPromise<void> : public PromiseBase {
public:
    explicit TaskPromise(const Object* pinned = nullptr);

    Task<> get_return_object();
    void return_void() {}
};

// The promise of a member coroutine: it is handed the object and holds on to it.
template <class T>
class PinningPromise : public TaskPromise<T> {
public:
    template <class... Args>
    explicit PinningPromise(const Object& self, const Args&...) : TaskPromise<T>(&self) {}
};

template <class T>
class FreePromise : public TaskPromise<T> {
public:
    FreePromise() = default;
};

template <class T>
inline constexpr bool IsBorrowed =
    std::is_reference_v<T> ||
    (std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>);
template <>
inline constexpr bool IsBorrowed<std::string_view> = true;
template <class T, std::size_t N>
inline constexpr bool IsBorrowed<std::span<T, N>> = true;
template <class Signature>
inline constexpr bool IsBorrowed<FunctionRef<Signature>> = true;

template <class T, class... Args>
struct PromiseFor {
    static_assert((!IsBorrowed<Args> && ...),
                  "a coroutine takes its arguments by value, and is a free function or a method "
                  "of an Object, never a lambda: what it borrowed would be gone after an await");
    using Type = FreePromise<T>;
};

template <class T, class Self, class... Args>
    requires std::is_base_of_v<Object, Self>
struct PromiseFor<T, Self&, Args...> : PromiseFor<T, Args...> {
    using Type = PinningPromise<T>;
};

}  // namespace detail

// A task may be dropped, which lets it run on; an error that nobody awaited is then logged. The
// exception is a task that waited and then found something destroyed: that one ends quietly.
template <class T>
class Task {
    using Status = detail::TaskState::Status;

public:
    // Completed, with T(): what an empty callback gives.
    Task() : Task(Finished()) {}
    explicit Task(Ref<detail::TaskState> state) : state_(std::move(state)) {}

    // Ended with a result or an error.
    bool IsCompleted() const { return state_->IsFinished(); }
    bool IsFaulted() const { return state_->status == Status::Failed; }
    bool IsAbandoned() const { return state_->status == Status::Abandoned; }

    // The result of a completed task; rethrows its error.
    T Result() const {
        state_->Observe();
        if constexpr (!std::is_void_v<T>) {
            return *static_cast<detail::TaskResult<T>&>(*state_).value;
        }
    }

    bool await_ready() const { return IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        waiter.promise().state->hasWaited = true;
        state_->Hold(waiter);
    }
    T await_resume() const { return Result(); }

private:
    static Ref<detail::TaskState> Finished() {
        const auto state = New<detail::TaskResult<T>>();
        state->value.emplace();
        state->status = Status::Succeeded;
        return state;
    }

    Ref<detail::TaskState> state_;
};

// Makes a task out of anything that happens later. The first outcome counts. When the last copy of
// a source goes without one, the task is abandoned.
template <class T = void>
class TaskSource {
public:
    TaskSource() : state_(New<detail::TaskResult<T>>()) { ++state_->sources; }

    // Also abandoned when `owner` is destroyed. A source kept in a member needs this: a waiting
    // method holds its object, which would otherwise hold the source for ever.
    explicit TaskSource(const Handle<Object>& owner) : TaskSource() {
        if (owner) {
            state_->AbandonWith(*owner);
        } else {
            Abandon();
        }
    }

    TaskSource(const TaskSource& other) : state_(other.state_) { ++state_->sources; }
    TaskSource& operator=(TaskSource other) {
        std::swap(state_, other.state_);
        return *this;
    }
    ~TaskSource() {
        if (--state_->sources == 0) {
            Abandon();
        }
    }

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsPending() const { return state_->IsPending(); }

    // Takes the value, or nothing for a Task<>.
    template <class... Value>
        requires(sizeof...(Value) == (std::is_void_v<T> ? 0 : 1))
    void SetResult(Value&&... value) const {
        if (IsPending()) {
            state_->value.emplace(std::forward<Value>(value)...);
            state_->Finish();
        }
    }

    void SetError(std::exception_ptr error) const {
        if (IsPending()) {
            state_->error = std::move(error);
            state_->Finish();
        }
    }

    void Abandon() const { state_->Abandon(); }

private:
    Ref<detail::TaskResult<T>> state_;
};

template <class T>
inline constexpr bool IsTask = false;
template <class T>
inline constexpr bool IsTask<Task<T>> = true;

namespace Tasks {

Task<> Completed();

template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

// `co_await Tasks::Never()` ends the coroutine and its waiters on the spot.
Task<> Never();

// Waits for each in turn; the first error is passed on.
Task<> WhenAll(List<Task<>> tasks);

// Frees every waiting coroutine of this thread; part of shutting down.
void AbandonAll();

// How many coroutine frames exist on this thread; tests watch it for leaks.
int LiveFrames();

}  // namespace Tasks
}  // namespace r47

template <class T, class... Args>
struct std::coroutine_traits<r47::Task<T>, Args...> {
    using promise_type = typename r47::detail::PromiseFor<T, Args...>::Type;
};
