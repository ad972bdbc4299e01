// Ref<T> holds shared data: counted, nullable, and checked when it is followed.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/object.h"

namespace r47 {

// Every Ref is one pointer to an Object, so its T need only be declared until it is followed.
class RefBase {
public:
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(std::nullptr_t) const { return object_ == nullptr; }
    bool operator==(const RefBase& other) const { return object_ == other.object_; }

    // The counted object: T itself, or the Box around a plain struct.
    Object* GetObject() const { return object_; }

protected:
    struct Adopt {};

    RefBase() = default;
    explicit RefBase(const Object* object) : object_(const_cast<Object*>(object)) {
        if (object_) {
            object_->Retain();
        }
    }
    RefBase(Adopt, Object* object) : object_(object) {}
    RefBase(const RefBase& other) : RefBase(other.object_) {}
    RefBase(RefBase&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    RefBase& operator=(const RefBase& other) { return *this = RefBase(other); }
    RefBase& operator=(RefBase&& other) noexcept {
        Object* taken = other.object_;
        other.object_ = nullptr;
        const RefBase old(Adopt{}, object_);
        object_ = taken;
        return *this;
    }
    ~RefBase() {
        if (object_) {
            object_->Release();
        }
    }

    Object* object_ = nullptr;
};

// The class that is really allocated for a T.
template <class T>
using Stored = std::conditional_t<std::is_base_of_v<Object, T>, std::remove_const_t<T>,
                                  Box<std::remove_const_t<T>>>;

// The T within an object known to hold one.
template <class T>
T* Unbox(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(object);
    } else {
        return &static_cast<Stored<T>*>(object)->value;
    }
}

// T is a class derived from Object, or any plain struct. Only the former convert to their bases.
template <class T>
class Ref : public RefBase {
public:
    using Element = T;

    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Ref(U* object) : RefBase(object) {}

    template <class U>
        requires(!std::is_same_v<U, T>) &&
                (std::is_same_v<T, Object> || std::is_same_v<T, const U> ||
                 (std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, T>))
    Ref(Ref<U> other) : RefBase(std::move(other)) {}

    T* operator->() const {
        if (!object_) {
            detail::ThrowNull(detail::Signature<T>());
        }
        return Unbox<T>(object_);
    }
    T& operator*() const { return *operator->(); }

    // Unchecked and possibly null; not for keeping.
    T* Get() const { return object_ ? Unbox<T>(object_) : nullptr; }

    // The same object as a U; null when it is none.
    template <class U>
    Ref<U> As() const {
        return Ref<U>::FromObject(dynamic_cast<Stored<U>*>(object_));
    }

    template <class U>
    bool Is() const {
        return dynamic_cast<Stored<U>*>(object_) != nullptr;
    }

    // For type-erased code that knows the object to hold a T.
    static Ref FromObject(Object* object) { return Ref(Shared{}, object); }

private:
    struct Shared {};

    template <class U, class... Args>
    friend Ref<U> New(Args&&... args);

    Ref(Shared, Object* object) : RefBase(object) {}
    Ref(Adopt adopt, Object* object) : RefBase(adopt, object) {}
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Ref<T>(typename Ref<T>::Adopt{}, new Stored<T>(std::forward<Args>(args)...));
    } else {
        return Ref<T>(typename Ref<T>::Adopt{},
                      new Stored<T>(std::in_place, std::forward<Args>(args)...));
    }
}

// Moves a value to the heap: `Share(wire::Item{.id = 3})`.
template <class T>
Ref<T> Share(T value) {
    return New<T>(std::move(value));
}

template <class T>
inline constexpr bool IsRef = false;
template <class T>
inline constexpr bool IsRef<Ref<T>> = true;

}  // namespace r47
