// Event<Args...> is an ordered list of handlers. An unused one is a single null pointer.
#pragma once

#include "base/callback.h"
#include "base/list.h"

namespace r47 {

class EventBase {
public:
    // Counts the handlers whose owners are alive.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }

    // Removes every handler of one owner, its lambdas too.
    void RemoveAll(const Handle<Object>& owner);
    // Removes all but the permanent handlers.
    void Clear();

protected:
    using Handlers = List<Ref<detail::CallbackBody>>;

    void Append(const Handlers& handlers);
    void RemoveLastRun(const Handlers& handlers);

    Handlers handlers_;
};

template <class... Args>
class Event : public EventBase {
public:
    using Handler = Callback<void(Args...)>;

    // A handler added twice is called twice.
    void Add(const Handler& handler) { Append({handler.body_}); }

    // `Add(this, &T::Method)`, or `Add(this, lambda)`.
    template <class Owner, class Target>
    void Add(const Owner& owner, Target target) {
        Add(Handler(owner, std::move(target)));
    }

    // For the handlers that a template binds.
    void AddPermanent(const Handler& handler) {
        handler.body_->permanent = true;
        Add(handler);
    }

    // Removes the last occurrence, if there is one.
    void Remove(const Handler& handler) { RemoveLastRun({handler.body_}); }

    template <class Owner, class Class, class Method>
    void Remove(const Owner& owner, Method Class::* method) {
        Remove(Handler(owner, method));
    }

    // Replaces all handlers.
    void Set(const Handler& handler) {
        Clear();
        Add(handler);
    }

    // Appends another event's present handlers.
    void Merge(const Event& other) { Append(other.handlers_); }
    // Removes them again, from the last place where they all stand in a row.
    void Split(const Event& other) { RemoveLastRun(other.handlers_); }

    // Calls the handlers that were there when the call began, except those whose owner is gone by
    // their turn. An error in one reaches the caller and the rest are not called.
    void Invoke(detail::Parameter<Args>... args) const {
        for (const Ref<detail::CallbackBody>& body : handlers_) {
            Handler::Run(body, args...);
        }
    }
};

template <class T>
inline constexpr bool IsEvent = false;
template <class... Args>
inline constexpr bool IsEvent<Event<Args...>> = true;

}  // namespace r47
