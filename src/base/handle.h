// Handle<T> points at something that has an owner of its own, and is false once that is destroyed.
#pragma once

#include "base/ref.h"

namespace r47 {

class HandleBase {
public:
    explicit operator bool() const { return GetObject() != nullptr; }
    bool operator==(std::nullptr_t) const { return GetObject() == nullptr; }
    // Handles stay equal after their object is gone, so they can still be found and removed.
    bool operator==(const HandleBase& other) const { return lifetime_ == other.lifetime_; }
    bool operator==(const Object* object) const { return GetObject() == object; }

    Object* GetObject() const { return lifetime_ ? lifetime_->object : nullptr; }

    // Whether it was ever given an object, destroyed since or not.
    bool IsSet() const { return lifetime_ != nullptr; }

    // The same for all handles to one object, also after its end.
    const void* Identity() const { return lifetime_; }

protected:
    HandleBase() = default;
    explicit HandleBase(const Object* object);
    HandleBase(const HandleBase& other);
    HandleBase(HandleBase&& other) noexcept : lifetime_(other.lifetime_) {
        other.lifetime_ = nullptr;
    }
    HandleBase& operator=(const HandleBase& other);
    HandleBase& operator=(HandleBase&& other) noexcept;
    ~HandleBase() {
        if (lifetime_) {
            lifetime_->Release();
        }
    }

    void Check(const char* signature) const {
        if (!lifetime_) {
            detail::ThrowNull(signature);
        }
        if (!lifetime_->object) {
            detail::ThrowDestroyed(signature);
        }
    }

private:
    detail::Lifetime* lifetime_ = nullptr;
};

// T is a class derived from Object, or an interface that such a class implements.
template <class T>
class Handle : public HandleBase {
public:
    using Element = T;

    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Handle(U* object) : HandleBase(object), pointer_(object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Handle(const Ref<U>& object) : Handle(object.Get()) {}

    template <class U>
        requires(!std::is_same_v<U, T>) && std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : HandleBase(other), pointer_(other.Get()) {}

    T* operator->() const {
        Check(detail::Signature<T>());
        return pointer_;
    }
    T& operator*() const { return *operator->(); }

    // Null when empty or destroyed; not for keeping.
    T* Get() const { return GetObject() ? pointer_ : nullptr; }

    // Keeps the object's memory, not its life, for as long as the result is held.
    Ref<T> Lock() const { return Get(); }

    // The same object as a U; empty when it is none.
    template <class U>
    Handle<U> As() const {
        return Handle<U>::FromObject(GetObject());
    }

    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(GetObject()) != nullptr;
    }

    // Empty when the object is no T.
    static Handle FromObject(Object* object) {
        T* pointer = dynamic_cast<T*>(object);
        return pointer ? Handle(object, pointer) : Handle();
    }

private:
    Handle(Object* object, T* pointer) : HandleBase(object), pointer_(pointer) {}

    T* pointer_ = nullptr;
};

template <class T>
Handle(T*) -> Handle<T>;

template <class T>
inline constexpr bool IsHandle = false;
template <class T>
inline constexpr bool IsHandle<Handle<T>> = true;

}  // namespace r47
