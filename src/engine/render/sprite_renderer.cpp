/*
 * Turns a sprite into quads for the render queue. Submit takes the bounds in the node's space,
 * drops what would not show, then fills the queue's scratch vertices by draw mode: one quad, nine
 * slices or a grid of tiles. All three end in AddQuad, which pairs a place with a part of the
 * texture. Flips touch only the item's transform, so the quads are built the same either way.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/node.h"

namespace r47 {
namespace {

// Beyond this many along a side, the tiles are stretched.
constexpr float MaxTiles = 256;

// The four lines that cut a rectangle into nine, as (x, y) pairs.
std::array<Vector2, 4> Cuts(const Rect& rect, const Insets& border, Vector2 scale) {
    return {rect.Min(), rect.Min() + Vector2(border.left, border.bottom) * scale,
            rect.Max() - Vector2(border.right, border.top) * scale, rect.Max()};
}

Rect Cell(const std::array<Vector2, 4>& cuts, int column, int row) {
    return Rect::FromCorners({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
}

}  // namespace

R47_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);
R47_COMPONENT(SpriteRenderer, Renderer, Fields(sprite, color, drawMode, size, flipX, flipY));

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) {
        return {};
    }
    if (drawMode == SpriteDrawMode::Simple) {
        return sprite->Bounds();
    }
    const Vector2 extent = glm::abs(size);
    return Rect::FromCorners(-extent * sprite->pivot, extent - extent * sprite->pivot);
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    const Rect bounds = LocalBounds();
    // Past this check the sprite is there, since the bounds are empty without one.
    if (bounds.IsEmpty() || color.a <= 0 || node()->IsCollapsed()) {
        return;
    }
    DrawItem item = NewItem();
    // Negating an axis mirrors about the node's origin, where the pivot lies. It comes before the
    // visibility test, as an off-centre sprite covers another place once flipped.
    item.transform[0] *= flipX ? -1.0F : 1.0F;
    item.transform[1] *= flipY ? -1.0F : 1.0F;
    if (!queue.Sees({{bounds.Min(), 0}, {bounds.Max(), 0}}, item.transform)) {
        return;
    }

    std::vector<Vertex>& vertices = queue.Scratch();
    if (drawMode == SpriteDrawMode::Tiled) {
        AddTiles(vertices, bounds);
    } else if (drawMode == SpriteDrawMode::Sliced && sprite->HasBorder()) {
        AddSlices(vertices, bounds);
    } else {
        AddQuad(vertices, bounds, sprite->Uv());
    }
    // The queue copies a few corners as they come; more stay where they are until it has drawn.
    item.vertices =
        vertices.size() > RenderQueue::MostCopiedVertices ? queue.KeepScratch() : vertices;
    item.texture = sprite->texture.Get();
    queue.Add(item);
}

void SpriteRenderer::AddQuad(std::vector<Vertex>& vertices, const Rect& place,
                             const Rect& uv) const {
    const Rgba tint = Rgba::From(color);
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        vertices.push_back({.position = {place.Min() + place.Size() * corner, 0},
                            .color = tint,
                            .uv = uv.Min() + uv.Size() * corner});
    }
}

void SpriteRenderer::AddSlices(std::vector<Vertex>& vertices, const Rect& bounds) const {
    const Insets& border = sprite->border;
    // A border that does not fit shrinks.
    const Vector2 toWorld = glm::min(Vector2(1 / sprite->pixelsPerUnit),
                                     bounds.Size() / glm::max(border.Total(), Vector2(1)));
    // With borders of 20 and 30 at 100 units to one, the scale is 0.01. In bounds only 0.25 wide
    // it falls to 0.25 / 50 = 0.005, and the middle column has no width left.
    const auto places = Cuts(bounds, border, toWorld);
    // Density turns border units into pixels: 10 units at density 2 are 20 pixels, or 0.1 of a
    // texture 200 wide.
    const auto uvs = Cuts(sprite->Uv(), border, sprite->density / sprite->texture->Size());
    for (int cell = 0; cell < 9; ++cell) {
        AddQuad(vertices, Cell(places, cell % 3, cell / 3), Cell(uvs, cell % 3, cell / 3));
    }
}

void SpriteRenderer::AddTiles(std::vector<Vertex>& vertices, const Rect& bounds) const {
    // The lower limit on a tile's size keeps the grid within about 256 by 256 quads, however large
    // the bounds.
    const Vector2 tile = glm::max(sprite->Bounds().Size(), bounds.Size() / MaxTiles);
    const Vector2 count = bounds.Size() / tile;
    const Rect uv = sprite->Uv();
    for (float row = 0; row < count.y; ++row) {
        for (float column = 0; column < count.x; ++column) {
            // The last tile is cut, not squeezed: with a count of 2.5, column 2 has a share of 0.5
            // and shows the left half of the picture at its usual scale.
            const Vector2 share = glm::min(count - Vector2(column, row), Vector2(1));
            const Vector2 corner = bounds.Min() + tile * Vector2(column, row);
            AddQuad(vertices, Rect::FromCorners(corner, corner + tile * share),
                    Rect::FromCorners(uv.Min(), uv.Min() + uv.Size() * share));
        }
    }
}

}  // namespace r47
