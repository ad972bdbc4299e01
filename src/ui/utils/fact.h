// A fact that a lower layer asks and the feature that knows it answers. It is declared where it is
// asked, in the layer that asks it, under a name that no other fact of the client bears:
//
//     inline constexpr Fact<"bagCount", int(int itemId)> bagCount;
//
// asked as `facts::bagCount(itemId)`, and answered by a manager from its OnGameDocInit:
//
//     facts::bagCount.Answer({this, &ItemManager::GetItemNumByConfigId});
//
// An answer ends with its manager. Without one a fact is 0, false, empty or nothing.
#pragma once

#include <algorithm>

#include "base/base.h"

namespace r47 {
namespace detail {

// A fact's name, which tells its answer apart from every other's.
template <std::size_t Size>
struct FactName {
    // Not explicit, so that a literal names the fact.
    constexpr FactName(const char (&text)[Size]) { std::copy_n(text, Size, name); }

    char name[Size] = {};
};

}  // namespace detail

template <detail::FactName Name, class Signature>
class Fact;

template <detail::FactName Name, class R, class... Args>
class Fact<Name, R(Args...)> {
public:
    using Answerer = Callback<R(Args...)>;

    R operator()(Args... args) const { return Slot().answer(std::move(args)...); }
    void Answer(Answerer answer) const { Slot().answer = std::move(answer); }

private:
    struct State {
        Answerer answer;
    };

    static State& Slot() { return AppState<State>(); }
};

}  // namespace r47
