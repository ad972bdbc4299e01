// Texts are UTF-8 in std::string. Lengths and positions here count characters, never bytes.
#pragma once

#include <string>
#include <string_view>

#include "base/format.h"
#include "base/list.h"

namespace r47 {

namespace Utf8 {

constexpr char32_t Replacement = 0xFFFD;

// Takes the first character off a text that is not empty. A bad byte gives Replacement.
char32_t Next(std::string_view& text);
std::u32string Decode(std::string_view text);
std::string Encode(char32_t character);
std::string Encode(std::u32string_view text);
bool IsValid(std::string_view text);
// The length in the 16-bit units that the server counts: two for a character beyond U+FFFF, such
// as an emoji, one for any other.
int Utf16Units(std::string_view text);

}  // namespace Utf8

// A blank at which a line never breaks.
inline constexpr std::string_view NoBreakSpace = "\u00A0";

int Length(std::string_view text);

// These throw a RangeError when they reach outside the text.
std::string Substring(std::string_view text, int start);
std::string Substring(std::string_view text, int start, int length);

// At most the first `length` characters.
std::string Truncate(std::string_view text, int length);

// -1 when it does not occur.
int IndexOf(std::string_view text, std::string_view part, int start = 0);
int LastIndexOf(std::string_view text, std::string_view part);
bool Contains(std::string_view text, std::string_view part);

// Keeps empty pieces, so an empty text gives one.
List<std::string> Split(std::string_view text, std::string_view separator);
List<std::string> Split(std::string_view text, char separator);
// The same without the empty pieces.
List<std::string> SplitNonEmpty(std::string_view text, char separator);

template <class Items>
std::string Join(std::string_view separator, const Items& items) {
    std::string joined;
    bool first = true;
    for (const auto& item : items) {
        joined += std::exchange(first, false) ? "" : separator;
        joined += ToString(item);
    }
    return joined;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to);

bool IsWhiteSpace(char32_t character);
// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);

std::string PadLeft(std::string_view text, int length, char filler = ' ');
std::string PadRight(std::string_view text, int length, char filler = ' ');

// Only the letters A to Z change: these serve names and keys, not prose.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace r47
