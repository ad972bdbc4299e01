// A promise is settled once, with a value or an error, and runs its continuations there and then;
// one that is added later runs at once. Copies share the one outcome. Main thread only.
#pragma once

#include "base/base.h"

namespace r47 {

enum class PromiseState { Pending, Rejected, Resolved };

// The shared part of a promise, the same for every type of value.
class PromiseCore : public Object {
public:
    // Given the source's value, it settles the promise that follows.
    using Step = Action<Any, Ref<PromiseCore>>;
    using OnRejected = Action<std::exception_ptr>;

    PromiseCore();

    int Id() const { return id_; }
    PromiseState CurState() const { return state_; }

    void Resolve(Any value);
    void Reject(std::exception_ptr error);

    // The promise that follows this one. Without a step the value is passed on; a rejection always
    // is, after `onRejected`, and so is whatever either of the two throws.
    Ref<PromiseCore> Chain(Step step, OnRejected onRejected);
    // Settles `follower` as this one is settled.
    void Forward(const Ref<PromiseCore>& follower);
    // Reports a rejection as unhandled by `sender`.
    void Done(const Handle<PromiseCore>& sender);

    // Its value is a List<Any>.
    static Ref<PromiseCore> All(const List<Ref<PromiseCore>>& promises);
    static Ref<PromiseCore> Race(const List<Ref<PromiseCore>>& promises);

    std::string Name;

private:
    struct Handler {
        Step step;
        OnRejected onRejected;
        Ref<PromiseCore> result;
    };

    void RequirePending(std::string_view verb, std::string_view participle) const;
    void Settle(PromiseState state);
    void Add(Handler handler);
    void Run(const Handler& handler);

    int id_ = 0;
    PromiseState state_ = PromiseState::Pending;
    Any value_;
    std::exception_ptr error_;
    List<Handler> handlers_;
};

namespace Promises {

// Hears of rejections that reach Done; with no handler they are dropped.
Event<Handle<PromiseCore>, std::exception_ptr>& UnhandledException();

// For finding promises that never settle: lists those made while tracking is on.
void EnablePromiseTracking(bool enable);
List<Handle<PromiseCore>> GetPendingPromises();

}  // namespace Promises

namespace detail {

template <class R, class T>
struct Continuation {
    using Type = Callback<R(T)>;
    static R Call(const Type& function, const Any& value) { return function(value.As<T>()); }
};

template <class R>
struct Continuation<R, void> {
    using Type = Callback<R()>;
    static R Call(const Type& function, const Any&) { return function(); }
};

}  // namespace detail

template <class T = void>
class Promise {
    static constexpr bool HasValue = !std::is_void_v<T>;
    using Value = std::conditional_t<HasValue, T, std::nullptr_t>;
    // What All gives for promises of U.
    template <class U>
    using Gathered = std::conditional_t<std::is_void_v<U>, void, List<U>>;

public:
    // Takes the value, if there is one, and gives an R.
    template <class R>
    using Function = typename detail::Continuation<R, T>::Type;
    using OnRejected = PromiseCore::OnRejected;

    // Pending.
    Promise() = default;

    // `resolver` is called at once with the means to resolve and to reject; an error in it rejects.
    explicit Promise(FunctionRef<void(Function<void>, OnRejected)> resolver) {
        try {
            resolver(
                Unowned([core = core_](const auto&... value) { core->Resolve(Any(value...)); }),
                Unowned([core = core_](std::exception_ptr error) { core->Reject(error); }));
        } catch (...) {
            Reject(std::current_exception());
        }
    }

    static Promise Resolved()
        requires(!HasValue)
    {
        return ResolvedWith(nullptr);
    }
    static Promise Resolved(Value value)
        requires HasValue
    {
        return ResolvedWith(std::move(value));
    }
    static Promise Rejected(std::exception_ptr error) {
        const Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    // Resolved when all are, with their values in the order given; rejected by the first rejection.
    static Promise<Gathered<T>> All(const List<Promise>& promises) {
        const Promise<List<Any>> all(PromiseCore::All(promises.Select(CoreOf)));
        return all.template Transform<Gathered<T>>([]([[maybe_unused]] const List<Any>& values) {
            if constexpr (HasValue) {
                return values.Select([](const Any& value) { return value.As<T>(); });
            }
        });
    }

    // Settled like the first to settle. Throws for an empty list.
    static Promise Race(const List<Promise>& promises) {
        return Promise(PromiseCore::Race(promises.Select(CoreOf)));
    }

    // Calls each function when the promise of the one before is resolved.
    static Promise Sequence(const List<Callback<Promise()>>& functions)
        requires(!HasValue)
    {
        Promise last = Resolved();
        for (const Callback<Promise()>& function : functions) {
            last = last.template Then<void>(function);
        }
        return last;
    }

    int Id() const { return core_->Id(); }
    const std::string& Name() const { return core_->Name; }
    PromiseState CurState() const { return core_->CurState(); }
    bool IsPending() const { return CurState() == PromiseState::Pending; }
    bool operator==(const Promise&) const = default;

    Promise WithName(std::string name) const {
        core_->Name = std::move(name);
        return *this;
    }

    // These throw when the promise is settled already, except for TryReject.
    void Resolve() const
        requires(!HasValue)
    {
        core_->Resolve(nullptr);
    }
    void Resolve(Value value) const
        requires HasValue
    {
        core_->Resolve(std::move(value));
    }
    void Reject(std::exception_ptr error) const { core_->Reject(std::move(error)); }
    void TryReject(std::exception_ptr error) const {
        if (IsPending()) {
            Reject(std::move(error));
        }
    }

    // Passes the same value on. Neither `onRejected` nor Catch recovers from a rejection.
    Promise Then(Function<void> onResolved, OnRejected onRejected = nullptr) const {
        const auto step = [onResolved](const Any& value, const Ref<PromiseCore>& result) {
            Call<void>(onResolved, value);
            result->Resolve(value);
        };
        return Promise(core_->Chain(Unowned(step), std::move(onRejected)));
    }

    // `Then<U>(...)` waits for the promise that `next` gives. The chain stops for good if the owner
    // of `next` is gone.
    template <class U>
    Promise<U> Then(Function<Promise<U>> next, OnRejected onRejected = nullptr) const {
        const auto step = [next](const Any& value, const Ref<PromiseCore>& result) {
            Call<Promise<U>>(next, value).core_->Forward(result);
        };
        return Promise<U>(core_->Chain(Unowned(step), std::move(onRejected)));
    }

    template <class U>
    Promise<U> Transform(Function<U> transform) const {
        const auto step = [transform](const Any& value, const Ref<PromiseCore>& result) {
            if constexpr (std::is_void_v<U>) {
                Call<U>(transform, value);
                result->Resolve(nullptr);
            } else {
                result->Resolve(Call<U>(transform, value));
            }
        };
        return Promise<U>(core_->Chain(Unowned(step), nullptr));
    }

    Promise Catch(OnRejected onRejected) const {
        return Promise(core_->Chain(nullptr, std::move(onRejected)));
    }

    template <class U = void>
    Promise<Gathered<U>> ThenAll(Function<List<Promise<U>>> chain) const {
        return Transform<List<Promise<U>>>(chain).template Then<Gathered<U>>(&Promise<U>::All);
    }

    template <class U = void>
    Promise<U> ThenRace(Function<List<Promise<U>>> chain) const {
        return Transform<List<Promise<U>>>(chain).template Then<U>(&Promise<U>::Race);
    }

    Promise ThenSequence(Function<List<Callback<Promise()>>> chain) const
        requires(!HasValue)
    {
        return Transform<List<Callback<Promise()>>>(chain).template Then<void>(&Sequence);
    }

    // Ends a chain: a rejection goes on to Promises::UnhandledException.
    void Done(Function<void> onResolved = nullptr, OnRejected onRejected = nullptr) const {
        Then(std::move(onResolved), std::move(onRejected)).core_->Done(core_);
    }

    // For coroutines. It is abandoned if the promise goes without being settled.
    Task<T> ToTask() const {
        const TaskSource<T> source;
        Then(Unowned([source](const auto&... value) -> void { source.SetResult(value...); }),
             Unowned([source](std::exception_ptr error) { source.SetError(error); }));
        return source.GetTask();
    }

private:
    template <class>
    friend class Promise;

    explicit Promise(Ref<PromiseCore> core) : core_(std::move(core)) {}

    static Promise ResolvedWith(Any value) {
        const Promise promise;
        promise.core_->Resolve(std::move(value));
        return promise;
    }

    static Ref<PromiseCore> CoreOf(const Promise& promise) { return promise.core_; }

    template <class R>
    static R Call(const Function<R>& function, const Any& value) {
        return detail::Continuation<R, T>::Call(function, value);
    }

    Ref<PromiseCore> core_ = New<PromiseCore>();
};

}  // namespace r47
