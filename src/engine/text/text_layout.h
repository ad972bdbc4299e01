// Sets a text in lines. The result does not depend on the screen, so a text wraps alike everywhere.
#pragma once

#include "engine/math/math.h"
#include "engine/text/text_style.h"

namespace r47 {

// A line is this many times its font size high.
constexpr float LineHeightFactor = 1.25F;

// A rectangle without width or height sets no limit along that axis.
struct TextBox {
    bool operator==(const TextBox&) const = default;

    Rect rect;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    // Drops the lines, after the first, that the rectangle is too low for.
    bool truncate = false;
};

// One for each character of the text, mark-up and line breaks included.
struct TextCharacter {
    char32_t code = 0;
    // Where the pen stands before it, on the baseline.
    Vector2 origin;
    float advance = 0;
    float size = 0;
    // From the mark-up; it replaces the text's own colour but for its alpha.
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    bool isMarkup = false;
    // A mark or a later part of an emoji: no line break or caret comes before it.
    bool continues = false;
    // A line may begin with it.
    bool startsWord = false;
};

struct TextGlyph {
    int character = 0;
    int face = 0;
    int index = 0;
    // From its character's origin, in multiples of that character's size.
    Vector2 offset;
};

struct TextLine {
    // Its characters, with the blanks and the line break that end it.
    int start = 0;
    int end = 0;
    // Without the blanks at which it was wrapped.
    Rect rect;
    float baseline = 0;
};

// Positions in the text count characters.
class TextLayout {
public:
    TextLayout() = default;
    // Shapes the text, which is the costly step. Below, a `scale` multiplies all its sizes.
    TextLayout(std::string_view text, const TextStyle& style);

    // The size it takes when its lines may be `width` wide, or any width for 0.
    Vector2 Measure(float width, float lineSpacing, float scale = 1) const;
    // Whether it has room in the box without breaking a word.
    bool Fits(const TextBox& box, float scale) const;
    // Places the characters; all below needs this first.
    void Arrange(const TextBox& box, float scale = 1);

    const List<TextCharacter>& Characters() const { return characters_; }
    // In the order of their characters.
    const List<TextGlyph>& Glyphs() const { return glyphs_; }
    // At least one, and none that was dropped.
    const List<TextLine>& Lines() const { return lines_; }
    bool Overflows() const { return overflows_; }

    int LineOf(int position) const;
    // The caret before a character, or after the last: as high as its line, and of no width.
    Rect CaretRect(int position) const;
    int NearestCaret(Vector2 point) const;
    // The caret one visible character further on (1) or back (-1).
    int StepCaret(int position, int direction) const;
    // One rectangle a line for the characters from `start` up to `end`: a selection, or a link.
    List<Rect> RangeRects(int start, int end) const;

private:
    struct Row {
        int start = 0;
        int end = 0;
        float width = 0;
        float size = 0;
        bool splitsWord = false;
    };

    // Of one character at scale 1.
    struct Measures {
        float advance = 0;
        float size = 0;
    };

    Row NextRow(int start, float width) const;
    List<Row> BreakRows(float width, float scale) const;
    static Vector2 SizeOf(const List<Row>& rows, float lineSpacing);
    static bool HasRoom(const List<Row>& rows, const TextBox& box);
    void PlaceLine(const Row& row, Vector2 topLeft, float scale);
    float CaretX(const TextLine& line, int position) const;

    List<TextCharacter> characters_;
    List<Measures> measures_;
    List<TextGlyph> glyphs_;
    List<TextLine> lines_;
    float size_ = 0;
    bool overflows_ = false;
};

}  // namespace r47
