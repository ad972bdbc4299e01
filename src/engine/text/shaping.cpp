/*
 * Splits the text into runs that share a face and shapes each run as a whole. ShapeCharacters
 * chooses the faces and collects the run; ShapeRun stores the glyphs and adds their advances to
 * the characters they came from. Mark-up is passed over without ending a run, while a control
 * character ends it and gets no glyph.
 */
#include "engine/text/shaping.h"

#include "engine/text/font_faces.h"
#include "engine/text/line_breaks.h"

namespace r47 {
namespace {

constexpr char32_t EmojiSelector = 0xFE0F;
constexpr float TabEms = 1;
// The main faces draw these as wide as a Chinese character.
constexpr std::u32string_view SharedPunctuation = U"‘’“”…·";

FontFaces::Prefer Preference(const List<TextCharacter>& characters, int at) {
    const auto codeAt = [&](int i) { return characters.HasIndex(i) ? characters[i].code : U' '; };
    const char32_t code = codeAt(at);
    if (IsPictograph(code) || codeAt(at + 1) == EmojiSelector) {
        return FontFaces::Prefer::Emoji;
    }
    // The curly quote in "don’t" prefers the Latin face, but with a Chinese character on either
    // side the main one.
    const bool western = code > 0x7F && SharedPunctuation.find(code) != std::u32string_view::npos &&
                         !IsIdeographic(codeAt(at - 1)) && !IsIdeographic(codeAt(at + 1));
    return western ? FontFaces::Prefer::Latin : FontFaces::Prefer::Main;
}

void ShapeRun(int face, const List<ShapeInput>& run, List<TextCharacter>& characters,
              List<TextGlyph>& glyphs) {
    if (run.IsEmpty()) {
        return;
    }
    for (const ShapedGlyph& glyph : FontFaces::Shape(face, run.Span())) {
        TextCharacter& character = characters[glyph.character];
        // Sets a second glyph of the same character after the first: at size 20 an advance of 0.5
        // adds 10, and 10 / 20 starts the next glyph at 0.5. This needs an advance of 0 before
        // shaping.
        const Vector2 pen(character.advance / character.size, 0);
        glyphs.Add({glyph.character, face, glyph.index, pen + glyph.offset});
        character.advance += glyph.advance * character.size;
    }
}

}  // namespace

List<TextGlyph> ShapeCharacters(List<TextCharacter>& characters, Font font) {
    List<TextGlyph> glyphs;
    glyphs.Reserve(characters.Count());
    List<ShapeInput> run;
    int runFace = 0;
    for (int i = 0; i < characters.Count(); ++i) {
        TextCharacter& character = characters[i];
        if (character.isMarkup) {
            continue;
        }
        if (character.code < U' ') {
            character.advance = character.code == U'\t' ? TabEms * character.size : 0;
            ShapeRun(runFace, std::exchange(run, {}), characters, glyphs);
            continue;
        }
        // A mark takes the face of its base, since the two can only be shaped together within one
        // run.
        const int face = character.continues
                             ? runFace
                             : FontFaces::Choose(character.code, font, character.bold,
                                                 Preference(characters, i));
        if (face != runFace) {
            ShapeRun(runFace, std::exchange(run, {}), characters, glyphs);
            runFace = face;
        }
        run.Add({character.code, i});
    }
    ShapeRun(runFace, run, characters, glyphs);
    return glyphs;
}

}  // namespace r47
