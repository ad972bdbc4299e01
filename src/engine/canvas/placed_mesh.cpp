#include "engine/canvas/placed_mesh.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/mesh_clipping.h"
#include "engine/math/extent.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// Scales closer than this count as the same.
constexpr float ScaleStep = 1.0F / 256;

Vector3 Apply(const Matrix4& transform, Vector2 point) {
    return transform[0] * point.x + transform[1] * point.y + transform[3];
}

// The sides of a rectangle of the canvas, as seen from the space that `transform` starts in.
std::array<HalfPlane, 4> SidesOf(const Rect& rect, const Matrix4& transform) {
    const Vector2 x(transform[0].x, transform[1].x);
    const Vector2 y(transform[0].y, transform[1].y);
    const Vector2 min = rect.Min() - Vector2(transform[3]);
    const Vector2 max = rect.Max() - Vector2(transform[3]);
    return {{{x, min.x}, {-x, -max.x}, {y, min.y}, {-y, -max.y}}};
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return glm::min(outer.Min(), inner.Min()) == outer.Min() &&
           glm::max(outer.Max(), inner.Max()) == outer.Max();
}

void SnapToPixels(Matrix4& transform, const CanvasSpace& space) {
    const Vector2 pixels = (Vector2(transform[3]) - *space.pixelOrigin) * space.pixelsPerUnit;
    // Many places lie on half a pixel exactly, where a rounding error would make them jump.
    const Vector2 snapped = glm::floor(pixels + 0.51F) / space.pixelsPerUnit + *space.pixelOrigin;
    transform[3] = {snapped, transform[3].z, 1};
}

// The interface's shaders read these from uv1.x, and the grey-out from uv1.y.
float PaintCode(Paint paint) { return paint == Paint::Texture ? 0 : paint == Paint::Glyph ? 1 : 2; }

}  // namespace

Rect BoxAround(const Rect& rect, const Matrix4& transform) {
    Extent box;
    for (const Vector2& corner : UnitCorners) {
        box.Add(Apply(transform, rect.Min() + rect.Size() * corner));
    }
    return box.ToRect();
}

PlacedMesh& PlacedMesh::Of(Graphic& graphic, const CanvasSpace& space,
                           const Surroundings& surroundings) {
    if (!graphic.placed_) {
        graphic.placed_ = New<PlacedMesh>();
    }
    PlacedMesh& placed = *graphic.placed_;
    if (!graphic.placementDirty_ && !graphic.IsMeshStale() && !placed.provisional_ &&
        placed.space_ == space && placed.surroundings_ == surroundings) {
        return placed;
    }
    placed.space_ = space;
    placed.surroundings_ = surroundings;
    placed.provisional_ = false;
    placed.indices.clear();
    if (!Guard("a graphic's mesh", [&] { placed.Place(graphic); })) {
        graphic.mesh_.Clear();
        placed.indices.clear();
        placed.filled_.valid = false;
    }
    graphic.placementDirty_ = false;
    return placed;
}

void PlacedMesh::Place(Graphic& graphic) {
    const Node& node = *graphic.node();
    if (node.IsCollapsed() || surroundings_.alpha * graphic.Tint().a <= 0) {
        return;
    }
    ++AppState<CanvasSystem>().stats.graphicsPlaced;
    Matrix4 transform = space_.fromWorld * node.LocalToWorld();
    ChoosePixelScale(graphic, std::max(glm::length(transform[0]), glm::length(transform[1])));
    const bool sameMesh = !graphic.IsMeshStale();
    const GraphicMesh& mesh = graphic.CurrentMesh();
    provisional_ = provisional_ && graphic.HasGlyphs();
    if (graphic.HasGlyphs() && space_.pixelOrigin) {
        SnapToPixels(transform, space_);
    }
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * surroundings_.alpha);
    const float grey = graphic.Grey() ? 1 : 0;
    if (sameMesh && filled_.valid && filled_.x == transform[0] && filled_.y == transform[1] &&
        filled_.tint == tint && filled_.grey == grey &&
        vertices.size() == std::size_t(mesh.vertices.Count())) {
        Shift(graphic, mesh, transform);
    } else {
        Fill(graphic, mesh, transform, tint, grey);
    }

    const std::optional<Rect>& clip = surroundings_.clip;
    if (!clip || indices.empty() || Encloses(*clip, bounds)) {
        return;
    }
    GraphicMesh clipped;
    if (!clip->IsEmpty() && clip->Overlaps(bounds)) {
        AddClipped(mesh, SidesOf(*clip, transform), clipped);
    }
    Fill(graphic, clipped, transform, tint, grey);
    filled_.valid = false;
}

// While a scale is animated, glyphs are drawn at a power of two, or each frame would add a size.
void PlacedMesh::ChoosePixelScale(Graphic& graphic, float nodeScale) {
    float scale = std::round(nodeScale / ScaleStep) * ScaleStep;
    const bool changed = std::exchange(nodeScale_, scale) != scale;
    if (changed && graphic.movedFrame_ >= Time::FrameCount()) {
        const float coarse = std::max(1.0F, std::exp2(std::round(std::log2(scale))));
        provisional_ = std::exchange(scale, coarse) != coarse;
    }
    if (Graphic::Change(graphic.pixelScale_, space_.pixelsPerUnit * scale) && graphic.HasGlyphs()) {
        graphic.meshDirty_ = true;
    }
}

void PlacedMesh::Fill(const Graphic& graphic, const GraphicMesh& mesh, const Matrix4& transform,
                      Color tint, float grey) {
    bool textured = false;
    vertices.clear();
    turned_.clear();
    for (const GraphicVertex& vertex : mesh.vertices.Span()) {
        const Vector4 turned = transform[0] * vertex.position.x + transform[1] * vertex.position.y;
        turned_.emplace_back(turned);
        vertices.push_back({Vector3(turned + transform[3]),
                            Rgba::From(vertex.color * tint),
                            vertex.uv,
                            {PaintCode(vertex.paint), grey},
                            vertex.effectUv});
        textured = textured || vertex.paint == Paint::Texture;
    }
    texture = textured ? graphic.MainTexture() : nullptr;
    Extent turnedBox;
    bool visible = false;
    indices.clear();
    for (const int index : mesh.indices.Span().first(mesh.indices.Count() / 3 * 3)) {
        turnedBox.Add(turned_.at(index));
        visible = visible || vertices[index].color.a > 0;
        indices.push_back(index);
    }
    filled_ = {.x = transform[0],
               .y = transform[1],
               .tint = tint,
               .grey = grey,
               .turnedBox = turnedBox,
               .textured = textured,
               .visible = visible,
               .valid = true};
    Bound(transform);
}

void PlacedMesh::Shift(const Graphic& graphic, const GraphicMesh& mesh, const Matrix4& transform) {
    const Vector4 along = transform[3];
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = Vector3(Vector4(turned_[i], 0) + along);
    }
    texture = filled_.textured ? graphic.MainTexture() : nullptr;
    const std::span<const int> all = mesh.indices.Span();
    indices.assign(all.begin(), all.begin() + all.size() / 3 * 3);
    Bound(transform);
}

// Rounding keeps the order of numbers, so the box of the moved points is the moved box.
void PlacedMesh::Bound(const Matrix4& transform) {
    const Vector2 along(transform[3]);
    bounds =
        Extent{.min = filled_.turnedBox.min + along, .max = filled_.turnedBox.max + along}.ToRect();
    if (!filled_.visible || bounds.IsEmpty()) {
        indices.clear();
    }
}

}  // namespace r47
