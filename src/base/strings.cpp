/*
 * Text functions that count in characters while std::string counts in bytes. Utf8::Next is the one
 * decoder: lengths, offsets and trimming step through the text with it, so a malformed byte counts
 * as one character everywhere. Searches run on bytes, and OffsetOf and IndexAt translate positions
 * on the way in and out. Each translation walks the text from its start, so its cost grows with
 * the position.
 */
#include "base/strings.h"

#include <algorithm>
#include <bit>

namespace r47 {
namespace {

constexpr std::size_t NotFound = std::string_view::npos;

bool IsScalar(char32_t character) {
    return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

// Where the character with this index starts; NotFound outside the text.
std::size_t OffsetOf(std::string_view text, int index) {
    // An index equal to the length gives text.size(), so an empty piece at the end is allowed. A
    // negative index skips the loop and fails the test after it.
    std::string_view rest = text;
    for (; index > 0 && !rest.empty(); --index) {
        Utf8::Next(rest);
    }
    return index == 0 ? text.size() - rest.size() : NotFound;
}

int IndexAt(std::string_view text, std::size_t offset) {
    return offset == NotFound ? -1 : Length(text.substr(0, offset));
}

// Bytes of characters beyond ASCII lie outside both letter ranges, so they pass unchanged.
std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= from && c < from + 26) {
            c = static_cast<char>(c - from + to);
        }
    }
    return shifted;
}

}  // namespace

char32_t Utf8::Next(std::string_view& text) {
    // The smallest character that needs each size, indexed by size. It rejects overlong forms: C0
    // 80 would decode to 0, which is below 0x80.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const std::string_view bytes = text;
    const auto lead = static_cast<unsigned char>(bytes.at(0));
    // The leading one bits give the length: 0xE2 is 11100010, so 3 bytes. ASCII has none, and a
    // stray continuation byte has one.
    const std::size_t size = std::countl_one(lead);
    // Only one byte is taken until the whole sequence has proved good, so decoding resumes right
    // after a bad byte.
    text.remove_prefix(1);
    if (size == 0) {
        return lead;
    }
    if (size == 1 || size > 4 || size > bytes.size()) {
        return Replacement;
    }
    // For E2 82 AC the mask is 0x0F, which leaves 2; the next bytes make it 0x82 and then 0x20AC.
    char32_t character = lead & (0x7F >> size);
    for (const char byte : bytes.substr(1, size - 1)) {
        if ((byte & 0xC0) != 0x80) {
            return Replacement;
        }
        character = character << 6 | (byte & 0x3F);
    }
    if (character < Smallest[size] || !IsScalar(character)) {
        return Replacement;
    }
    text.remove_prefix(size - 1);
    return character;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        characters += Next(text);
    }
    return characters;
}

std::string Utf8::Encode(char32_t character) {
    if (!IsScalar(character)) {
        character = Replacement;
    }
    if (character < 0x80) {
        return std::string(1, static_cast<char>(character));
    }
    const int size = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    std::string bytes(size, 0);
    for (int i = size - 1; i > 0; --i, character >>= 6) {
        bytes[i] = static_cast<char>(0x80 | (character & 0x3F));
    }
    // The cast keeps the low eight bits: for three bytes 0xFF00 >> 3 is 0x1FE0, which leaves the
    // marker 0xE0 beside the top bits of the character.
    bytes[0] = static_cast<char>(0xFF00 >> size | character);
    return bytes;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        bytes += Encode(character);
    }
    return bytes;
}

bool Utf8::IsValid(std::string_view text) {
    while (!text.empty()) {
        const std::size_t before = text.size();
        // A real U+FFFD in the text takes three bytes, so only a Replacement that used up one byte
        // marks an error.
        if (Next(text) == Replacement && before - text.size() == 1) {
            return false;
        }
    }
    return true;
}

int Length(std::string_view text) {
    int length = 0;
    for (; !text.empty(); ++length) {
        Utf8::Next(text);
    }
    return length;
}

int Utf8::Utf16Units(std::string_view text) {
    int units = 0;
    while (!text.empty()) {
        units += Utf8::Next(text) > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::string Substring(std::string_view text, int start) {
    return Substring(text, start, Length(text) - start);
}

std::string Substring(std::string_view text, int start, int length) {
    const std::size_t from = OffsetOf(text, start);
    // Counted in bytes from `from`, not from the start of the text. A negative length gives
    // NotFound as well.
    const std::size_t size = from == NotFound ? NotFound : OffsetOf(text.substr(from), length);
    if (size == NotFound) {
        throw RangeError(Format("{1} characters from index {0} are outside a text of {2}", start,
                                length, Length(text)));
    }
    return std::string(text.substr(from, size));
}

std::string Truncate(std::string_view text, int length) {
    // For a shorter text OffsetOf gives NotFound, which substr takes as everything up to the end.
    return std::string(text.substr(0, OffsetOf(text, std::max(length, 0))));
}

int IndexOf(std::string_view text, std::string_view part, int start) {
    // A start outside the text becomes npos, from which find finds nothing, so the result is -1
    // and no error.
    return IndexAt(text, text.find(part, OffsetOf(text, start)));
}

int LastIndexOf(std::string_view text, std::string_view part) {
    return IndexAt(text, text.rfind(part));
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != NotFound; }

List<std::string> Split(std::string_view text, std::string_view separator) {
    List<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop and the text stays in
    // one piece.
    for (std::size_t end = 0; !separator.empty() && (end = text.find(separator)) != NotFound;) {
        pieces.Add(std::string(text.substr(0, end)));
        text.remove_prefix(end + separator.size());
    }
    pieces.Add(std::string(text));
    return pieces;
}

List<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

List<std::string> SplitNonEmpty(std::string_view text, char separator) {
    return Split(text, separator).Where([](const std::string& piece) { return !piece.empty(); });
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` leaves the text as it is, and what `to` puts in is not searched again.
    return Join(to, Split(text, from));
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string Trim(std::string_view text) {
    // One pass forward suffices: `first` stays at the first character that is not blank, since
    // NotFound is the largest value, and `end` moves past each later one.
    std::size_t first = NotFound;
    std::size_t end = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t offset = text.size() - rest.size();
        if (!IsWhiteSpace(Utf8::Next(rest))) {
            first = std::min(first, offset);
            end = text.size() - rest.size();
        }
    }
    return first == NotFound ? "" : std::string(text.substr(first, end - first));
}

std::string PadLeft(std::string_view text, int length, char filler) {
    // Missing characters are counted, not bytes: "é" padded to 3 gets two fillers, though it has
    // two bytes.
    const int missing = length > 0 ? std::max(length - Length(text), 0) : 0;
    return std::string(missing, filler).append(text);
}

std::string PadRight(std::string_view text, int length, char filler) {
    const int missing = length > 0 ? std::max(length - Length(text), 0) : 0;
    return std::string(text).append(missing, filler);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

}  // namespace r47
