// How a text is set.
#pragma once

namespace r47 {

// Each covers Latin, Vietnamese, Chinese, Korean, Thai, symbols and emoji.
enum class Font { Sans, Serif };

// Where a text lies in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    bool operator==(const TextStyle&) const = default;

    Font font = Font::Sans;
    int size = 20;
    bool bold = false;
    bool italic = false;
    // Whether <color=..>, <size=..>, <b> and <i> are mark-up.
    bool richText = true;
};

}  // namespace r47
