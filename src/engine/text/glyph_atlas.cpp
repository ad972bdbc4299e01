#include "engine/text/glyph_atlas.h"

#include <cstring>

#include "engine/render/shader_values.h"
#include "engine/scene/frame_loop.h"

namespace r47 {
namespace {

constexpr int Width = 2048;
constexpr int FirstHeight = 128;
constexpr int UsualHeight = 2048;
constexpr int MaxHeight = 4096;
constexpr int ShelfStep = 4;
// A clear rim, so that filtering neither cuts a glyph's edge nor reaches its neighbour.
constexpr int Rim = 1;
constexpr Rgba ClearWhite{.a = 0};

// Larger glyphs are stretched.
constexpr float MaxPixelSize = 256;
constexpr float SizeSteps = 4;
// Small letters are kept at several fractions of a pixel, or their spacing would be uneven.
constexpr float ShiftedBelow = 36;
constexpr int ShiftSteps = 3;

std::uint64_t Pack(std::initializer_list<std::pair<int, int>> valuesAndBits) {
    std::uint64_t key = 0;
    for (const auto& [value, bits] : valuesAndBits) {
        key = key << bits | static_cast<std::uint64_t>(value);
    }
    return key;
}

// Raises the alpha around a point to that of a disc.
void Stamp(Bitmap& target, Vector2Int center, float radius, float coverage) {
    const int reach = CeilToInt(radius);
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const float inside = Clamp01(radius + coverage - glm::length(Vector2(x, y)));
            std::uint8_t& alpha = target.At(center.x + x, center.y + y).a;
            alpha = std::max(alpha, static_cast<std::uint8_t>(inside * 255));
        }
    }
}

// The height of the shelves that take glyphs of `height` rows: steps of four rows for small ones,
// and an eighth or so taller each for larger ones, so that the glyphs of a text that grows as it
// rises share some shelves, where each of their heights once took a shelf of the atlas's width.
int ShelfHeight(int height) {
    int shelf = ShelfStep;
    while (shelf < height) {
        shelf = std::max(shelf + ShelfStep, DivideUp(shelf * 9, 8 * ShelfStep) * ShelfStep);
    }
    return shelf;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : rowLimit_(UsualHeight) {
    Resize(FirstHeight);
    FrameLoop::Add(FramePhase::Geometry, {this, &GlyphAtlas::Trim});
}

GlyphQuad GlyphAtlas::Place(const TextLayout& layout, const TextGlyph& glyph, Color color,
                            float pixelScale) {
    const TextCharacter& character = layout.Characters()[glyph.character];
    const float scale = Clamp(pixelScale, 1 / character.size, MaxPixelSize / character.size);
    const float pixelSize = std::round(character.size * scale * SizeSteps) / SizeSteps;
    const bool colored = FontFaces::IsColored(glyph.face);
    const float steps = pixelSize < ShiftedBelow && !colored ? ShiftSteps : 1;

    const Vector2 exact = (character.origin + glyph.offset * character.size) * scale;
    const float x = std::round(exact.x * steps) / steps;
    if (!std::isfinite(x)) {
        return {};
    }
    const Vector2 pen(std::floor(x), std::round(exact.y));
    const Entry entry = Find({glyph.face, glyph.index, pixelSize, x - pen.x, character.italic});

    const Color ink = colored ? Colors::White : character.color.value_or(color.WithAlpha(1));
    const Vector2 min = pen + entry.offset;
    return {Rect::FromCorners(min / scale, (min + entry.texels.Size()) / scale), entry.texels,
            ink.WithAlpha(ink.a * color.a)};
}

GlyphAtlas::Entry GlyphAtlas::Find(const GlyphRequest& request) {
    const std::uint64_t key = Pack({{ToInt(request.pixelSize * SizeSteps), 12},
                                    {ToInt(request.shift * ShiftSteps + 0.5F), 2},
                                    {request.italic, 1},
                                    {request.face, 5},
                                    {request.index, 16}});
    if (const Entry* known = glyphs_.Find(key)) {
        return *known;
    }
    const GlyphPicture picture = FontFaces::Draw(request);
    return glyphs_.Add(key, {Store(picture.bitmap), Vector2(picture.offset - Rim)});
}

Rect GlyphAtlas::Thickened(const Rect& texels, float radius) {
    const Rect area = texels.Intersection(Rect::FromCorners({}, texture_->Size()));
    if (area.IsEmpty()) {
        return {};
    }
    const Vector2Int from(area.Min() + static_cast<float>(Rim));
    const std::uint64_t key = Pack({{ToInt(radius * SizeSteps), 12}, {from.y, 16}, {from.x, 16}});
    if (const Rect* known = thickened_.Find(key)) {
        return *known;
    }
    const int reach = CeilToInt(radius);
    const Vector2Int size = glm::max(Vector2Int(area.Size()) - 2 * Rim, 0);
    Bitmap thick(size.x + 2 * reach, size.y + 2 * reach, ClearWhite);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (const float coverage = texture_->GetPixel(from.x + x, from.y + y).a; coverage > 0) {
                Stamp(thick, Vector2Int(x, y) + reach, radius, coverage);
            }
        }
    }
    return thickened_.Add(key, Store(thick));
}

Rect GlyphAtlas::Store(const Bitmap& bitmap) {
    const Vector2Int size = Vector2Int(bitmap.Width(), bitmap.Height()) + 2 * Rim;
    const std::optional<Vector2Int> corner =
        bitmap.Pixels().empty() ? std::nullopt : Allocate(size);
    if (!corner) {
        return {};
    }
    const std::span<std::uint8_t> bytes = texture_->EditRows(corner->y, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const bool rim = std::min({x, y, size.x - 1 - x, size.y - 1 - y}) < Rim;
            const Rgba pixel = rim ? ClearWhite : bitmap.At(x - Rim, y - Rim);
            const std::size_t at = y * Width + corner->x + x;
            std::memcpy(&bytes[at * sizeof(Rgba)], &pixel, sizeof(Rgba));
        }
    }
    return Rect::FromCorners(*corner, *corner + size);
}

std::optional<Vector2Int> GlyphAtlas::Allocate(Vector2Int size) {
    const int height = ShelfHeight(size.y);
    int index = shelves_.FindLastIndex(
        [&](const Shelf& shelf) { return shelf.height == height && shelf.used + size.x <= Width; });
    if (index < 0) {
        // What finds no room is missing for one frame: the atlas is trimmed before the next.
        usedRows_ += height;
        if (usedRows_ > MaxHeight || size.x > Width) {
            return std::nullopt;
        }
        while (usedRows_ > texture_->Height()) {
            Resize(texture_->Height() * 2);
        }
        index = shelves_.Count();
        shelves_.Add({.y = usedRows_ - height, .height = height});
    }
    Shelf& shelf = shelves_[index];
    return Vector2Int(std::exchange(shelf.used, shelf.used + size.x), shelf.y);
}

void GlyphAtlas::Resize(int height) {
    const Ref<Texture> old = std::exchange(texture_, New<Texture>(Width, height));
    if (old && old->Height() < height) {
        std::ranges::copy(old->Bytes(), texture_->EditBytes().begin());
    }
    ShaderGlobals().SetTexture("_GlyphTex", texture_);
}

void GlyphAtlas::Trim() {
    // What has come back right after a trim is all in use, so the limit must lie well above it.
    if (std::exchange(justTrimmed_, false)) {
        rowLimit_ = Clamp(usedRows_ * 2, UsualHeight, MaxHeight);
    }
    if (!std::exchange(renew_, false) && usedRows_ <= rowLimit_) {
        return;
    }
    glyphs_.Clear();
    thickened_.Clear();
    shelves_.Clear();
    usedRows_ = 0;
    justTrimmed_ = true;
    ++generation_;
    Resize(FirstHeight);
}

}  // namespace r47
