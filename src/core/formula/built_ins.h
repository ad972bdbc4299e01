// The functions that every formula can call.
#pragma once

#include "core/formula/met.h"

namespace r47 {

struct BuiltIn {
    std::string_view name;
    Ref<Met> (*run)(VoidLisp& lisp, const List<Ref<Met>>& arguments);
};

std::span<const BuiltIn> BuiltIns();

}  // namespace r47
