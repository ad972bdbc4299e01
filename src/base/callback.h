// Callback<R(Args...)> is a function kept for later, tied to the life of an owner.
#pragma once

#include <cstring>
#include <functional>

#include "base/handle.h"

namespace r47 {

// Marks a lambda whose captures stay valid by themselves: values, refs and handles.
template <class F>
struct Unowned {
    explicit Unowned(F function) : function(std::move(function)) {}

    F function;
};

namespace detail {

template <class T>
using Parameter = std::conditional_t<std::is_reference_v<T>, T, const T&>;

// One class serves all callbacks, so that a new lambda costs the compiler a single function.
class CallbackBody final : public Object {
public:
    ~CallbackBody() override;

    bool IsOrphaned() const { return owner.IsSet() && !owner; }
    // Methods and functions are the same by what they name; lambdas only as copies of one callback.
    bool IsSameAs(const CallbackBody& other) const;

    template <class F>
    void Store(F function) {
        if constexpr (FitsInline<F>) {
            new (storage_) F(std::move(function));
        } else {
            onHeap_ = new F(std::move(function));
            free_ = [](void* stored) { delete static_cast<F*>(stored); };
        }
    }

    template <class F>
    F& Load() {
        return *static_cast<F*>(FitsInline<F> ? storage_ : onHeap_);
    }

    static Ref<CallbackBody> Make(Handle<Object> owner, bool named, void (*call)());

    Handle<Object> owner;
    void (*call)() = nullptr;
    bool permanent = false;

private:
    static constexpr std::size_t InlineSize = 32;
    template <class F>
    static constexpr bool FitsInline =
        sizeof(F) <= InlineSize && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>;

    alignas(void*) unsigned char storage_[InlineSize] = {};
    void* onHeap_ = nullptr;
    void (*free_)(void*) = nullptr;
    bool named_ = false;
};

}  // namespace detail

template <class Signature = void()>
class Callback;

// Written as `{this, &Window::Refresh}` or `{this, [this, id] { ... }}`: once the owner is
// destroyed the callback does nothing, and during a call the owner stays in memory. A function or a
// lambda without captures converts as it is; any other lambda needs an owner or Unowned.
//
// The target may leave out all the arguments, and its result is dropped when R is void, so a
// coroutine can serve. Calling an empty or orphaned callback gives R().
template <class R, class... Args>
class Callback<R(Args...)> {
    using Body = detail::CallbackBody;
    using Call = R (*)(Body&, detail::Parameter<Args>...);

    template <class F, class... Lead>
    static constexpr bool Accepts =
        std::is_invocable_r_v<R, F&, Lead..., detail::Parameter<Args>...>;
    template <class F, class... Lead>
    static constexpr bool Serves = Accepts<F, Lead...> || std::is_invocable_r_v<R, F&, Lead...>;

public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
        requires(std::is_empty_v<F> || std::is_pointer_v<F>) && Serves<F>
    Callback(F function) {
        Bind(nullptr, std::is_pointer_v<F>, &CallFunction<F>, function);
    }

    template <class F>
        requires Serves<F>
    Callback(Unowned<F> unowned) {
        Bind(nullptr, false, &CallFunction<F>, std::move(unowned.function));
    }

    // The owner is `this`, a Ref or a Handle.
    template <class Owner, class F>
        requires std::is_convertible_v<const Owner&, Handle<Object>> &&
                 (!std::is_member_function_pointer_v<F>) && Serves<F>
    Callback(const Owner& owner, F function) {
        if (Handle<Object> handle = owner) {
            Bind(std::move(handle), false, &CallFunction<F>, std::move(function));
        }
    }

    template <class Owner, class Class, class Method>
        requires std::is_convertible_v<const Owner&, Handle<Class>> &&
                 Serves<Method Class::*, Class*>
    Callback(const Owner& owner, Method Class::* method) {
        if (const Handle<Class> handle = owner) {
            using Bound = BoundMethod<Class, Method>;
            Bind(handle.GetObject(), true, &CallMethod<Class, Method>, Bound{handle.Get(), method});
        }
    }

    // False when empty, and once the owner is destroyed.
    explicit operator bool() const { return body_ && !body_->IsOrphaned(); }

    bool operator==(const Callback& other) const {
        return body_ && other.body_ ? body_->IsSameAs(*other.body_) : body_ == other.body_;
    }

    R operator()(detail::Parameter<Args>... args) const { return Run(body_, args...); }

private:
    template <class...>
    friend class Event;

    template <class Class, class Method>
    struct BoundMethod {
        Class* object;
        Method Class::* method;
    };

    // Takes the body by value: the call may well overwrite the callback it came from.
    static R Run(Ref<Body> body, detail::Parameter<Args>... args) {
        if (!body || body->IsOrphaned()) {
            return R();
        }
        const Ref<Object> pin = body->owner.Lock();
        return reinterpret_cast<Call>(body->call)(*body, args...);
    }

    template <class F>
    void Bind(Handle<Object> owner, bool named, Call call, F function) {
        body_ = Body::Make(std::move(owner), named, reinterpret_cast<void (*)()>(call));
        body_->Store(std::move(function));
    }

    template <class F>
    static R CallFunction(Body& body, detail::Parameter<Args>... args) {
        if constexpr (Accepts<F>) {
            return static_cast<R>(body.Load<F>()(args...));
        } else {
            return static_cast<R>(body.Load<F>()());
        }
    }

    template <class Class, class Method>
    static R CallMethod(Body& body, detail::Parameter<Args>... args) {
        const auto [object, method] = body.Load<BoundMethod<Class, Method>>();
        if constexpr (Accepts<Method Class::*, Class*>) {
            return static_cast<R>((object->*method)(args...));
        } else {
            return static_cast<R>((object->*method)());
        }
    }

    Ref<Body> body_;
};

// The commonest kind: `Action<>`, `Action<int>`.
template <class... Args>
using Action = Callback<void(Args...)>;

}  // namespace r47
