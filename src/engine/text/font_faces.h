// The font files behind all text. Each is mapped when a character first needs it, and read for
// drawing only when a glyph is first drawn.
#pragma once

#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/text/text_style.h"

namespace r47 {

struct ShapeInput {
    char32_t code = 0;
    int character = 0;
};

// Lengths are in ems.
struct ShapedGlyph {
    int character = 0;
    int index = 0;
    float advance = 0;
    Vector2 offset;
};

struct GlyphRequest {
    int face = 0;
    int index = 0;
    float pixelSize = 0;
    // The fraction of a pixel by which it lies to the right.
    float shift = 0;
    bool italic = false;
};

struct GlyphPicture {
    // White, unless it is an emoji.
    Bitmap bitmap;
    // Of its lower left corner, from the pen.
    Vector2Int offset;
};

namespace FontFaces {

// What a character prefers when several faces have it.
enum class Prefer { Main, Latin, Emoji };

// The first face that has the character, or else the main one, which draws a box.
int Choose(char32_t code, Font font, bool bold, Prefer prefer);
bool IsColored(int face);

List<ShapedGlyph> Shape(int face, std::span<const ShapeInput> run);
GlyphPicture Draw(const GlyphRequest& request);

// How many files this run has opened.
int OpenCount();

}  // namespace FontFaces
}  // namespace r47
