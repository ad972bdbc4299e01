// One value that tells its subscribers whenever it really changes.
#pragma once

#include <cmath>

#include "base/base.h"

namespace r47 {

template <class T>
class BindableProperty {
public:
    const T& Value() const { return value_; }

    void SetValue(T value) {
        if (!IsSame(value_, value)) {
            const T previous = std::exchange(value_, value);
            OnValueChanged.Invoke(previous, value);
        }
    }

    // Tells the subscribers the present value, as both the old and the new one.
    void invokeThisValue() const {
        const T value = value_;
        OnValueChanged.Invoke(value, value);
    }

    // Takes on the present subscribers of another property, but not its value.
    void Bind(const BindableProperty& property) { OnValueChanged.Merge(property.OnValueChanged); }

    std::string ToString() const {
        if constexpr (IsRef<T> || IsHandle<T>) {
            return value_ ? r47::ToString(*value_) : "null";
        } else {
            return r47::ToString(value_);
        }
    }

    // With the old and the new value.
    Event<T, T> OnValueChanged;

private:
    static bool IsSame(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }

    T value_{};
};

}  // namespace r47
