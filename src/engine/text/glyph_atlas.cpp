#include "engine/text/glyph_atlas.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/shader_values.h"
#include "engine/scene/frame_loop.h"

namespace r47 {
namespace {

constexpr int Width = 2048;
constexpr int FirstHeight = 128;
constexpr int UsualHeight = 2048;
constexpr int MaxHeight = 4096;
constexpr int ShelfStep = 4;
// The texture grows and shrinks in steps of this many rows.
constexpr int HeightStep = 64;
// A clear rim, so that filtering neither cuts a glyph's edge nor reaches its neighbour.
constexpr int Rim = 1;
constexpr Rgba ClearWhite{.a = 0};

// What a trim keeps of the glyphs and outlines that it drops, for the frame after it: a scene
// left behind, a battle's start above all, renews the atlas while most of what is shown stays.
constexpr std::size_t MostKeptBytes = 4 << 20;

// The bytes of an outline raised together.
constexpr int Lane = 16;

// The stamps of an outline of one radius.
struct Stamps {
    float radius = -1;
    std::vector<float> distances;
    std::array<std::vector<std::uint8_t>, 256> byCoverage;
};

// Raises each byte of a lane to the one beside it in another, all at once.
void RaiseLane(std::uint8_t* target, const std::uint8_t* by) {
    std::array<std::uint8_t, Lane> raised;
    std::array<std::uint8_t, Lane> other;
    std::memcpy(raised.data(), target, Lane);
    std::memcpy(other.data(), by, Lane);
    for (int i = 0; i < Lane; ++i) {
        raised[i] = std::max(raised[i], other[i]);
    }
    std::memcpy(target, raised.data(), Lane);
}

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

std::uint64_t CornerKey(Vector2Int corner) { return Pack({{corner.y, 16}, {corner.x, 16}}); }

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

// A texture for `rows` with room for a quarter as much again, in steps of HeightStep: its copy on
// the graphics card is as large, so that growing it twice as high would leave up to half of both
// unused.
int RoomFor(int rows) {
    const int room = std::max(FirstHeight, rows + rows / 4);
    return std::min(MaxHeight, DivideUp(room, HeightStep) * HeightStep);
}

}  // namespace

Bitmap ThickenCoverage(std::span<const std::uint8_t> coverage, Vector2Int size, float radius) {
    const int reach = std::max(CeilToInt(radius), 0);
    const int side = 2 * reach + 1;
    const int width = size.x + 2 * reach;
    const int height = size.y + 2 * reach;
    // A pixel of coverage `c` raises each pixel of the square around it to the alpha of a disc of
    // `radius + c` there: a stamp for each coverage that the glyphs have, made as it is first met
    // and kept for the radius. Its rows are
    // whole lanes wide, and what lies past the square is clear, so that a row is raised a lane at
    // a time.
    const int lanes = DivideUp(side, Lane) * Lane;
    // A few radii are kept, as a number drawn at two sizes has two.
    thread_local std::array<Stamps, 4> kept;
    thread_local std::size_t next = 0;
    Stamps* found = nullptr;
    for (Stamps& each : kept) {
        found = each.radius == radius ? &each : found;
    }
    if (!found) {
        found = &kept[next];
        next = (next + 1) % kept.size();
        found->radius = -1;
    }
    Stamps& stamps = *found;
    if (stamps.radius != radius) {
        stamps.radius = radius;
        stamps.distances.assign(static_cast<std::size_t>(side) * side, 0);
        for (int y = -reach; y <= reach; ++y) {
            for (int x = -reach; x <= reach; ++x) {
                stamps.distances[(y + reach) * side + x + reach] = glm::length(Vector2(x, y));
            }
        }
        for (std::vector<std::uint8_t>& stamp : stamps.byCoverage) {
            stamp.clear();
        }
    }
    const auto stampOf = [&](std::uint8_t alpha) -> const std::uint8_t* {
        std::vector<std::uint8_t>& stamp = stamps.byCoverage[alpha];
        if (stamp.empty()) {
            const float covered = alpha / 255.0F;
            stamp.resize(static_cast<std::size_t>(side) * lanes);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    stamp[y * lanes + x] = static_cast<std::uint8_t>(
                        Clamp01(radius + covered - stamps.distances[y * side + x]) * 255);
                }
            }
        }
        return stamp.data();
    };
    // The glyph with a clear pixel all round, and the outline with room for a lane past its rows.
    const int pitch = size.x + 2;
    std::vector<std::uint8_t> source(static_cast<std::size_t>(pitch) * (size.y + 2));
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(&coverage[y * size.x], size.x, &source[(y + 1) * pitch + 1]);
    }
    const int thickPitch = width + lanes;
    std::vector<std::uint8_t> thick(static_cast<std::size_t>(thickPitch) * height);
    for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* row = &source[(y + 1) * pitch + 1];
        for (int x = 0; x < size.x; ++x) {
            const std::uint8_t alpha = row[x];
            if (alpha == 0) {
                continue;
            }
            const std::uint8_t* stamp = stampOf(alpha);
            // A pixel whose four neighbours are covered as much adds nothing but its own place:
            // wherever its disc reaches, the neighbour on the way there reaches as far and
            // nearer, and so on until a pixel that stamps or the place itself.
            if (row[x - 1] >= alpha && row[x + 1] >= alpha && row[x - pitch] >= alpha &&
                row[x + pitch] >= alpha) {
                std::uint8_t& own = thick[(y + reach) * thickPitch + x + reach];
                own = std::max(own, stamp[reach * lanes + reach]);
                continue;
            }
            for (int line = 0; line < side; ++line, stamp += lanes) {
                std::uint8_t* target = &thick[(y + line) * thickPitch + x];
                for (int lane = 0; lane < lanes; lane += Lane) {
                    RaiseLane(target + lane, stamp + lane);
                }
            }
        }
    }
    Bitmap picture(width, height, ClearWhite);
    const std::span<Rgba> pixels = picture.Pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * width + x].a = thick[y * thickPitch + x];
        }
    }
    return picture;
}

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
    Entry entry;
    if (const Kept* kept = keptGlyphs_.Find(key)) {
        entry = {Store(kept->picture), kept->offset};
    } else {
        const GlyphPicture picture = FontFaces::Draw(request);
        entry = {Store(picture.bitmap), Vector2(picture.offset - Rim)};
        ++drawn_;
    }
    if (!entry.texels.IsEmpty()) {
        glyphAt_.Add(CornerKey(Vector2Int(entry.texels.Min()) + Rim), key);
    }
    return glyphs_.Add(key, entry);
}

Rect GlyphAtlas::Thickened(const Rect& texels, float radius) {
    const Rect area = texels.Intersection(Rect::FromCorners({}, texture_->Size()));
    if (area.IsEmpty()) {
        return {};
    }
    const Vector2Int from(area.Min() + static_cast<float>(Rim));
    const int radiusKey = ToInt(radius * SizeSteps);
    const std::uint64_t key = Pack({{radiusKey, 12}, {from.y, 16}, {from.x, 16}});
    if (const Rect* known = thickened_.Find(key)) {
        return *known;
    }
    if (const std::uint64_t* glyph = glyphAt_.Find(CornerKey(from))) {
        if (const Kept* kept = keptOutlines_.Find({*glyph, radiusKey})) {
            return thickened_.Add(key, Store(kept->picture));
        }
    }
    const Vector2Int size = glm::max(Vector2Int(area.Size()) - 2 * Rim, 0);
    const std::span<const std::uint8_t> bytes = texture_->Bytes();
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size.x) * size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(from.y + y) * Width + from.x + x;
            coverage[y * size.x + x] = bytes[pixel * sizeof(Rgba) + offsetof(Rgba, a)];
        }
    }
    const Bitmap thick = ThickenCoverage(coverage, size, radius);
    ++drawn_;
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
    const std::span<const Rgba> pixels = bitmap.Pixels();
    const auto clear = [](std::uint8_t* at, int count) {
        for (int i = 0; i < count; ++i) {
            std::memcpy(at + i * sizeof(Rgba), &ClearWhite, sizeof(Rgba));
        }
    };
    for (int y = 0; y < size.y; ++y) {
        std::uint8_t* row =
            &bytes[(static_cast<std::size_t>(y) * Width + corner->x) * sizeof(Rgba)];
        if (y < Rim || y >= size.y - Rim) {
            clear(row, size.x);
            continue;
        }
        clear(row, Rim);
        std::memcpy(row + Rim * sizeof(Rgba), &pixels[(y - Rim) * bitmap.Width()],
                    bitmap.Width() * sizeof(Rgba));
        clear(row + (Rim + bitmap.Width()) * sizeof(Rgba), Rim);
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
        if (usedRows_ > texture_->Height()) {
            Resize(RoomFor(usedRows_));
        }
        index = shelves_.Count();
        shelves_.Add({.y = usedRows_ - height, .height = height});
        // Rows that held the glyphs dropped at the last trim are cleared, as a new texture's are,
        // since filtering reads a little past a glyph's rim.
        if (const int first = usedRows_ - height; first < staleRows_) {
            const int count = std::min(usedRows_, staleRows_) - first;
            std::ranges::fill(texture_->EditRows(first, count), 0);
        }
    }
    Shelf& shelf = shelves_[index];
    return Vector2Int(std::exchange(shelf.used, shelf.used + size.x), shelf.y);
}

void GlyphAtlas::Resize(int height) {
    const Ref<Texture> old = std::exchange(texture_, New<Texture>(Width, height));
    staleRows_ = std::min(staleRows_, height);
    if (old) {
        const std::span<const std::uint8_t> kept = old->Bytes();
        std::copy_n(kept.begin(), std::min(kept.size(), texture_->Bytes().size()),
                    texture_->EditBytes().begin());
    }
    ShaderGlobals().SetTexture("_GlyphTex", texture_);
}

Bitmap GlyphAtlas::Copy(const Rect& texels) const {
    const Vector2Int corner = Vector2Int(texels.Min()) + Rim;
    const Vector2Int size = glm::max(Vector2Int(texels.Size()) - 2 * Rim, 0);
    Bitmap picture(size.x, size.y);
    const std::span<const std::uint8_t> bytes = texture_->Bytes();
    const std::span<Rgba> pixels = picture.Pixels();
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(
            &pixels[static_cast<std::size_t>(y) * size.x],
            &bytes[(static_cast<std::size_t>(corner.y + y) * Width + corner.x) * sizeof(Rgba)],
            size.x * sizeof(Rgba));
    }
    return picture;
}

void GlyphAtlas::KeepDropped() {
    std::size_t bytes = 0;
    const auto fits = [&](const Rect& texels) {
        bytes += static_cast<std::size_t>(texels.width * texels.height) * sizeof(Rgba);
        return bytes <= MostKeptBytes;
    };
    // A blank is drawn again at no cost, and a glyph that found no room must be.
    for (const auto& [key, entry] : glyphs_) {
        if (entry.texels.IsEmpty()) {
            continue;
        }
        if (!fits(entry.texels)) {
            return;
        }
        keptGlyphs_.Add(key, {Copy(entry.texels), entry.offset});
    }
    for (const auto& [key, texels] : thickened_) {
        const auto radiusKey = static_cast<int>(key >> 32);
        const std::uint64_t* glyph = glyphAt_.Find(key & 0xFFFFFFFFU);
        if (glyph && !texels.IsEmpty()) {
            if (!fits(texels)) {
                return;
            }
            keptOutlines_.Add({*glyph, radiusKey}, {Copy(texels), {}});
        }
    }
}

void GlyphAtlas::Trim() {
    // What the last trim kept has had its frame to come back.
    keptGlyphs_.Clear();
    keptOutlines_.Clear();
    if (justTrimmed_ && usedRows_ > 0) {
        // What has come back with the first frame drawn after a trim is all in use, so the limit
        // must lie well above it; and the texture shrinks to what leaves room for a quarter as
        // much again, as a battle's texts take when its numbers come at new sizes, so that it
        // seldom grows again.
        justTrimmed_ = false;
        rowLimit_ = Clamp(usedRows_ * 2, UsualHeight, MaxHeight);
        if (const int height = RoomFor(usedRows_); height < texture_->Height()) {
            Resize(height);
        }
    }
    if (!std::exchange(renew_, false) && usedRows_ <= rowLimit_) {
        return;
    }
    // The glyphs shown come back into the same texture from its first row, without its growing
    // again step by step to hold them: nothing reads what they have not yet covered.
    KeepDropped();
    glyphs_.Clear();
    thickened_.Clear();
    glyphAt_.Clear();
    shelves_.Clear();
    staleRows_ = std::max(staleRows_, usedRows_);
    usedRows_ = 0;
    justTrimmed_ = true;
    ++generation_;
}

}  // namespace r47
