// A borrowed callable, for parameters that are only called before the function returns.
#pragma once

#include <type_traits>
#include <utility>

namespace r47 {

// Keeps the callable's address beside a plain function that knows its type and casts the address
// back for the call. Nothing is copied, so the callable must outlive the reference.
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    // Leaves copying to the copy constructor, instead of wrapping one reference in another.
    template <class F>
        requires(!std::is_same_v<F, FunctionRef>) && std::is_object_v<F> &&
                    std::is_invocable_r_v<R, const F&, Args...>
    FunctionRef(const F& function)
        : function_(&function), call_([](const void* target, Args... args) -> R {
              return static_cast<R>((*static_cast<const F*>(target))(std::forward<Args>(args)...));
          }) {}

    R operator()(Args... args) const { return call_(function_, std::forward<Args>(args)...); }

private:
    const void* function_;
    R (*call_)(const void*, Args...);
};

}  // namespace r47
