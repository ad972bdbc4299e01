/*
 * Formats sizes, tags and repeated or shortened texts for display, and picks a number out of a
 * string. Negative counts are refused before any work is done.
 */
#include "core/string_utils.h"

#include <array>

#include "base/pattern.h"

namespace r47 {
namespace {

constexpr std::array SizeSuffixes = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// The rounded amount decides the unit: at one decimal 999.96 rounds to 1000, so it is divided
// again. 1000 bytes become 0.977 and print as 1.0 KB.
std::string WithUnit(double amount, int decimalPlaces) {
    int unit = 0;
    // The step comes at 1000, not 1024, so that there are never four digits.
    for (; RoundHalfEven(amount, decimalPlaces) >= 1000; ++unit) {
        amount /= 1024;
    }
    return Format("{0:n" + ToString(decimalPlaces) + "} {1}", amount, SizeSuffixes.at(unit));
}

void RequireCount(int count) {
    if (count < 0) {
        throw RangeError(Format("the count {0} is negative", count));
    }
}

}  // namespace

std::string StringUtils::ToSizeSuffix(FormatArgument value, int decimalPlaces) {
    const auto bytes = static_cast<double>(TryParseLong(value.Print("")).value_or(0));
    // The loop steps up for large positive amounts only, so a negative size is scaled without its
    // sign.
    return bytes < 0 ? "-" + WithUnit(-bytes, 1) : WithUnit(bytes, decimalPlaces);
}

float StringUtils::FindFloat(std::string_view content) {
    // A number must start with a digit: ".5" gives 5.
    static const Pattern Number(R"(\d+(\.\d+)?)");
    const std::optional<PatternMatch> match = Number.Match(content);
    return match ? TryParseFloat(match->groups[0]).value_or(0) : 0;
}

std::string StringUtils::Colored(std::string_view content, std::string_view color) {
    return Format("<color={0}>{1}</color>", color, content);
}

std::string StringUtils::ToRepeatStr(std::string_view text, int count) {
    RequireCount(count);
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

std::string StringUtils::LastStr(std::string_view text, int count) {
    RequireCount(count);
    return Substring(text, std::max(Length(text) - count, 0));
}

}  // namespace r47
