// A graphic's mesh as it is drawn: moved into the root canvas's space, faded and clipped.
#pragma once

#include <cstring>
#include <memory>

#include "engine/canvas/graphic.h"
#include "engine/math/extent.h"
#include "engine/render/render_queue.h"

namespace r47 {

// What all graphics under one root canvas are placed by.
struct CanvasSpace {
    // Whether they place alike, whatever their stamps.
    bool operator==(const CanvasSpace& other) const {
        return fromWorld == other.fromWorld && pixelsPerUnit == other.pixelsPerUnit &&
               pixelOrigin == other.pixelOrigin && screen == other.screen;
    }

    // Gives it a stamp that no space had before.
    void Stamp();

    Matrix4 fromWorld;
    float pixelsPerUnit = 1;
    // A corner of the screen; none on a World canvas.
    std::optional<Vector2> pixelOrigin;
    // What the screen shows, in this space; none on a World canvas.
    std::optional<Rect> screen;
    // Tells it from every other space that graphics were placed in, so that a placing keeps this
    // number rather than the space. None yet: then no placing counts as made in it.
    std::uint64_t stamp = 0;
};

// What the groups and rectangle masks above a graphic do to it.
struct Surroundings {
    bool operator==(const Surroundings&) const = default;

    float alpha = 1;
    // In the root canvas's space.
    std::optional<Rect> clip;
};

// The box around a rectangle once it is transformed.
Rect BoxAround(const Rect& rect, const Matrix4& transform);

// Asks for the cache lines that an object covers, without waiting for them.
void FetchLines(const void* object, std::size_t size);

// Asks for the first items of a list, without reading the list's block: a list is one pointer to
// it, which is taken as it stands.
template <class T>
void FetchItems(const List<T>& list) {
    static_assert(sizeof(List<T>) == sizeof(const void*));
    const void* block = nullptr;
    std::memcpy(&block, &list, sizeof block);
    if (block) {
        FetchLines(block, 128);
    }
}

// Keeps how the graphic's vertices are placed, not the placed vertices: they are written straight
// into the batches that draw them, so that a canvas holds one copy of each.
class PlacedMesh : public Object {
public:
    ~PlacedMesh() override;

    // From the arena of the scene's objects: a canvas's rebuild walks them in the order they were
    // made, its graphics' order.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* at, std::size_t bytes);

    // How soon its vertices are taken.
    enum class Taken : std::uint8_t {
        // Whenever, and as often as wanted.
        Later,
        // By one AppendTo, before any other graphic is placed: a graphic that builds its mesh
        // anew for every placement may build it into a scratch and keep none.
        AtOnce,
    };

    // Redoes only what is out of date, where `space` is stamped: a space without a stamp places it
    // anew. An error in the graphic's code leaves the mesh empty.
    static PlacedMesh& Of(Graphic& graphic, const CanvasSpace& space,
                          const Surroundings& surroundings, Taken taken = Taken::Later);
    // Whether a graphic's next placing, taken at once, is of copies of a quad, which only a
    // canvas's rebuild writes into their batch.
    static bool PlacesCopies(Graphic& graphic);

    // Asks for what placing the graphic reads, some graphics before it is placed: on a large
    // canvas the graphics, their nodes, placings and texts lie all over memory. The graphic first,
    // then, once that has come, what it points to, and last what those point to.
    static void FetchGraphic(const Graphic& graphic);
    static void FetchAround(const Graphic& graphic);
    static void FetchContent(const Graphic& graphic);

    // Its glyphs were drawn for a scale on the move, and it wants another look.
    bool IsProvisional() const { return provisional_; }

    // Whether it has triangles to draw.
    bool Draws() const { return indexCount_ > 0; }
    // Whether it is drawn as copies of one quad (Graphic::PopulateCopies): its vertices are the
    // quad's, in the space of a copy, without indices, and each copy is placed in the world.
    bool IsCopies() const { return copies_; }
    // Those that reach onto the screen, until another graphic is placed.
    std::span<const DrawInstance> Copies() const;
    // Puts those copies into `into`, which holds none: it takes the room where they were placed,
    // as many as they are, without copying them, and gives its own room for the next placing.
    void MoveCopiesInto(std::vector<DrawInstance>& into) const;
    std::uint32_t VertexCount() const { return vertexCount_; }
    std::uint32_t IndexCount() const { return indexCount_; }

    // Adds its vertices to `vertices`, and its indices, counted from where they went, to `indices`.
    void AppendTo(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const;
    void AppendVertices(std::vector<Vertex>& vertices) const;
    void AppendIndices(std::vector<std::uint32_t>& indices, std::uint32_t first) const;
    // Writes its vertices over `vertices`, which holds VertexCount() of them.
    void WriteVertices(std::span<Vertex> vertices) const;
    // Writes its indices over `indices`, which holds IndexCount(), counted from `first`.
    void WriteIndices(std::span<std::uint32_t> indices, std::uint32_t first) const;

    // Names what its vertices are, but for where a move has shifted them to: a number that no
    // placing had before, whenever a placing makes them otherwise. Vertices written while it had
    // the same shape are its vertices, at the translation they were written at.
    std::uint64_t Shape() const { return shape_; }
    // The translation that its vertices are placed at.
    Vector3 Along() const { return Vector3(transform_[3]); }
    // Whether a move shifts its vertices, rather than placing them anew.
    bool Shifts() const { return kept_ && !kept_->vertices.empty(); }
    // Moves its vertices in `vertices`, written at another translation, to where it is now.
    void WritePositions(std::span<Vertex> vertices) const;

    Rect bounds;
    // Null when no vertex shows it.
    Ref<Texture> texture;

private:
    void Place(Graphic& graphic, const CanvasSpace& space, Taken taken);
    void ChoosePixelScale(Graphic& graphic, float nodeScale, float pixelsPerUnit);
    // Fills the vertices, and measures them.
    void Measure(const GraphicMesh& mesh);
    // Moves the kept vertices to the new translation, or keeps them from now on.
    void Keep(const GraphicMesh& mesh);
    // Measures the mesh as placed: its box, its texture and whether it shows at all.
    void Bound(const GraphicMesh& mesh, const Vertex* placed);
    // Places the quads that a graphic gives as they come, into the scratch; false where it gives
    // none and only its mesh draws it.
    bool PlaceQuads(Graphic& graphic);
    // The same for the copies of a quad that a graphic gives, each placed into the world as it
    // comes, and measured in the canvas's space.
    bool PlaceCopies(Graphic& graphic, const CanvasSpace& space);
    // Leaves what is placed as it is where its clip cuts nothing of it, or only what lies beyond
    // the screen, which is then left out; false where the clip must cut it.
    bool Unclipped(const CanvasSpace& space);
    Vertex Placed(const GraphicVertex& vertex) const;
    // After an error: nothing is drawn, and the next placement fills anew.
    void Forget();
    // The graphic's mesh, or what of it its clip leaves.
    const GraphicMesh& Source() const;
    // Whether it was placed from a mesh in the scratch that its graphic does not keep.
    bool Passing() const;
    template <class Out>
    void Fill(const GraphicMesh& mesh, Out into) const;
    // Puts its kept vertices, copied to `vertices`, where it is now.
    void CopyShifted(std::span<Vertex> vertices) const;

    // A graphic that moves keeps its vertices, and their positions less the translation: each is
    // taken where it is now, its translation added to that, so that a move writes none of them.
    // Made when it first moves, apart from the rest: a rebuild of a large canvas reads every
    // graphic's placing, and most never move.
    struct Kept {
        std::vector<Vertex> vertices;
        std::vector<Vector3> turned;
        // Around the turned positions that the indices draw, and what those show.
        Extent turnedBox;
        // Of the mesh they were kept from, read once.
        std::uint32_t indexCount = 0;
        bool textured = false;
        bool visible = false;
    };

    const Graphic* graphic_ = nullptr;
    std::uint64_t shape_ = 0;
    // That of the space it was placed in.
    std::uint64_t spaceStamp_ = 0;
    std::unique_ptr<Kept> kept_;
    GraphicMesh clippedMesh_;
    Surroundings surroundings_;

    // How its vertices are placed.
    Matrix4 transform_{1};
    Color tint_;
    float grey_ = 0;
    float nodeScale_ = 0;
    std::uint32_t copyCount_ = 0;
    // Of the meshes the graphic built, the one that its vertices were last filled from.
    std::uint32_t filledBuild_ = 0;
    std::uint32_t vertexCount_ = 0;
    std::uint32_t indexCount_ = 0;

    // Whether the placing being made only shifts the vertices of the last fill, or places nothing
    // and keeps them: then it keeps its shape.
    bool shifted_ = false;
    bool provisional_ = false;
    bool clipped_ = false;
    // Placed from the scratch's mesh, which the graphic does not keep.
    bool passing_ = false;
    // Placed from quads as they came, into the scratch, without a mesh: drawn as two triangles of
    // each four vertices.
    bool quads_ = false;
    // Placed as copies of one quad, into the scratch.
    bool copies_ = false;
    // Whether those were last filled from the graphic's mesh as it is, unclipped, and from the
    // mesh of `filledBuild_`: a move with the same one only shifts them.
    bool filled_ = false;
};

}  // namespace r47
