/*
 * Turns text into numbers and doubles into integers without undefined results. The numeric
 * TryParse functions share one template, and each throwing Parse function passes the result of its
 * TryParse twin through Require. The conversions to integers all end in Saturate; those that round
 * do so as a double first, so they saturate as well.
 */
#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/strings.h"

namespace r47 {
namespace {

template <class T>
std::optional<T> TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    // std::from_chars takes a minus but no plus, so a plus is skipped here. "+-5" keeps its plus
    // and is therefore refused.
    const bool plus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    const char* end = trimmed.data() + trimmed.size();
    T value{};
    const auto [stop, error] = std::from_chars(trimmed.data() + plus, end, value);
    // `stop` must reach the end, or "12abc" would pass as 12. The last test refuses "inf" and
    // "nan", which std::from_chars reads for floating-point types.
    if (error != std::errc() || stop != end || !std::isfinite(static_cast<double>(value))) {
        return std::nullopt;
    }
    return value;
}

template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view kind) {
    if (!value) {
        throw FormatError(Format("\"{0}\" is not {1}", text, kind));
    }
    return *value;
}

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest 64-bit integer becomes 2^63 as a double, one more than fits, so equality has to
    // saturate too.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<T>(value);
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }

std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return TryParse<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }

std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") {
        return std::nullopt;
    }
    return word == "true";
}

int ParseInt(std::string_view text) { return Require(TryParseInt(text), text, "a 32-bit integer"); }

std::int64_t ParseLong(std::string_view text) {
    return Require(TryParseLong(text), text, "a 64-bit integer");
}

float ParseFloat(std::string_view text) { return Require(TryParseFloat(text), text, "a number"); }

double ParseDouble(std::string_view text) {
    return Require(TryParseDouble(text), text, "a number");
}

bool ParseBool(std::string_view text) { return Require(TryParseBool(text), text, "true or false"); }

int ToInt(double value) { return Saturate<int>(value); }

std::int64_t ToLong(double value) { return Saturate<std::int64_t>(value); }

// -1.5 gives -2 here, but -1 from ToInt.
int FloorToInt(double value) { return ToInt(std::floor(value)); }

int CeilToInt(double value) { return ToInt(std::ceil(value)); }

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // std::nearbyint follows the current rounding mode, which by default sends ties to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value * scale) / scale;
}

double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // std::round ignores the rounding mode: 2.5 gives 3 and -2.5 gives -3.
    return std::round(value * scale) / scale;
}

int RoundHalfEvenToInt(double value) { return ToInt(std::nearbyint(value)); }

int RoundHalfAwayToInt(double value) { return ToInt(std::round(value)); }

}  // namespace r47
