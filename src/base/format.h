// Fills the placeholders of texts that come from tables and the language file.
//
// A placeholder is {index[,width][:format]}, and {{ and }} are braces. Numbers take the standard
// formats D, X, F, N, P, E and G, each with an optional precision, or a picture such as "00",
// "#,##0.#" or "0.00%". Other types take what their own ToString(format) does.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/error.h"

namespace r47 {
namespace detail {

std::string FormatInteger(std::uint64_t bits, int size, bool isSigned, std::string_view format);
std::string FormatReal(double value, bool single, std::string_view format);
std::string FormatEnum(const std::type_info& type, std::int64_t value, std::string_view format);

}  // namespace detail

template <class T>
concept Formattable = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                      std::is_convertible_v<const T&, std::string_view> ||
                      requires(const T& value) { value.ToString(); };

// A float has at most 7 significant digits and a double 15; truth values are "True" and "False"; an
// enumeration gives its value's name where that is registered, else the number.
template <Formattable T>
std::string ToString(const T& value, std::string_view format = {}) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return detail::FormatInteger(value, sizeof(T), std::is_signed_v<T>, format);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::FormatReal(value, std::is_same_v<T, float>, format);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::FormatEnum(typeid(T), static_cast<std::int64_t>(value), format);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(format); }) {
        return format.empty() ? value.ToString() : value.ToString(format);
    } else {
        return value.ToString();
    }
}

// Borrows one value for the length of a Format call.
class FormatArgument {
public:
    template <Formattable T>
    FormatArgument(const T& value)
        : value_(&value), print_([](const void* borrowed, std::string_view format) {
              return r47::ToString(*static_cast<const T*>(borrowed), format);
          }) {}

    std::string Print(std::string_view format) const { return print_(value_, format); }

private:
    const void* value_;
    std::string (*print_)(const void*, std::string_view);
};

// Throws a FormatError for a stray brace or an index without an argument. Spare arguments are fine.
std::string FormatAll(std::string_view pattern, std::span<const FormatArgument> arguments);

// For arguments whose number is known only at run time.
std::string FormatAll(std::string_view pattern, std::span<const std::string> arguments);

template <Formattable... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::initializer_list<FormatArgument> arguments = {FormatArgument(args)...};
    return FormatAll(pattern, std::span(arguments.begin(), arguments.size()));
}

}  // namespace r47
