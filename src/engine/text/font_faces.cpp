/*
 * Picks a font face for a character, turns runs of characters into placed glyphs with HarfBuzz,
 * and renders single glyphs into bitmaps with FreeType. A face is a number throughout, its place
 * in FaceFiles: Choose returns it, Shape yields glyph indices that have meaning in that face
 * alone, and Draw needs both together. They share one FontLibrary held in the app's state, which
 * opens a file when first asked about it and then keeps it.
 */
#include "engine/text/font_faces.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <memory>

namespace r47 {
namespace {

constexpr std::string_view FontFolder = "/usr/share/fonts/";
// The place of the Simplified Chinese face in the collections.
constexpr int ChineseFace = 2;
// How far a point moves right for its height: one 10 pixels above the baseline moves 2.
constexpr float ItalicSlant = 0.2F;

struct FaceFile {
    std::string_view path;
    int index = 0;
};

// The first three groups run sans, sans bold, serif, serif bold.
constexpr int MainFaces = 0;
constexpr int ThaiFaces = 4;
constexpr int LatinFaces = 8;
constexpr int EmojiFace = 12;
// Choose names these three rows one by one, so a further symbol face must be added there too.
constexpr int SymbolFaces = 13;
// Row order carries meaning: a group's start plus the variant gives the face, so serif bold Thai
// is 4 + 3 = 7. The glyph atlas packs this number into 5 bits, which leaves room for faces 0 to
// 31.
constexpr FaceFile FaceFiles[] = {
    {"opentype/noto/NotoSansCJK-Regular.ttc", ChineseFace},
    {"opentype/noto/NotoSansCJK-Bold.ttc", ChineseFace},
    {"opentype/noto/NotoSerifCJK-Regular.ttc", ChineseFace},
    {"opentype/noto/NotoSerifCJK-Bold.ttc", ChineseFace},
    {"truetype/noto/NotoSansThai-Regular.ttf"},
    {"truetype/noto/NotoSansThai-Bold.ttf"},
    {"truetype/noto/NotoSerifThai-Regular.ttf"},
    {"truetype/noto/NotoSerifThai-Bold.ttf"},
    {"truetype/noto/NotoSans-Regular.ttf"},
    {"truetype/noto/NotoSans-Bold.ttf"},
    {"truetype/noto/NotoSerif-Regular.ttf"},
    {"truetype/noto/NotoSerif-Bold.ttf"},
    {"truetype/noto/NotoColorEmoji.ttf"},
    {"truetype/noto/NotoSansSymbols-Regular.ttf"},
    {"truetype/noto/NotoSansSymbols2-Regular.ttf"},
    {"truetype/noto/NotoSansMath-Regular.ttf"},
};

template <class T, auto destroy>
using Owned = std::unique_ptr<T, decltype([](T* object) { destroy(object); })>;

class FontLibrary {
public:
    // A missing file gives a font without glyphs.
    hb_font_t* Shaper(int face) {
        // at() throws for a number outside the table, before the unchecked FaceFiles[face] below.
        Face& entry = faces_.at(face);
        if (!entry.shaper) {
            Open(entry, FaceFiles[face]);
        }
        return entry.shaper.get();
    }

    // Null for a missing file.
    FT_Face Drawer(int face) {
        // Called for its side effect: it fills entry.file, whose bytes FreeType needs below.
        Shaper(face);
        Face& entry = faces_.at(face);
        if (entry.drawer) {
            return entry.drawer.get();
        }
        if (FT_Library library = nullptr; !freeType_ && FT_Init_FreeType(&library) == 0) {
            freeType_.reset(library);
        }
        unsigned length = 0;
        const auto* bytes =
            reinterpret_cast<const FT_Byte*>(hb_blob_get_data(entry.file.get(), &length));
        FT_Face drawer = nullptr;
        // FreeType reads the bytes in place, so the blob must outlive the face. A failure shows as
        // a drawer still null, and the next call tries again.
        FT_New_Memory_Face(freeType_.get(), bytes, length, FaceFiles[face].index, &drawer);
        entry.drawer.reset(drawer);
        return drawer;
    }

    hb_buffer_t* Buffer() const { return buffer_.get(); }
    int OpenCount() const { return openCount_; }

private:
    // Members are destroyed from last to first, so the drawer closes before the file it reads is
    // released.
    struct Face {
        Owned<hb_blob_t, hb_blob_destroy> file;
        Owned<hb_font_t, hb_font_destroy> shaper;
        Owned<FT_FaceRec, FT_Done_Face> drawer;
    };

    void Open(Face& entry, const FaceFile& file) {
        const std::string path = std::string(FontFolder).append(file.path);
        entry.file.reset(hb_blob_create_from_file(path.c_str()));
        // A missing file gives an empty blob, not null. The shaper made from it is not null
        // either, so the error is logged once, though the file still counts as opened.
        if (hb_blob_get_length(entry.file.get()) == 0) {
            Log::Error("The font {0} is missing", path);
        }
        const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(entry.file.get(), file.index));
        entry.shaper.reset(hb_font_create(face.get()));
        ++openCount_;
    }

    // Declared before faces_ so that it is destroyed after them: FT_Done_FreeType frees the faces
    // still open, and closing one afterwards would free it twice.
    Owned<FT_LibraryRec_, FT_Done_FreeType> freeType_;
    std::array<Face, std::size(FaceFiles)> faces_;
    Owned<hb_buffer_t, hb_buffer_destroy> buffer_{hb_buffer_create()};
    int openCount_ = 0;
};

bool Has(int face, char32_t code) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(AppState<FontLibrary>().Shaper(face), code, &glyph) != 0;
}

// Bitmaps here count rows upwards, FreeType's from the top: of 10 rows, y = 0 reads row 9. The
// pitch is used since rows may be padded.
const std::uint8_t* RowFromBottom(const FT_Bitmap& bitmap, int y) {
    return bitmap.buffer + (static_cast<int>(bitmap.rows) - 1 - y) * bitmap.pitch;
}

// Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 12.25 pixels become 784. The
// size is set on each call because all sizes share the face.
GlyphPicture DrawOutline(FT_Face face, const GlyphRequest& request) {
    // Light hinting moves points only up and down, so advances hold at every size.
    if (FT_Set_Char_Size(face, 0, ToInt(request.pixelSize * 64), 72, 72) != 0 ||
        FT_Load_Glyph(face, request.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return {};
    }
    FT_GlyphSlot slot = face->glyph;
    if (request.italic) {
        // In 16.16 fixed point, 0x10000 is 1. Slant and shift change the outline, so both must
        // precede the rendering.
        const FT_Matrix slant{0x10000, ToInt(ItalicSlant * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &slant);
    }
    FT_Outline_Translate(&slot->outline, ToInt(request.shift * 64), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    Bitmap bitmap(static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            bitmap.At(x, y) = {.a = RowFromBottom(slot->bitmap, y)[x]};
        }
    }
    // bitmap_top is the height of the top edge above the baseline: 9 with 12 rows puts the lower
    // edge at -3.
    const Vector2Int offset(slot->bitmap_left, slot->bitmap_top - bitmap.Height());
    return {std::move(bitmap), offset};
}

// The mean of a block of premultiplied BGRA pixels.
Rgba Average(const FT_Bitmap& source, Vector2Int from, Vector2Int to) {
    Vector4 sum;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            const std::uint8_t* pixel = RowFromBottom(source, y) + x * 4;
            sum += Vector4(pixel[2], pixel[1], pixel[0], pixel[3]);
        }
    }
    if (sum.w == 0) {
        return {0, 0, 0, 0};
    }
    const auto count = static_cast<float>((to.x - from.x) * (to.y - from.y));
    // Dividing by the summed alpha undoes the premultiplication, so clear pixels do not darken an
    // edge: one opaque red and one clear pixel give pure red at alpha 0.5.
    return Rgba::From({sum.x / sum.w, sum.y / sum.w, sum.z / sum.w, sum.w / count / 255});
}

// Emoji come as pictures of one size.
GlyphPicture DrawEmoji(FT_Face face, const GlyphRequest& request) {
    // Average reads four bytes a pixel, so any other pixel format is turned away here.
    if (FT_Select_Size(face, 0) != 0 || FT_Load_Glyph(face, request.index, FT_LOAD_COLOR) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        return {};
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    const float scale = request.pixelSize / face->size->metrics.y_ppem;
    const Vector2Int full(source.width, source.rows);
    const Vector2Int size(glm::ceil(Vector2(full) * scale));
    Bitmap bitmap(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vector2Int from = Vector2Int(x, y) * full / size;
            // Whole-number division leaves no gaps between blocks: 110 rows drawn as 28 start with
            // rows 0 to 2 and end with 106 to 109. When enlarging, a block could be empty, hence
            // at least one pixel.
            const Vector2Int to = glm::max(Vector2Int(x + 1, y + 1) * full / size, from + 1);
            bitmap.At(x, y) = Average(source, from, to);
        }
    }
    const Vector2 offset(face->glyph->bitmap_left, face->glyph->bitmap_top - full.y);
    return {std::move(bitmap), Vector2Int(glm::round(offset * scale))};
}

}  // namespace

int FontFaces::Choose(char32_t code, Font font, bool bold, Prefer prefer) {
    const int variant = (font == Font::Serif ? 2 : 0) + (bold ? 1 : 0);
    const int main = MainFaces + variant;
    const int latin = LatinFaces + variant;
    const int first = prefer == Prefer::Emoji ? EmojiFace : prefer == Prefer::Latin ? latin : main;
    // Has opens a face's file to look into it, so the order also decides which files get opened.
    // Repeated faces merely cost a second look.
    for (const int face : {first, main, ThaiFaces + variant, latin, EmojiFace, SymbolFaces,
                           SymbolFaces + 1, SymbolFaces + 2}) {
        if (Has(face, code)) {
            return face;
        }
    }
    return main;
}

bool FontFaces::IsColored(int face) { return face == EmojiFace; }

List<ShapedGlyph> FontFaces::Shape(int face, std::span<const ShapeInput> run) {
    // Ligatures would leave letters without a quad of their own.
    static constexpr hb_feature_t Features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};

    hb_font_t* font = AppState<FontLibrary>().Shaper(face);
    hb_buffer_t* buffer = AppState<FontLibrary>().Buffer();
    hb_buffer_clear_contents(buffer);
    // hb_buffer_add does not set this itself, and guessing the properties below requires it.
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // By default a mark takes the cluster of its base letter; here it starts with its own
    // character number.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    for (const ShapeInput& input : run) {
        hb_buffer_add(buffer, input.code, input.character);
    }
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Otherwise the machine's locale would choose the forms of the glyphs.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    // Fills in only what is unset, here the script; the direction and language above stand.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, Features, std::size(Features));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // No scale was set on the font, so positions are in its design units: 500 of 1000 is an
    // advance of 0.5 em.
    const auto em = static_cast<float>(hb_face_get_upem(hb_font_get_face(font)));
    List<ShapedGlyph> glyphs;
    glyphs.Reserve(static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, and cluster the character number passed
        // in. Glyphs need not match characters one to one.
        glyphs.Add({.character = static_cast<int>(infos[i].cluster),
                    .index = static_cast<int>(infos[i].codepoint),
                    .advance = static_cast<float>(places[i].x_advance) / em,
                    .offset = Vector2(places[i].x_offset, places[i].y_offset) / em});
    }
    return glyphs;
}

GlyphPicture FontFaces::Draw(const GlyphRequest& request) {
    FT_Face face = AppState<FontLibrary>().Drawer(request.face);
    if (!face) {
        return {};
    }
    // Emoji ignore the slant and the shift; the atlas asks for no shift with colored faces.
    return IsColored(request.face) ? DrawEmoji(face, request) : DrawOutline(face, request);
}

int FontFaces::OpenCount() { return AppState<FontLibrary>().OpenCount(); }

}  // namespace r47
