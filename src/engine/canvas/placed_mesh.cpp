#include "engine/canvas/placed_mesh.h"

#include <array>
#include <atomic>
#include <bit>

#include "base/arena.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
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

// Whether `clip` holds all of `screen`, but for a hundredth of a pixel that the sums of a clip
// drawn to the screen's edge may leave out.
bool EnclosesScreen(const Rect& clip, const Rect& screen, float pixelsPerUnit) {
    const float slack = 0.01F / pixelsPerUnit;
    return clip.x <= screen.x + slack && clip.y <= screen.y + slack &&
           clip.x + clip.width >= screen.x + screen.width - slack &&
           clip.y + clip.height >= screen.y + screen.height - slack;
}

void SnapToPixels(Matrix4& transform, const CanvasSpace& space) {
    const Vector2 pixels = (Vector2(transform[3]) - *space.pixelOrigin) * space.pixelsPerUnit;
    // Many places lie on half a pixel exactly, where a rounding error would make them jump.
    const Vector2 snapped = glm::floor(pixels + 0.51F) / space.pixelsPerUnit + *space.pixelOrigin;
    transform[3] = {snapped, transform[3].z, 1};
}

// The interface's shaders read these from uv1.x, and the grey-out from uv1.y.
float PaintCode(Paint paint) { return paint == Paint::Texture ? 0 : paint == Paint::Glyph ? 1 : 2; }

// As Rgba::From, here where the loop over the vertices can have it inline.
Rgba BytesOf(const Color& color) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0F) * 255 + 0.5F : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The vertices of the graphic placed last, which its batch takes next: placing measures them, and
// the batch copies them from here while they are still in the cache. A graphic that keeps no mesh
// builds it here too, for the same while.
struct Scratch {
    // Emptied, with room for the most that it has held.
    GraphicMesh& EmptyMesh() {
        vertexRoom = std::max(vertexRoom, mesh.vertices.Count());
        indexRoom = std::max(indexRoom, mesh.indices.Count());
        mesh = {};
        mesh.vertices.Reserve(vertexRoom);
        mesh.indices.Reserve(indexRoom);
        return mesh;
    }

    const PlacedMesh* holder = nullptr;
    // The holder's are the first of them, as many as its vertex count; they only grow, so that
    // room made once is not filled again before it is written.
    std::vector<Vertex> vertices;
    // The holder's copies of its quad, as many as its count of them, until a batch takes them.
    std::vector<DrawInstance> copies;
    GraphicMesh mesh;
    int vertexRoom = 0;
    int indexRoom = 0;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::uint64_t NewShape() {
    static std::atomic<std::uint64_t> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void CanvasSpace::Stamp() {
    static std::atomic<std::uint64_t> last = 0;
    stamp = ++last;
}

Rect BoxAround(const Rect& rect, const Matrix4& transform) {
    Extent box;
    for (const Vector2& corner : UnitCorners) {
        box.Add(Apply(transform, rect.Min() + rect.Size() * corner));
    }
    return box.ToRect();
}

namespace {

constexpr std::size_t FetchedGraphicBytes = std::max(sizeof(Label), sizeof(Image));

}  // namespace

void FetchLines(const void* object, std::size_t size) {
    constexpr std::uintptr_t Line = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(object) & ~(Line - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(object) + size;
    for (std::uintptr_t line = first; line < end; line += Line) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

// As large as the largest graphics, labels, so that a label's layout has come by the time that
// FetchContent reads where its parts lie.
void PlacedMesh::FetchGraphic(const Graphic& graphic) { FetchLines(&graphic, FetchedGraphicBytes); }

void PlacedMesh::FetchAround(const Graphic& graphic) {
    if (graphic.node()) {
        FetchLines(graphic.node().Get(), sizeof(Node));
    }
    if (graphic.placed_) {
        FetchLines(graphic.placed_.Get(), sizeof(PlacedMesh));
    }
}

// The list of the node's components, which building a mesh walks for its modifiers.
void PlacedMesh::FetchContent(const Graphic& graphic) {
    if (graphic.node()) {
        FetchItems(graphic.node()->Components());
    }
    graphic.FetchContent();
}

PlacedMesh& PlacedMesh::Of(Graphic& graphic, const CanvasSpace& space,
                           const Surroundings& surroundings, Taken taken) {
    if (!graphic.placed_) {
        graphic.placed_ = New<PlacedMesh>();
    }
    PlacedMesh& placed = *graphic.placed_;
    if (!graphic.placementDirty_ && !graphic.IsMeshStale() && !placed.provisional_ &&
        space.stamp != 0 && placed.spaceStamp_ == space.stamp &&
        placed.surroundings_ == surroundings) {
        // Its vertices are placed again from its mesh.
        graphic.meshReused_ = true;
        return placed;
    }
    placed.graphic_ = &graphic;
    placed.spaceStamp_ = space.stamp;
    placed.surroundings_ = surroundings;
    placed.provisional_ = false;
    placed.indexCount_ = 0;
    placed.passing_ = false;
    placed.quads_ = false;
    placed.copies_ = false;
    const std::uint64_t shape = std::exchange(placed.shape_, NewShape());
    placed.shifted_ = false;
    if (!Guard("a graphic's mesh", [&] { placed.Place(graphic, space, taken); })) {
        graphic.mesh_.Clear();
        placed.Forget();
    } else if (placed.shifted_) {
        placed.shape_ = shape;
    }
    graphic.placementDirty_ = false;
    return placed;
}

bool PlacedMesh::PlacesCopies(Graphic& graphic) {
    Graphic::Copies copies;
    return graphic.UsesEachMeshOnce() && graphic.PopulateCopies(copies) && !graphic.IsModified();
}

void* PlacedMesh::operator new(std::size_t bytes) { return Arena::Take(bytes); }

void PlacedMesh::operator delete(void* at, std::size_t bytes) { Arena::Give(at, bytes); }

PlacedMesh::~PlacedMesh() {
    if (TheScratch().holder == this) {
        TheScratch().holder = nullptr;
    }
}

void PlacedMesh::Place(Graphic& graphic, const CanvasSpace& space, Taken taken) {
    const Node& node = *graphic.node();
    if (node.IsCollapsed() || surroundings_.alpha * graphic.Tint().a <= 0) {
        // Nothing is drawn, and what it keeps stays as it was: its shape too, so that a batch that
        // still holds its vertices keeps them as they are when it shows again unchanged.
        shifted_ = true;
        return;
    }
    ++AppState<CanvasSystem>().stats.graphicsPlaced;
    Matrix4 transform = space.fromWorld * node.LocalToWorld();
    ChoosePixelScale(graphic, std::max(glm::length(transform[0]), glm::length(transform[1])),
                     space.pixelsPerUnit);
    const bool sameMesh = !graphic.IsMeshStale();
    graphic.meshReused_ = graphic.meshReused_ || sameMesh;
    passing_ = taken == Taken::AtOnce && graphic.UsesEachMeshOnce();
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * surroundings_.alpha);
    const float grey = graphic.Grey() ? 1 : 0;
    // Quads made anew for this placing alone are placed as they come, where no clip cuts them:
    // their mesh is neither kept nor filled and measured in passes of its own.
    const std::optional<Rect>& clip = surroundings_.clip;
    if (passing_ &&
        (!clip || (space.screen && EnclosesScreen(*clip, *space.screen, space.pixelsPerUnit)))) {
        transform_ = transform;
        tint_ = tint;
        grey_ = grey;
        if (PlaceCopies(graphic, space) || PlaceQuads(graphic)) {
            Unclipped(space);
            return;
        }
    }
    if (passing_) {
        graphic.PassMesh(TheScratch().EmptyMesh());
    }
    const GraphicMesh& mesh = passing_ ? TheScratch().mesh : graphic.CurrentMesh();
    provisional_ = provisional_ && graphic.HasGlyphs();
    if (graphic.HasGlyphs() && space.pixelOrigin) {
        SnapToPixels(transform, space);
    }
    // Only its translation has changed since the last fill, as for a label that shows again
    // elsewhere: its vertices are kept from then on, and later moves only shift them.
    const bool moved = sameMesh && filled_ && !clipped_ && transform_[0] == transform[0] &&
                       transform_[1] == transform[1] && tint_ == tint && grey_ == grey &&
                       filledBuild_ == graphic.meshBuilds_;
    transform_ = transform;
    tint_ = tint;
    grey_ = grey;
    clipped_ = false;
    filled_ = true;
    filledBuild_ = graphic.meshBuilds_;
    if (moved) {
        // Those it kept before are shifted; others are kept from now on. Either way they are the
        // vertices of the last fill, moved: a fill adds the translation last, as a shift does.
        shifted_ = true;
        Keep(mesh);
    } else {
        kept_.reset();
        Measure(mesh);
    }

    if (Unclipped(space)) {
        return;
    }
    shifted_ = false;
    kept_.reset();
    clippedMesh_.Clear();
    if (!clip->IsEmpty() && clip->Overlaps(bounds)) {
        AddClipped(mesh, SidesOf(*clip, transform), clippedMesh_);
    }
    clipped_ = true;
    Measure(clippedMesh_);
}

// False where the clip cuts what is placed, which is left to be cut.
bool PlacedMesh::Unclipped(const CanvasSpace& space) {
    const std::optional<Rect>& clip = surroundings_.clip;
    if (!clip || indexCount_ == 0 || Encloses(*clip, bounds)) {
        if (!clippedMesh_.vertices.IsEmpty()) {
            clippedMesh_ = {};
        }
        return true;
    }
    // A clip that holds the whole screen cuts nothing that shows: the screen's own edge cuts
    // what reaches past it, as for a map clipped to the screen, whose moving marks reach past
    // the edge every frame. Only what lies wholly beyond the clip is left out, and what overlaps
    // others is weighed within it.
    if (space.screen && EnclosesScreen(*clip, *space.screen, space.pixelsPerUnit)) {
        if (!clippedMesh_.vertices.IsEmpty()) {
            clippedMesh_ = {};
        }
        if (clip->Overlaps(bounds)) {
            bounds = clip->Intersection(bounds);
        } else {
            indexCount_ = 0;
        }
        return true;
    }
    return false;
}

// Each corner is placed, measured and put in the scratch as its quad comes, in the one pass. The
// quads of such a graphic mostly share a colour, whose bytes are worked out once for each run.
bool PlacedMesh::PlaceQuads(Graphic& graphic) {
    Scratch& scratch = TheScratch();
    scratch.holder = this;
    std::size_t count = 0;
    Extent box;
    bool visible = false;
    bool textured = false;
    std::optional<Color> shade;
    Rgba bytes;
    const bool given = graphic.PassQuads([&](const Graphic::Quad& quad) {
        if (count + quad.size() > scratch.vertices.size()) {
            scratch.vertices.resize(std::max<std::size_t>(256, 2 * scratch.vertices.size()));
        }
        Vertex* placed = scratch.vertices.data() + count;
        count += quad.size();
        for (const GraphicVertex& corner : quad) {
            if (shade != corner.color) {
                shade = corner.color;
                bytes = BytesOf(corner.color * tint_);
            }
            *placed = {Apply(transform_, corner.position),
                       bytes,
                       corner.uv,
                       {PaintCode(corner.paint), grey_},
                       corner.effectUv};
            box.Add(placed->position);
            visible = visible || bytes.a > 0;
            textured = textured || corner.paint == Paint::Texture;
            ++placed;
        }
    });
    if (!given) {
        scratch.holder = nullptr;
        return false;
    }
    quads_ = true;
    provisional_ = false;
    kept_.reset();
    clipped_ = false;
    // No kept copy stands for a later move to shift.
    filled_ = false;
    vertexCount_ = static_cast<std::uint32_t>(count);
    indexCount_ = vertexCount_ / 4 * 6;
    texture = textured ? graphic_->MainTexture() : nullptr;
    bounds = box.ToRect();
    if (!visible || bounds.IsEmpty()) {
        indexCount_ = 0;
    }
    return true;
}

namespace {

// A copy's placing in the world, made where the list keeps it: taken as a whole record and
// copied, its matrix would be moved a number at a time.
struct CopyPlacing {
    const Vector4& across;
    const Vector4& up;
    const Vector4& depth;
    Vector4 at;

    operator DrawInstance() const {
        return {.transform = Matrix4(across, up, depth, at), .values = Vector4(0)};
    }
};

}  // namespace

// The quad's corners go into the scratch as the first vertices, turned by none; each copy's turn
// and place, after the node's own placing in the world, become its transform. The box around a
// copy in the canvas's space, and whether it reaches onto the screen, are worked out from the
// quad's corners turned by its angle, once for each run of copies of the same angle.
bool PlacedMesh::PlaceCopies(Graphic& graphic, const CanvasSpace& space) {
    Graphic::Copies given;
    if (!graphic.PassCopies(given)) {
        return false;
    }
    Scratch& scratch = TheScratch();
    scratch.holder = this;
    if (scratch.vertices.size() < given.quad.size()) {
        scratch.vertices.resize(256);
    }
    bool visible = false;
    bool textured = false;
    for (std::size_t i = 0; i < given.quad.size(); ++i) {
        const GraphicVertex& corner = given.quad[i];
        scratch.vertices[i] = {Vector3(corner.position, 0),
                               BytesOf(corner.color * tint_),
                               corner.uv,
                               {PaintCode(corner.paint), grey_},
                               corner.effectUv};
        visible = visible || scratch.vertices[i].color.a > 0;
        textured = textured || corner.paint == Paint::Texture;
    }
    // Written as they come, into room made for all of them: what a batch took is never filled
    // again before it is written.
    std::vector<DrawInstance>& out = scratch.copies;
    out.clear();
    out.reserve(given.copies.size());
    const Matrix4 world = graphic.node()->LocalToWorld();
    const std::optional<Rect>& screen = space.screen;
    // The screen's corners, for the sums of Rect::Overlaps on each copy's box, read once.
    const Vector2 screenMin = screen ? screen->Min() : Vector2(0);
    const Vector2 screenMax = screen ? screen->Max() : Vector2(0);
    const Vector2 x(transform_[0]);
    const Vector2 y(transform_[1]);
    const Vector2 along(transform_[3]);
    Extent box;
    // Each angle's turn, once worked out: the copies of a few roads take a few dozen angles,
    // run after run, and a sine and cosine cost more than all the rest of a copy.
    struct Turn {
        bool set = false;
        float angle = 0;
        Vector4 across;
        Vector4 up;
        // Around a copy's centre in the canvas's space, for its angle.
        Extent around;
    };
    std::array<Turn, 256> turns;
    const Turn* turn = nullptr;
    // Each copy's sums are written out on its coordinates, as glm's would make them, in a loop
    // that reads nothing else: a trail of thousands of copies costs little more than their sums.
    const bool hasScreen = screen.has_value();
    for (const QuadCopy& copy : given.copies) {
        if (!turn || turn->angle != copy.angle) {
            Turn& kept = turns[(std::bit_cast<std::uint32_t>(copy.angle) * 2654435761U) >> 24];
            if (!kept.set || kept.angle != copy.angle) {
                const float radians = glm::radians(copy.angle + given.turn);
                const float cos = std::cos(radians);
                const float sin = std::sin(radians);
                kept = {.set = true,
                        .angle = copy.angle,
                        .across = world[0] * cos + world[1] * sin,
                        .up = world[1] * cos - world[0] * sin};
                for (const GraphicVertex& corner : given.quad) {
                    const Vector2 at = corner.position;
                    const Vector2 turnedAt(at.x * cos - at.y * sin, at.x * sin + at.y * cos);
                    kept.around.Add(Vector2(transform_[0]) * turnedAt.x +
                                    Vector2(transform_[1]) * turnedAt.y);
                }
            }
            turn = &kept;
        }
        const Vector4& across = turn->across;
        const Vector4& up = turn->up;
        const Extent& around = turn->around;
        const float centreX = x.x * copy.at.x + y.x * copy.at.y + along.x;
        const float centreY = x.y * copy.at.x + y.y * copy.at.y + along.y;
        const float lowX = centreX + around.min.x;
        const float lowY = centreY + around.min.y;
        const float highX = centreX + around.max.x;
        const float highY = centreY + around.max.y;
        if (hasScreen) {
            // Whether the box overlaps the screen, as the box's Rect::Overlaps(*screen) tells.
            if (!(lowX <= highX)) {
                continue;
            }
            const float fromX = glm::max(lowX, screenMin.x);
            const float fromY = glm::max(lowY, screenMin.y);
            const float widthX =
                glm::max(fromX, glm::min(lowX + (highX - lowX), screenMax.x)) - fromX;
            const float widthY =
                glm::max(fromY, glm::min(lowY + (highY - lowY), screenMax.y)) - fromY;
            if (!(widthX > 0 && widthY > 0)) {
                continue;
            }
        }
        out.emplace_back(CopyPlacing{.across = across,
                                     .up = up,
                                     .depth = world[2],
                                     .at = world[0] * copy.at.x + world[1] * copy.at.y + world[3]});
        box.min = glm::min(box.min, Vector2(lowX, lowY));
        box.max = glm::max(box.max, Vector2(highX, highY));
    }
    copies_ = true;
    copyCount_ = static_cast<std::uint32_t>(out.size());
    provisional_ = false;
    kept_.reset();
    clipped_ = false;
    filled_ = false;
    vertexCount_ = static_cast<std::uint32_t>(given.quad.size());
    indexCount_ = 6;
    texture = textured ? graphic_->MainTexture() : nullptr;
    bounds = box.ToRect();
    if (!visible || copyCount_ == 0 || bounds.IsEmpty()) {
        indexCount_ = 0;
    }
    return true;
}

std::span<const DrawInstance> PlacedMesh::Copies() const {
    const Scratch& scratch = TheScratch();
    if (!copies_ || scratch.holder != this || scratch.copies.size() != copyCount_) {
        return {};
    }
    return scratch.copies;
}

void PlacedMesh::MoveCopiesInto(std::vector<DrawInstance>& into) const {
    Scratch& scratch = TheScratch();
    if (!copies_ || scratch.holder != this) {
        into.clear();
        return;
    }
    // The scratch then holds the room that `into` had, for the next placing to write into.
    std::swap(into, scratch.copies);
    scratch.copies.clear();
}

void PlacedMesh::Forget() {
    filled_ = false;
    clipped_ = false;
    passing_ = false;
    quads_ = false;
    copies_ = false;
    kept_.reset();
    vertexCount_ = 0;
    indexCount_ = 0;
}

// A shift gives the numbers that a fill would: a fill adds the translation last, to the same sums.
// Rounding keeps the order of numbers, so the box of the moved points is the moved box.
void PlacedMesh::Keep(const GraphicMesh& mesh) {
    const Vector4 along = transform_[3];
    if (!kept_) {
        kept_ = std::make_unique<Kept>();
    }
    Kept& kept = *kept_;
    if (kept.vertices.size() == vertexCount_) {
        texture = kept.textured ? graphic_->MainTexture() : nullptr;
        // None kept stands for a mesh of no vertices, which draws nothing.
        indexCount_ = kept.vertices.empty() ? 0 : kept.indexCount;
        bounds = Extent{.min = kept.turnedBox.min + Vector2(along),
                        .max = kept.turnedBox.max + Vector2(along)}
                     .ToRect();
        if (!kept.visible || bounds.IsEmpty()) {
            indexCount_ = 0;
        }
        return;
    }
    kept.vertices.resize(vertexCount_);
    kept.indexCount = static_cast<std::uint32_t>(mesh.indices.Count() / 3 * 3);
    Fill(mesh, kept.vertices.begin());
    kept.turned.clear();
    for (const GraphicVertex& vertex : mesh.vertices.Span()) {
        kept.turned.emplace_back(transform_[0] * vertex.position.x +
                                 transform_[1] * vertex.position.y);
    }
    Bound(mesh, kept.vertices.data());
    kept.textured = texture != nullptr;
    kept.turnedBox = {};
    kept.visible = false;
    for (const int index : mesh.indices.Span().first(mesh.indices.Count() / 3 * 3)) {
        kept.turnedBox.Add(Vector2(kept.turned[index]));
        kept.visible = kept.visible || kept.vertices[index].color.a > 0;
    }
}

// While a scale is animated, glyphs are drawn at a power of two, or each frame would add a size.
void PlacedMesh::ChoosePixelScale(Graphic& graphic, float nodeScale, float pixelsPerUnit) {
    float scale = std::round(nodeScale / ScaleStep) * ScaleStep;
    const bool changed = std::exchange(nodeScale_, scale) != scale;
    if (changed && graphic.movedFrame_ >= Time::FrameCount()) {
        const float coarse = std::max(1.0F, std::exp2(std::round(std::log2(scale))));
        provisional_ = std::exchange(scale, coarse) != coarse;
    }
    if (Graphic::Change(graphic.pixelScale_, pixelsPerUnit * scale) && graphic.HasGlyphs()) {
        graphic.meshDirty_ = true;
    }
}

void PlacedMesh::Measure(const GraphicMesh& mesh) {
    Scratch& scratch = TheScratch();
    scratch.holder = this;
    vertexCount_ = static_cast<std::uint32_t>(mesh.vertices.Count());
    if (scratch.vertices.size() < vertexCount_) {
        scratch.vertices.resize(vertexCount_);
    }
    Fill(mesh, scratch.vertices.begin());
    Bound(mesh, scratch.vertices.data());
}

void PlacedMesh::Bound(const GraphicMesh& mesh, const Vertex* placed) {
    const bool textured = mesh.vertices.Exists(
        [](const GraphicVertex& vertex) { return vertex.paint == Paint::Texture; });
    texture = textured ? graphic_->MainTexture() : nullptr;

    Extent box;
    bool visible = false;
    indexCount_ = static_cast<std::uint32_t>(mesh.indices.Count() / 3 * 3);
    for (const int index : mesh.indices.Span().first(indexCount_)) {
        if (index < 0 || std::uint32_t(index) >= vertexCount_) {
            throw RangeError(
                Format("a mesh's index {0} is outside its {1} vertices", index, vertexCount_));
        }
        const Vertex& vertex = placed[index];
        box.Add(vertex.position);
        visible = visible || vertex.color.a > 0;
    }
    bounds = box.ToRect();
    if (!visible || bounds.IsEmpty()) {
        indexCount_ = 0;
    }
}

// In the loops that fill a mesh's vertices, where a call for each would cost a moving label's
// patch a tenth more.
[[gnu::always_inline]] inline Vertex PlacedMesh::Placed(const GraphicVertex& vertex) const {
    return {Apply(transform_, vertex.position),
            BytesOf(vertex.color * tint_),
            vertex.uv,
            {PaintCode(vertex.paint), grey_},
            vertex.effectUv};
}

template <class Out>
void PlacedMesh::Fill(const GraphicMesh& mesh, Out into) const {
    for (const GraphicVertex& vertex : mesh.vertices.Span()) {
        *into++ = Placed(vertex);
    }
}

// The scratch holds another graphic's vertices once another is placed: by then the batch has
// taken these.
bool PlacedMesh::Passing() const { return passing_ && TheScratch().holder == this; }

const GraphicMesh& PlacedMesh::Source() const {
    return clipped_ ? clippedMesh_ : Passing() ? TheScratch().mesh : graphic_->mesh_;
}

// Room for `more` at the end, growing as a vector does.
template <class T>
void Grow(std::vector<T>& all, std::size_t more) {
    if (all.size() + more > all.capacity()) {
        all.reserve(std::max(all.size() + more, all.capacity() * 2));
    }
}

void PlacedMesh::AppendTo(std::vector<Vertex>& vertices,
                          std::vector<std::uint32_t>& indices) const {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    AppendVertices(vertices);
    AppendIndices(indices, first);
}

void PlacedMesh::WritePositions(std::span<Vertex> vertices) const {
    const Vector4 along = transform_[3];
    const std::vector<Vector3>& turned = kept_->turned;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = Vector3(Vector4(turned[i], 0) + along);
    }
}

// The kept vertices at the translation of now, in one pass.
void PlacedMesh::CopyShifted(std::span<Vertex> vertices) const {
    const Vector4 along = transform_[3];
    const Kept& kept = *kept_;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = kept.vertices[i];
        vertices[i].position = Vector3(Vector4(kept.turned[i], 0) + along);
    }
}

// Made room for first and written in place, rather than pushed one by one: a label's outlined
// text holds some hundred vertices, and a canvas of labels many thousands.
void PlacedMesh::AppendVertices(std::vector<Vertex>& vertices) const {
    const Scratch& scratch = TheScratch();
    if (scratch.holder == this && !Shifts()) {
        vertices.insert(vertices.end(), scratch.vertices.begin(),
                        scratch.vertices.begin() + vertexCount_);
        return;
    }
    const std::size_t first = vertices.size();
    const std::size_t count =
        Shifts() ? kept_->vertices.size() : static_cast<std::size_t>(Source().vertices.Count());
    Grow(vertices, count);
    vertices.resize(first + count);
    WriteVertices(std::span(vertices).subspan(first, count));
}

void PlacedMesh::AppendIndices(std::vector<std::uint32_t>& indices, std::uint32_t first) const {
    const std::size_t at = indices.size();
    Grow(indices, indexCount_);
    indices.resize(at + indexCount_);
    WriteIndices(std::span(indices).subspan(at, indexCount_), first);
}

void PlacedMesh::WriteVertices(std::span<Vertex> vertices) const {
    const Scratch& scratch = TheScratch();
    if (Shifts()) {
        CopyShifted(vertices.first(kept_->vertices.size()));
    } else if (scratch.holder == this) {
        std::ranges::copy(std::span(scratch.vertices).first(vertexCount_), vertices.begin());
    } else {
        Fill(Source(), vertices.begin());
    }
}

void PlacedMesh::WriteIndices(std::span<std::uint32_t> indices, std::uint32_t first) const {
    if (quads_) {
        for (std::size_t at = 0; at + 6 <= indices.size(); at += 6, first += 4) {
            indices[at] = first;
            indices[at + 1] = first + 1;
            indices[at + 2] = first + 2;
            indices[at + 3] = first + 2;
            indices[at + 4] = first + 3;
            indices[at + 5] = first;
        }
        return;
    }
    std::ranges::transform(Source().indices.Span().first(indexCount_), indices.begin(),
                           [&](int index) { return static_cast<std::uint32_t>(index) + first; });
}

}  // namespace r47
