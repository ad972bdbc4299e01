// The rules of editing a text, apart from how it is shown. Positions count characters.
#pragma once

#include "base/base.h"

namespace r47 {

// A password takes any character, and shows none.
enum class InputContent { Standard, Integer, Decimal, Alphanumeric, Password };

struct TextSelection {
    int Start() const { return std::min(anchor, caret); }
    int End() const { return std::max(anchor, caret); }
    bool IsEmpty() const { return anchor == caret; }

    void MoveTo(int position, bool selects = false) {
        caret = position;
        anchor = selects ? anchor : position;
    }

    int anchor = 0;
    int caret = 0;
};

struct TextRules {
    InputContent content = InputContent::Standard;
    int limit = 0;
    bool multiline = false;
};

// Puts as much of `typed` as the rules allow in the selection's place, and the caret after it.
// When they allow none of it, nothing changes.
std::string ReplaceSelection(std::string_view text, TextSelection& selection,
                             std::string_view typed, const TextRules& rules);

}  // namespace r47
