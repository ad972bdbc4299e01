/*
 * Draws a text in the scene from glyphs in the shared atlas. Submit compares what the mesh was
 * built from with the present fields, the size on the screen and the state of the atlas, and calls
 * Build only when something differs. The vertices stay in the layout's units, and the draw item's
 * matrix brings them to world size.
 */
#include "engine/text/text_mesh.h"

#include "engine/math/extent.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {

R47_COMPONENT(TextMesh, Renderer, Fields(text, font, fontSize, bold, characterSize, anchor, color));

namespace {

constexpr float WorldUnitsPerPoint = 0.1F;
constexpr float MinPixelSize = 8;
constexpr float MaxPixelSize = 128;

}  // namespace

// Follows the size on the screen in half octaves, so that zooming seldom draws the glyphs anew.
float TextMesh::PixelScaleFor(const Camera& camera) const {
    const auto size = static_cast<float>(std::max(fontSize, 1));
    const float height = size * characterSize * WorldUnitsPerPoint * node()->LossyScale().y;
    const Vector3 foot = node()->Position();
    // Measured along the camera's up, so that turning the text does not change its size in pixels.
    const Vector3 head = foot + camera.node()->Up() * height;
    const float pixels =
        std::abs(camera.WorldToScreenPoint(head).y - camera.WorldToScreenPoint(foot).y);
    // Written so that a NaN fails the comparison and ends up at the minimum.
    const float limited = pixels > MinPixelSize ? std::min(pixels, MaxPixelSize) : MinPixelSize;
    // Rounds up to a half power of two: 20 pixels become 2^4.5, about 22.6. Divided by the font
    // size, this is pixels per layout unit.
    return std::exp2(std::ceil(std::log2(limited) * 2) / 2) / size;
}

void TextMesh::Build() {
    TextLayout layout(built_.text, built_.style);
    // The box has no size, so nothing wraps and the anchor falls on the node's own position.
    layout.Arrange({.anchor = built_.anchor});
    GlyphAtlas& atlas = AppState<GlyphAtlas>();
    vertices_.clear();
    for (const TextGlyph& glyph : layout.Glyphs()) {
        const GlyphQuad quad = atlas.Place(layout, glyph, built_.color, built_.pixelScale);
        for (const Vector2& corner : UnitCorners) {
            vertices_.push_back({.position = {quad.rect.Min() + quad.rect.Size() * corner, 0},
                                 .color = Rgba::From(quad.color),
                                 .uv = quad.texels.Min() + quad.texels.Size() * corner});
        }
    }
    // Fetched after the loop, as Place may grow the atlas and replace its texture. Until then `uv`
    // is in texels, which growth leaves valid; only the final size can turn them into fractions.
    atlas_ = atlas.texture();
    generation_ = atlas.Generation();
    for (Vertex& vertex : vertices_) {
        vertex.uv /= atlas_->Size();
    }
}

void TextMesh::Submit(RenderQueue& queue) {
    if (text.empty() || node()->IsCollapsed()) {
        return;
    }
    Recipe recipe{text, {font, fontSize, bold}, anchor, color, PixelScaleFor(queue.camera())};
    const GlyphAtlas& atlas = AppState<GlyphAtlas>();
    if (recipe != built_ || atlas_ != atlas.texture() || generation_ != atlas.Generation()) {
        // Build reads `built_`, so the recipe has to be stored first.
        built_ = std::move(recipe);
        Build();
    }
    DrawItem item = NewItem();
    // The same factor as in PixelScaleFor, which has to match for the glyphs to suit their size on
    // the screen.
    item.transform *= ComposeMatrix({}, {}, Vector3(characterSize * WorldUnitsPerPoint));
    item.vertices = vertices_;
    item.texture = atlas_.Get();
    queue.Add(item);
}

}  // namespace r47
