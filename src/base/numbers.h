// Parsing, rounding and arithmetic that is defined for every value a server or a table can hold.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "base/error.h"

namespace r47 {

// White space around the number and a sign are allowed. Anything else, an empty text or a value
// that does not fit gives nothing...
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> TryParseBool(std::string_view text);

// ...and here a FormatError.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

// Cut towards zero, saturating at the type's limits; NaN gives 0.
int ToInt(double value);
std::int64_t ToLong(double value);
int FloorToInt(double value);
int CeilToInt(double value);

double RoundHalfEven(double value, int decimals = 0);
double RoundHalfAway(double value, int decimals = 0);
int RoundHalfEvenToInt(double value);
int RoundHalfAwayToInt(double value);

// Integer division for a divisor that comes from data: zero throws a RangeError.
template <std::integral A, std::integral B>
std::common_type_t<A, B> Divide(A dividend, B divisor) {
    if (divisor == 0) {
        throw RangeError("division by zero");
    }
    // The smallest number divided by -1 would trap.
    return std::is_signed_v<B> && divisor == static_cast<B>(-1) ? 0 - dividend : dividend / divisor;
}

template <std::integral A, std::integral B>
std::common_type_t<A, B> Remainder(A dividend, B divisor) {
    return dividend - Divide(dividend, divisor) * divisor;
}

// Rounds up where Divide cuts off.
template <std::integral A, std::integral B>
std::common_type_t<A, B> DivideUp(A dividend, B divisor) {
    const bool between = Remainder(dividend, divisor) != 0 && (dividend < 0) == (divisor < 0);
    return Divide(dividend, divisor) + (between ? 1 : 0);
}

// Unlike std::clamp it is defined for crossed limits: `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

}  // namespace r47
