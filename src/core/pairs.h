// Plain pairs that tables and templates are read into.
#pragma once

#include <string>

namespace r47 {

template <class T1, class T2>
struct Vec2 {
    bool operator==(const Vec2&) const = default;

    T1 x{};
    T2 y{};
};

struct IntAndString {
    int type = 0;
    std::string Name;
};

}  // namespace r47
