/*
 * Puts one-colour copies of a graphic's mesh behind it when Graphic::BuildMesh runs the enabled
 * modifiers in component order. Each effect copies the mesh as the modifiers before it left it, so
 * their order on the node matters. Silhouette makes the copies, which the outline also thickens
 * where they are glyphs.
 */
#include "engine/canvas/effects.h"

#include "engine/math/extent.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {

R47_COMPONENT(BackingEffect, MeshModifier, Properties(EffectColor));
R47_COMPONENT(Shadow, BackingEffect, Properties(Offset));
R47_COMPONENT(Outline, BackingEffect, Properties(Width));

namespace {

constexpr float MaxOutlineTexels = 12;

// Swaps the glyph of a quad, whose corners run from the upper left, for a thicker one.
void Thicken(std::span<GraphicVertex, 4> quad, float width) {
    const Rect texels = Rect::FromCorners(quad[3].uv, quad[1].uv);
    // An empty glyph would divide by zero below.
    if (texels.IsEmpty()) {
        return;
    }
    const Vector2 right = (quad[1].position - quad[0].position) / texels.width;
    const Vector2 up = (quad[0].position - quad[3].position) / texels.height;
    // Width in texels, to the nearest quarter: 1.5 at 0.7 units a texel gives round(8.57) / 4 =
    // 2.25.
    const float radius = std::min(MaxOutlineTexels, std::round(4 * width / glm::length(up)) / 4);
    const Rect thick = AppState<GlyphAtlas>().Thickened(texels, radius);
    const Vector2 corners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < quad.size(); ++i) {
        // Half the growth goes to each side, so the glyph stays centred.
        const Vector2 growth = (thick.Size() - texels.Size()) * (corners[i] - 0.5F);
        quad[i].position += right * growth.x + up * growth.y;
        quad[i].uv = thick.Min() + thick.Size() * corners[i];
    }
}

}  // namespace

GraphicMesh BackingEffect::Silhouette(const GraphicMesh& mesh, Vector2 offset) const {
    GraphicMesh copy = mesh;
    for (GraphicVertex& vertex : copy.vertices.Span()) {
        vertex.position += offset;
        // Alphas multiply: 0.7 over a vertex at 0.5 gives 0.35.
        vertex.color = color_.WithAlpha(color_.a * vertex.color.a);
    }
    return copy;
}

void Shadow::ModifyMesh(GraphicMesh& mesh) { mesh.AddBehind(Silhouette(mesh, offset_)); }

void Outline::ModifyMesh(GraphicMesh& mesh) {
    if (!(width_ > 0)) {
        return;
    }
    if (!mesh.vertices.Exists([](const GraphicVertex& v) { return v.paint == Paint::Glyph; })) {
        // Copied first, or each pass would also copy the silhouettes already added.
        const GraphicMesh plain = mesh;
        for (const Vector2& corner : UnitCorners) {
            mesh.AddBehind(Silhouette(plain, (corner * 2.0F - 1.0F) * width_));
        }
        return;
    }
    GraphicMesh outline = Silhouette(mesh, {});
    // The first vertex of each four decides for its quad.
    for (int first = 0; first + 4 <= outline.vertices.Count(); first += 4) {
        if (outline.vertices[first].paint == Paint::Glyph) {
            Thicken(outline.vertices.Span().subspan(first).first<4>(), width_);
        }
    }
    mesh.AddBehind(outline);
}

}  // namespace r47
