/*
 * Turns a line of text into SVG by asking FreeType for each character. Emoji become embedded PNG
 * images and everything else becomes outline paths. Each glyph is placed at the running width,
 * then the whole line is shifted to the centre and shrunk if it is too wide. The two font faces
 * are loaded once and shared by all callers, so a lock covers the work.
 */
#include "devtools/pack/art/glyphs.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <openssl/evp.h>

#include <mutex>

#include "devtools/pack/art/bitmap.h"

namespace r47::pack {
namespace {

constexpr const char* SerifFile = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc";
// A .ttc file is a collection, and this index picks one face from it.
constexpr int SimplifiedChineseFace = 2;
constexpr const char* EmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr char32_t EmojiSelector = 0xFE0F;

// The middle of an ideograph above the baseline, in parts of its size.
constexpr float IdeographMiddle = 0.38f;

class Fonts {
public:
    // FreeType returns zero for success, so the chain stops at the first failure. The emoji font
    // holds bitmaps of fixed sizes, one of which must be selected before loading a character.
    Fonts() {
        if (FT_Init_FreeType(&library_) ||
            FT_New_Face(library_, SerifFile, SimplifiedChineseFace, &serif) ||
            FT_New_Face(library_, EmojiFile, 0, &emoji) || FT_Select_Size(emoji, 0)) {
            // The destructor does not run when the constructor throws, so the library is released
            // here.
            FT_Done_FreeType(library_);
            throw Error("the Noto fonts of packages.txt are not installed");
        }
    }
    // Releasing the library also releases the faces opened from it.
    ~Fonts() { FT_Done_FreeType(library_); }

    FT_Face serif = nullptr;
    FT_Face emoji = nullptr;
    std::mutex mutex;

private:
    FT_Library library_ = nullptr;
};

// Drawn with its left edge at x = 0.
struct Glyph {
    std::string svg;
    float width = 0;
};

// Collects the SVG path while FreeType walks an outline, with `this` passed along as the user
// pointer.
struct PathWriter {
    float scale;
    float baseline;
    std::string path;

    template <char Command, class... Points>
    static int Add(Points... points, void* user) {
        auto& writer = *static_cast<PathWriter*>(user);
        // FreeType does not announce the end of a contour, so a new move closes the one before it.
        writer.path += Command == 'M' && !writer.path.empty() ? "Z" : "";
        writer.path += Command;
        for (const FT_Vector* point : {points...}) {
            writer.path += Format("{0:0.###} {1:0.###} ", point->x * writer.scale,
                                  writer.baseline - point->y * writer.scale);
        }
        // Any other value would stop the walk.
        return 0;
    }
};

Glyph Outline(FT_Face face, char32_t character, float size) {
    using Point = const FT_Vector*;
    constexpr FT_Outline_Funcs Steps = {.move_to = PathWriter::Add<'M', Point>,
                                        .line_to = PathWriter::Add<'L', Point>,
                                        .conic_to = PathWriter::Add<'Q', Point, Point>,
                                        .cubic_to = PathWriter::Add<'C', Point, Point, Point>};
    // Glyph index 0 means that the font lacks the character. Without scaling, points and advances
    // come in font units.
    if (!FT_Get_Char_Index(face, character) || FT_Load_Char(face, character, FT_LOAD_NO_SCALE)) {
        throw Error(Format("no font has the character {0}", Utf8::Encode(character)));
    }
    // At size 100 with 1000 units to the em, the scale is 0.1 and the baseline 38, so a point at
    // height 380 lands on y = 0.
    PathWriter writer{.scale = size / face->units_per_EM, .baseline = size * IdeographMiddle};
    FT_Outline_Decompose(&face->glyph->outline, &Steps, &writer);
    // A space has no contours: it draws nothing but keeps its advance. The last contour is closed
    // here, as no move follows it.
    return {writer.path.empty() ? "" : Format("<path d='{0}Z'/>", writer.path),
            face->glyph->advance.x * writer.scale};
}

std::string Base64(std::string_view bytes) {
    // Room for four characters per three bytes, rounded up, and the closing zero that OpenSSL
    // writes. Five bytes reserve 9: eight characters and the zero, which the resize drops.
    std::string text(bytes.size() / 3 * 4 + 5, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size())));
    return text;
}

// librsvg would draw emoji as black outlines, so they go in as pictures.
Glyph Emoji(FT_Face face, char32_t character, float size) {
    if (FT_Load_Char(face, character, FT_LOAD_COLOR) ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw Error(Format("the emoji {0} has no picture", Utf8::Encode(character)));
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    const Bitmap bitmap =
        Bitmap::FromPremultiplied(source.buffer, source.width, source.rows, source.pitch);
    // Keeps the proportions: a bitmap of 136x128 at size 64 comes out 68 wide.
    const float width = size * bitmap.width / bitmap.height;
    return {Format("<image y='{0}' width='{1}' height='{2}' href='data:image/png;base64,{3}'/>",
                   -size / 2, width, size, Base64(bitmap.ToPng())),
            width};
}

}  // namespace

std::string GlyphsToSvg(std::string_view text, float size, float maxWidth) {
    static Fonts fonts;
    // Loading a character replaces the one glyph slot of its face, and pages draw their pictures
    // in parallel, so the faces must not be used by two threads at once.
    const std::lock_guard lock(fonts.mutex);
    std::string svg;
    float x = 0;
    for (const char32_t character : Utf8::Decode(text)) {
        // The selector only asks for the emoji form of the character before it and has no shape of
        // its own.
        if (character == EmojiSelector) {
            continue;
        }
        // The emoji font also lists the digits, for its key caps.
        const bool isEmoji = character > 0xFF && FT_Get_Char_Index(fonts.emoji, character);
        const Glyph glyph =
            isEmoji ? Emoji(fonts.emoji, character, size) : Outline(fonts.serif, character, size);
        svg += Format("<g transform='translate({0})'>{1}</g>", x, glyph.svg);
        x += glyph.width;
    }
    const std::string line = Format("<g transform='translate({0})'>{1}</g>", -x / 2, svg);
    if (maxWidth <= 0 || x <= maxWidth) {
        return line;
    }
    return Format("<g transform='scale({0})'>{1}</g>", maxWidth / x, line);
}

}  // namespace r47::pack
