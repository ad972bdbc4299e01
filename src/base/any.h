// Any holds one value of any type and checks the type when the value is taken out.
#pragma once

#include <string>
#include <string_view>

#include "base/handle.h"

namespace r47 {

// A Ref or Handle can be taken out as one to any class that its object is, and an empty Any as a
// null one. Every other value comes out as exactly its own type; texts go in as std::string.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}

    template <class T>
        requires(!std::is_same_v<T, Any>)
    Any(T value) {
        if constexpr (IsRef<T>) {
            object_ = std::move(value);
        } else if constexpr (IsHandle<T>) {
            *this = Watch(value.GetObject());
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            object_ = New<std::string>(std::move(value));
        } else if constexpr (std::is_pointer_v<T>) {
            *this = Watch(value);
        } else {
            object_ = New<T>(std::move(value));
        }
    }

    explicit operator bool() const { return GetObject() != nullptr; }

    // Numbers, truth values and texts compare by value, everything else by identity.
    bool operator==(const Any& other) const;

    template <class T>
    bool Is() const {
        if constexpr (IsHandle<T>) {
            return dynamic_cast<typename T::Element*>(GetObject()) != nullptr;
        } else if constexpr (IsRef<T>) {
            return Is<typename T::Element>();
        } else {
            return dynamic_cast<Stored<T>*>(GetObject()) != nullptr;
        }
    }

    // Throws a CastError for a value of another type.
    template <class T>
    T As() const {
        constexpr bool nullable = IsRef<T> || IsHandle<T>;
        if (!Is<T>() && !(nullable && !*this)) {
            ThrowWrongType(typeid(T));
        }
        if constexpr (nullable) {
            return T::FromObject(GetObject());
        } else {
            return *Unbox<T>(GetObject());
        }
    }

    template <class T>
    T AsOr(T fallback = T()) const {
        return Is<T>() ? As<T>() : fallback;
    }

    // The object pointed at, or the Box around a value; null when empty or destroyed.
    Object* GetObject() const;

    // Whether it was made from a Handle, and so does not keep its object alive.
    bool IsWeak() const { return weak_; }

    [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

private:
    static Any Watch(Object* object);

    Ref<Object> object_;
    bool weak_ = false;
};

}  // namespace r47
