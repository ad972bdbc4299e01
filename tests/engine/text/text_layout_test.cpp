#include "engine/text/text_layout.h"

#include "engine/text/font_faces.h"
#include "engine/text/markup.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using testing::ElementsAre;

TextLayout Set(std::string_view text, float width = 0, float height = 0) {
    TextLayout layout(text, {.size = 20});
    // The top edge lies at y = 0 whatever the height, so lines run down into negative y: the first
    // at -25, the second at -50.
    layout.Arrange({.rect = {0, -height, width, height}});
    return layout;
}

std::string LinesOf(std::string_view text, float width) {
    return Join("|", Set(text, width).Lines().Select([&](const TextLine& line) {
        return Substring(text, line.start, line.end - line.start);
    }));
}

TEST(TextLayout, HasAGlyphForEveryScriptInBothFamilies) {
    for (const Font font : {Font::Sans, Font::Serif}) {
        const TextLayout layout("Lord 主公國 영주 Tướng quân ท่านแม่ทัพ 🌾 ⚔ ★ →", {.font = font});
        EXPECT_GT(layout.Glyphs().Count(), 30);
        for (const TextGlyph& glyph : layout.Glyphs()) {
            EXPECT_NE(glyph.index, 0) << "character " << glyph.character;
        }
    }
}

TEST(TextLayout, OpensOnlyTheFontsThatItNeeds) {
    Set("");
    // The count is absolute, so no font may be open when the test begins.
    EXPECT_EQ(FontFaces::OpenCount(), 0);
    Set("Level 12 主公");
    EXPECT_EQ(FontFaces::OpenCount(), 1);
}

TEST(TextLayout, KernsAndJoinsEmoji) {
    const auto width = [](std::string_view text) { return Set(text).Lines()[0].rect.width; };
    EXPECT_LT(width("AV"), width("A") + width("V"));
    EXPECT_FLOAT_EQ(width("A<color=red>V</color>"), width("AV"));
    for (const char* emoji : {"👨‍👩‍👧", "👍🏽", "🇻🇳", "❤️"}) {
        const TextLayout layout = Set(emoji);
        ASSERT_EQ(layout.Glyphs().Count(), 1) << emoji;
        EXPECT_TRUE(FontFaces::IsColored(layout.Glyphs()[0].face)) << emoji;
        EXPECT_EQ(layout.StepCaret(0, 1), Length(emoji)) << emoji;
    }
}

TEST(TextLayout, WrapsEachScriptInItsOwnWay) {
    // Width 61 takes three Han characters (60). A comma may not begin a line, so 大 goes down with
    // it; 《 may not end one, so it leaves the first line although it would fit. Trailing spaces
    // and newlines stay with the line they end.
    const struct {
        const char* text;
        float width;
        const char* lines;
    } cases[] = {
        {"train more troops", 110, "train more |troops"},
        {"speed-up", 70, "speed-|up"},
        {"wwwwww", 50, "www|www"},
        {"ww\u00A0ww\u00A0ww", 58, "ww\u00A0w|w\u00A0ww"},
        {"a\n\nb\n", 100, "a\n|\n|b\n|"},
        {"天下大势分久必合", 61, "天下大|势分久|必合"},
        {"天下大，势分", 61, "天下|大，势|分"},
        {"天下《大势》", 61, "天下|《大|势》"},
        {"영주님 환영합니다", 110, "영주님 |환영합니다"},
        {"กองทัพของเราพร้อมรบ", 72, "กองทัพ|ของเรา|พร้อมรบ"},
        {"ที่ที่", 1, "ที่|ที่"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LinesOf(row.text, row.width), row.lines);
    }
}

TEST(TextLayout, AlignsAndTruncates) {
    TextLayout layout("主公\n主\n公", {.size = 20});
    layout.Arrange({.rect = {0, 0, 100, 200}, .anchor = TextAnchor::LowerRight, .lineSpacing = 2});
    EXPECT_THAT(layout.Lines().Select([](const TextLine& line) { return line.rect; }),
                ElementsAre(Rect{60, 100, 40, 25}, Rect{80, 50, 20, 25}, Rect{80, 0, 20, 25}));
    EXPECT_FALSE(layout.Overflows());

    // Three lines need 75, so two are kept, and Overflows still reports the cut.
    layout.Arrange({.rect = {0, 0, 100, 50}, .anchor = TextAnchor::MiddleCenter, .truncate = true});
    ASSERT_EQ(layout.Lines().Count(), 2);
    EXPECT_EQ(layout.Lines()[0].rect, (Rect{30, 25, 40, 25}));
    EXPECT_TRUE(layout.Overflows());
}

TEST(TextLayout, PlacesCaretsAndRanges) {
    const TextLayout layout = Set("天下大势\n", 61);
    EXPECT_EQ(layout.CaretRect(2), (Rect{40, -25, 0, 25}));
    // A caret at a wrap belongs to the start of the next line, not the end of the one before.
    // Index 99 is held to 5, the end of the text.
    EXPECT_EQ(layout.CaretRect(3), (Rect{0, -50, 0, 25}));
    EXPECT_EQ(layout.CaretRect(99), (Rect{0, -75, 0, 25}));
    EXPECT_EQ(layout.NearestCaret({28, 100}), 1);
    EXPECT_EQ(layout.NearestCaret({500, -30}), 4);
    EXPECT_EQ(layout.NearestCaret({500, -500}), 5);
    EXPECT_THAT(layout.RangeRects(1, 4), ElementsAre(Rect{20, -25, 40, 25}, Rect{0, -50, 20, 25}));
    EXPECT_EQ(Set("").CaretRect(0).height, 25);
}

TEST(Markup, NestsStyles) {
    // Closing the blue returns to the red around it, and since the red is not closed, d keeps it.
    List<TextCharacter> shown = ReadMarkup(
        "a<color=#ff0000><size=40>b<color=blue><b>c</b></color></size><i>d", {.size = 20});
    shown.RemoveAll([](const TextCharacter& character) { return character.isMarkup; });
    ASSERT_EQ(shown.Count(), 4);
    EXPECT_THAT(shown.Select([](const TextCharacter& c) { return c.size; }),
                ElementsAre(20, 40, 40, 20));
    EXPECT_THAT(shown.Select([](const TextCharacter& c) { return c.color; }),
                ElementsAre(std::nullopt, Colors::Red, Colors::Blue, Colors::Red));
    EXPECT_TRUE(shown[2].bold && !shown[3].bold && shown[3].italic);
}

TEST(Markup, MakesTheBestOfBadInput) {
    // Tags of a known kind vanish even when their value is bad or nothing is open to close;
    // unknown or unfinished ones stay as text.
    const std::pair<const char*, const char*> cases[] = {
        {"1 < 2 > 0", "1 < 2 > 0"},        {"<u>a</u>", "<u>a</u>"},
        {"a</color></b>b", "ab"},          {"<color=#ff", "<color=#ff"},
        {"<color=nope>a<size=-5>b", "ab"}, {"<size=99999999999>a<>", "a<>"},
        {"a\xFF<b>\xE4", "a\uFFFD\uFFFD"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(StripMarkup(text), shown);
        EXPECT_FALSE(Set(text, 30).Glyphs().IsEmpty());
    }
    EXPECT_EQ(TextLayout("<b>", {.richText = false}).Glyphs().Count(), 3);
}

}  // namespace
}  // namespace r47
