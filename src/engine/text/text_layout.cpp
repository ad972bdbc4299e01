/*
 * Breaks shaped text into rows and places it in a box, with y pointing up. The constructor does
 * the work that no box affects and keeps the measures at scale 1. Measure, Fits and Arrange all
 * get their rows from BreakRows, so they agree on where lines end. Arrange alone writes the lines
 * and the characters' places, which the caret and range methods then read.
 */
#include "engine/text/text_layout.h"

#include "engine/text/line_breaks.h"
#include "engine/text/markup.h"
#include "engine/text/shaping.h"

namespace r47 {

R47_ENUM(Font, Sans, Serif);
// AnchorFraction computes with this order: three to a row, from the top down.
R47_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
         LowerLeft, LowerCenter, LowerRight);

namespace {

// From a line's top to its baseline. It centres capitals and Chinese characters alike.
constexpr float AscentFactor = 1;
// Keeps a box that was sized to its text from wrapping it through a rounding error.
constexpr float Tolerance = 0.05F;

// UpperLeft, 0, gives (0, 1), MiddleCenter, 4, gives (0.5, 0.5), and LowerRight, 8, gives (1, 0).
Vector2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return Vector2(index % 3, 2 - index / 3) / 2.0F;
}

float WrapWidth(const TextBox& box) { return box.wrap ? box.rect.width : 0; }

// The blank room above and below the letters may stick out.
bool IsTooHigh(float height, float fontSize, const Rect& rect) {
    // A single line of size 20 is 25 high, but 5 of that may stick out, so a box 20 high holds it.
    return rect.height > 0 && height - (LineHeightFactor - 1) * fontSize > rect.height + Tolerance;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style)
    : characters_(ReadMarkup(text, style)), size_(static_cast<float>(std::max(style.size, 1))) {
    FindBreaks(characters_);
    glyphs_ = ShapeCharacters(characters_, style.font);
    // Kept apart because PlaceLine overwrites the characters' advance and size with scaled ones.
    measures_ =
        characters_.Select([](const TextCharacter& c) { return Measures{c.advance, c.size}; });
}

// Grows `row` character by character and remembers it as it was before the last group and before
// the last word. When a letter passes the width, the row goes back to the word, or to the group if
// no word began in it.
TextLayout::Row TextLayout::NextRow(int start, float width) const {
    Row row{.start = start};
    std::optional<Row> atWord;
    Row atCharacter;
    float pen = 0;
    for (row.end = start; row.end < characters_.Count(); ++row.end) {
        const TextCharacter& character = characters_[row.end];
        if (character.isMarkup) {
            continue;
        }
        if (character.code == U'\n') {
            ++row.end;
            break;
        }
        if (!character.continues) {
            atCharacter = row;
        }
        // A row of nothing but blanks is no place to break, so leading blanks stay with the first
        // word.
        if (character.startsWord && row.width > 0) {
            atWord = row;
        }
        pen += measures_[row.end].advance;
        row.size = std::max(row.size, measures_[row.end].size);
        // Blanks move the pen but not the row's width: at a limit of 100, a word of 90 and a blank
        // of 20 still make a row 90 wide.
        if (IsBreakingSpace(character.code)) {
            continue;
        }
        // The first group stays even if it is wider than the limit. Otherwise the row would be
        // empty and BreakRows would never get on.
        if (pen > width + Tolerance && atCharacter.width > 0) {
            atCharacter.splitsWord = true;
            return atWord.value_or(atCharacter);
        }
        row.width = pen;
    }
    // Blanks that were typed at the end count, as far as they have room.
    row.width = std::max(row.width, std::min(pen, width));
    return row;
}

List<TextLayout::Row> TextLayout::BreakRows(float width, float scale) const {
    // Rows are broken at scale 1, so a width of 200 at scale 2 breaks just like 100 at scale 1.
    const float limit = width > 0 ? width / scale : std::numeric_limits<float>::infinity();
    List<Row> rows;
    for (int start = 0;;) {
        Row& row = rows.Add(NextRow(start, limit));
        row.width *= scale;
        // A row without characters to measure, such as an empty line, takes the text's own size.
        row.size = (row.size > 0 ? row.size : size_) * scale;
        // A line break at the very end opens one more, empty row: "a\n" gives two. An empty text
        // gives one, so callers may use `rows.Last()`.
        const bool endsInBreak = row.end > start && characters_[row.end - 1].code == U'\n';
        if (row.end == characters_.Count() && !endsInBreak) {
            return rows;
        }
        start = row.end;
    }
}

Vector2 TextLayout::SizeOf(const List<Row>& rows, float lineSpacing) {
    Vector2 size;
    for (const Row& row : rows.Span()) {
        size.x = std::max(size.x, row.width);
        // The spacing counts between lines only: two rows of size 20 at spacing 1.5 take 37.5 + 25
        // = 62.5.
        size.y += row.size * LineHeightFactor * (&row == &rows.Last() ? 1 : lineSpacing);
    }
    return size;
}

bool TextLayout::HasRoom(const List<Row>& rows, const TextBox& box) {
    const Vector2 size = SizeOf(rows, box.lineSpacing);
    const bool tooWide = box.rect.width > 0 && size.x > box.rect.width + Tolerance;
    return !tooWide && !IsTooHigh(size.y, rows.Last().size, box.rect);
}

Vector2 TextLayout::Measure(float width, float lineSpacing, float scale) const {
    return SizeOf(BreakRows(width, scale), lineSpacing);
}

bool TextLayout::Fits(const TextBox& box, float scale) const {
    const List<Row> rows = BreakRows(WrapWidth(box), scale);
    return HasRoom(rows, box) && !rows.Exists([](const Row& row) { return row.splitsWord; });
}

void TextLayout::Arrange(const TextBox& box, float scale) {
    List<Row> rows = BreakRows(WrapWidth(box), scale);
    // Settled before any rows are dropped, so a truncated text still reports that it overflows.
    overflows_ = !HasRoom(rows, box);
    float height = SizeOf(rows, box.lineSpacing).y;
    while (box.truncate && rows.Count() > 1 && IsTooHigh(height, rows.Last().size, box.rect)) {
        // The new last row also loses its spacing. Three rows of size 20 at spacing 1.5 take 100;
        // without the third, 100 - 25 - 12.5 = 62.5.
        height -= rows.RemoveLast().size * LineHeightFactor;
        height -= rows.Last().size * LineHeightFactor * (box.lineSpacing - 1);
    }

    const Vector2 anchor = AnchorFraction(box.anchor);
    // In a box 100 high at y 0, a text 40 high has its top at 100, 70 or 40 for upper, middle and
    // lower.
    float top = box.rect.y + (box.rect.height - height) * anchor.y + height;
    lines_.Clear();
    for (const Row& row : rows) {
        PlaceLine(row, {box.rect.x + (box.rect.width - row.width) * anchor.x, top}, scale);
        top -= row.size * LineHeightFactor * box.lineSpacing;
    }
}

void TextLayout::PlaceLine(const Row& row, Vector2 topLeft, float scale) {
    const float height = row.size * LineHeightFactor;
    Vector2 pen(topLeft.x, topLeft.y - row.size * AscentFactor);
    lines_.Add({row.start, row.end, {topLeft.x, topLeft.y - height, row.width, height}, pen.y});
    for (int i = row.start; i < row.end; ++i) {
        TextCharacter& character = characters_[i];
        character.origin = pen;
        // Taken from the measures, so that arranging again does not multiply one scale by another.
        character.advance = measures_[i].advance * scale;
        character.size = measures_[i].size * scale;
        pen.x += character.advance;
    }
}

int TextLayout::LineOf(int position) const {
    return std::max(
        0, lines_.FindLastIndex([&](const TextLine& line) { return line.start <= position; }));
}

float TextLayout::CaretX(const TextLine& line, int position) const {
    if (line.start == line.end) {
        return line.rect.x;
    }
    // Positions outside the line give its left or right end, which RangeRects relies on for ranges
    // that span several lines.
    const TextCharacter& character = characters_[Clamp(position, line.start, line.end - 1)];
    return character.origin.x + (position >= line.end ? character.advance : 0);
}

Rect TextLayout::CaretRect(int position) const {
    const TextLine& line = lines_[LineOf(position)];
    return {CaretX(line, position), line.rect.y, 0, line.rect.height};
}

// Lines run downwards, so the first whose bottom is not above the point is the one; a point below
// them all gets the last.
int TextLayout::NearestCaret(Vector2 point) const {
    const int found =
        lines_.FindIndex([&](const TextLine& line) { return point.y >= line.rect.y; });
    const TextLine& line = found < 0 ? lines_.Last() : lines_[found];
    // The place after a line's last character is the start of the next line.
    const int last = &line == &lines_.Last() ? line.end : line.end - 1;
    int nearest = line.start;
    for (int at = line.start; at < last;) {
        // A step over a group or a tag may pass `last`, hence the test that follows.
        at = StepCaret(at, 1);
        if (at <= last &&
            std::abs(CaretX(line, at) - point.x) < std::abs(CaretX(line, nearest) - point.x)) {
            nearest = at;
        }
    }
    return nearest;
}

int TextLayout::StepCaret(int position, int direction) const {
    const int count = characters_.Count();
    int at = Clamp(position, 0, count);
    // Moves at least once, then on past marks and tags: from 0 in a letter, its accent and a
    // second letter, a step forward gives 2. Both ends of the text stop it.
    do {
        at = Clamp(at + (direction < 0 ? -1 : 1), 0, count);
    } while (at > 0 && at < count && (characters_[at].continues || characters_[at].isMarkup));
    return at;
}

List<Rect> TextLayout::RangeRects(int start, int end) const {
    List<Rect> rects;
    for (const TextLine& line : lines_) {
        if (std::max(start, line.start) < std::min(end, line.end)) {
            const float left = CaretX(line, start);
            rects.Add({left, line.rect.y, CaretX(line, end) - left, line.rect.height});
        }
    }
    return rects;
}

}  // namespace r47
