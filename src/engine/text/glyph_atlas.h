// The one texture that holds all glyphs, each drawn at the size it has on the screen. Shaders find
// it as "_GlyphTex".
#pragma once

#include "engine/render/texture.h"
#include "engine/text/font_faces.h"
#include "engine/text/text_layout.h"

namespace r47 {

struct GlyphQuad {
    // In the layout's units; empty for a blank.
    Rect rect;
    // In texels, which stay valid while the atlas grows.
    Rect texels;
    Color color;
};

// The alpha of `coverage`, a byte for each of `size` pixels row after row, spread by a disc of
// `radius` pixels: each pixel raises those around it to the alpha of a disc of `radius` and its
// own coverage. Larger by `CeilToInt(radius)` whole pixels all round, white, for an outline.
Bitmap ThickenCoverage(std::span<const std::uint8_t> coverage, Vector2Int size, float radius);

// Reached as AppState<GlyphAtlas>().
class GlyphAtlas : public Object {
public:
    GlyphAtlas();

    // A glyph of an arranged layout, lying on whole pixels when a unit is `pixelScale` of them.
    GlyphQuad Place(const TextLayout& layout, const TextGlyph& glyph, Color color,
                    float pixelScale);
    // A copy of a glyph, thickened by `radius` texels and larger by as many whole ones all round.
    Rect Thickened(const Rect& texels, float radius);

    // Replaced when the atlas grows, or shrinks to what it holds after it has dropped its glyphs.
    const Ref<Texture>& texture() const { return texture_; }
    // Changes, between two frames, when the atlas has dropped its glyphs to make room: the texels
    // of a glyph placed before then may hold another. Never 0.
    int Generation() const { return generation_; }
    // Drops all glyphs before the next frame places its texts, so that the atlas holds only what
    // is shown from then on: for a scene left behind, whose texts grew it.
    void Renew() { renew_ = true; }
    // How many glyphs and outlines it has drawn so far. What a trim drops and the frame after it
    // shows again is copied back instead, within a bound.
    int Drawn() const { return drawn_; }
    // The rows that its glyphs take, from the first.
    int UsedRows() const { return usedRows_; }

private:
    struct Entry {
        Rect texels;
        Vector2 offset;
    };

    // The pixels of a glyph or an outline dropped at the last trim, within its rim, which come
    // back by a copy where the frame after the trim shows them again.
    struct Kept {
        Bitmap picture;
        Vector2 offset;
    };

    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    Entry Find(const GlyphRequest& request);
    Rect Store(const Bitmap& bitmap);
    std::optional<Vector2Int> Allocate(Vector2Int size);
    void Resize(int height);
    void Trim();
    // Copies what a trim drops, up to a bound, for the frame after it.
    void KeepDropped();
    Bitmap Copy(const Rect& texels) const;

    Ref<Texture> texture_;
    Dict<std::uint64_t, Entry> glyphs_;
    Dict<std::uint64_t, Rect> thickened_;
    // Of each glyph stored, by the corner within its rim: its key, which names its outlines.
    Dict<std::uint64_t, std::uint64_t> glyphAt_;
    // By the glyph's key, and for outlines by the glyph's key and the radius.
    Dict<std::uint64_t, Kept> keptGlyphs_;
    Dict<std::pair<std::uint64_t, int>, Kept> keptOutlines_;
    List<Shelf> shelves_;
    int usedRows_ = 0;
    // The rows from the first that may still hold glyphs dropped at a trim.
    int staleRows_ = 0;
    int rowLimit_;
    bool justTrimmed_ = false;
    bool renew_ = false;
    int generation_ = 1;
    int drawn_ = 0;
};

}  // namespace r47
