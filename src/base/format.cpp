/*
 * Turns a pattern and its arguments into text in one pass from left to right. FormatAll copies
 * plain characters and hands the text between two braces to Fill, which splits it into index,
 * width and format, lets the argument print itself and pads the outcome. Both report a malformed
 * pattern through Refuse, which throws, so no half-filled text is returned.
 */
#include "base/format.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "base/strings.h"

namespace r47 {
namespace {

constexpr int MaxWidth = 10000;

[[noreturn]] void Refuse(std::string_view pattern, const std::string& reason) {
    throw FormatError("bad format \"" + std::string(pattern) + "\": " + reason);
}

// `placeholder` is the text between the braces.
std::string Fill(std::string_view pattern, std::string_view placeholder,
                 std::span<const FormatArgument> arguments) {
    // The comma counts only before the colon, so "0:#,##0" has no width, while "0,-8:#,##0" has
    // width -8 and format "#,##0".
    const std::size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const std::size_t comma = std::min(placeholder.find(','), colon);
    const std::optional<int> index = TryParseInt(placeholder.substr(0, comma));
    const std::optional<int> width =
        comma < colon ? TryParseInt(placeholder.substr(comma + 1, colon - comma - 1)) : 0;
    if (!index || *index < 0 || !width || *width > MaxWidth || *width < -MaxWidth) {
        Refuse(pattern, "{" + std::string(placeholder) + "} is no placeholder");
    }
    if (*index >= std::ssize(arguments)) {
        Refuse(pattern, Format("no argument {0} among the {1} given", *index, arguments.size()));
    }
    // Without a colon, `colon` equals the size, and substr would throw for a start one past it.
    const std::string text =
        arguments[*index].Print(placeholder.substr(std::min(colon + 1, placeholder.size())));
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

}  // namespace

std::string FormatAll(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            result += c;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            // Adds one brace and steps over its twin: "{{0}}" gives "{0}".
            result += pattern[i++];
        } else {
            const std::size_t end = pattern.find('}', i);
            if (c == '}' || end == std::string_view::npos) {
                Refuse(pattern, "a brace has no partner");
            }
            result += Fill(pattern, pattern.substr(i + 1, end - i - 1), arguments);
            i = end;
        }
    }
    return result;
}

// The temporary vector only borrows the strings, and lives until the inner call has returned.
std::string FormatAll(std::string_view pattern, std::span<const std::string> arguments) {
    return FormatAll(pattern, std::vector<FormatArgument>(arguments.begin(), arguments.end()));
}

}  // namespace r47
