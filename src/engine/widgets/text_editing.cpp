/*
 * Edits a text as whole characters: the UTF-8 text is decoded, the selection cut out, and the
 * typed characters put in one by one if the rules accept them. Each character is judged against
 * the text as edited so far, so a paste may go in partly.
 */
#include "engine/widgets/text_editing.h"

namespace r47 {
namespace {

constexpr char32_t DeleteCode = 0x7F;

bool IsDigit(char32_t code) { return code >= U'0' && code <= U'9'; }

bool IsLetter(char32_t code) {
    return (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
}

bool FitsNumber(char32_t code, const std::u32string& text, int at, bool decimal) {
    // Nothing may go in front of a minus sign, not even a second one.
    if (at == 0 && text.starts_with(U'-')) {
        return false;
    }
    return IsDigit(code) || (code == U'-' && at == 0) ||
           (code == U'.' && decimal && text.find(U'.') == text.npos);
}

bool Accepts(char32_t code, const std::u32string& text, int at, const TextRules& rules) {
    // A limit of 0 or less means none. The selection is already gone from the count, so a full
    // text still takes a replacement.
    if (rules.limit > 0 && std::ssize(text) >= rules.limit) {
        return false;
    }
    switch (rules.content) {
    case InputContent::Integer:
    case InputContent::Decimal:
        return FitsNumber(code, text, at, rules.content == InputContent::Decimal);
    case InputContent::Alphanumeric:
        return IsDigit(code) || IsLetter(code);
    default:
        return code == U'\n' ? rules.multiline : code >= U' ' && code != DeleteCode;
    }
}

}  // namespace

R47_ENUM(InputContent, Standard, Integer, Decimal, Alphanumeric, Password);

// With "1234", the selection from 1 to 3 and "a5" typed as Integer, the cut leaves "14", the
// letter is refused, and the result is "154" with the caret at 2.
std::string ReplaceSelection(std::string_view text, TextSelection& selection,
                             std::string_view typed, const TextRules& rules) {
    std::u32string edited = Utf8::Decode(text);
    int at = selection.Start();
    edited.erase(at, selection.End() - at);
    for (const char32_t code : Utf8::Decode(typed)) {
        if (Accepts(code, edited, at, rules)) {
            edited.insert(at++, 1, code);
        }
    }
    // An empty `typed` passes this test, which is how a selection is deleted.
    if (!typed.empty() && at == selection.Start()) {
        return std::string(text);
    }
    selection.MoveTo(at);
    return Utf8::Encode(edited);
}

}  // namespace r47
