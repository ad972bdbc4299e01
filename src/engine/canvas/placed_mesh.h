// A graphic's mesh as it is drawn: moved into the root canvas's space, faded and clipped.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/math/extent.h"
#include "engine/render/render_queue.h"

namespace r47 {

// What all graphics under one root canvas are placed by.
struct CanvasSpace {
    bool operator==(const CanvasSpace&) const = default;

    Matrix4 fromWorld;
    float pixelsPerUnit = 1;
    // A corner of the screen; none on a World canvas.
    std::optional<Vector2> pixelOrigin;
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

// Keeps how the graphic's vertices are placed, not the placed vertices: they are written straight
// into the batches that draw them, so that a canvas holds one copy of each.
class PlacedMesh : public Object {
public:
    ~PlacedMesh() override;

    // How soon its vertices are taken.
    enum class Taken : std::uint8_t {
        // Whenever, and as often as wanted.
        Later,
        // By one AppendTo, before any other graphic is placed: a graphic that builds its mesh
        // anew for every placement may build it into a scratch and keep none.
        AtOnce,
    };

    // Redoes only what is out of date. An error in the graphic's code leaves the mesh empty.
    static PlacedMesh& Of(Graphic& graphic, const CanvasSpace& space,
                          const Surroundings& surroundings, Taken taken = Taken::Later);

    // Asks for what placing the graphic reads, some graphics before it is placed: on a large
    // canvas the graphics, their nodes and placings lie all over memory. The graphic first, then,
    // once that has come, what it points to.
    static void FetchGraphic(const Graphic& graphic);
    static void FetchAround(const Graphic& graphic);

    // Its glyphs were drawn for a scale on the move, and it wants another look.
    bool IsProvisional() const { return provisional_; }

    // Whether it has triangles to draw.
    bool Draws() const { return indexCount_ > 0; }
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

    Rect bounds;
    // Null when no vertex shows it.
    Ref<Texture> texture;

private:
    void Place(Graphic& graphic, Taken taken);
    void ChoosePixelScale(Graphic& graphic, float nodeScale);
    // Fills the vertices, and measures them.
    void Measure(const GraphicMesh& mesh);
    // Shifts the kept vertices to the new translation, or keeps them from now on.
    void Keep(const GraphicMesh& mesh);
    // Measures the mesh as placed: its box, its texture and whether it shows at all.
    void Bound(const GraphicMesh& mesh, const Vertex* placed);
    // After an error: nothing is drawn, and the next placement fills anew.
    void Forget();
    // The graphic's mesh, or what of it its clip leaves.
    const GraphicMesh& Source() const;
    // Whether it was placed from a mesh in the scratch that its graphic does not keep.
    bool Passing() const;
    template <class Out>
    void Fill(const GraphicMesh& mesh, Out into) const;

    const Graphic* graphic_ = nullptr;
    CanvasSpace space_;
    Surroundings surroundings_;
    float nodeScale_ = 0;
    bool provisional_ = false;

    // How its vertices are placed.
    Matrix4 transform_{1};
    Color tint_;
    float grey_ = 0;
    bool clipped_ = false;
    // Placed from the scratch's mesh, which the graphic does not keep.
    bool passing_ = false;
    // Whether those were last filled from the graphic's mesh as it is, unclipped.
    bool filled_ = false;
    GraphicMesh clippedMesh_;
    // A graphic that moves keeps its vertices, and their positions less the translation.
    std::vector<Vertex> kept_;
    std::vector<Vector3> turned_;
    // Around the turned positions that the indices draw, and what those show.
    Extent turnedBox_;
    bool keptTextured_ = false;
    bool keptVisible_ = false;
    std::uint32_t vertexCount_ = 0;
    std::uint32_t indexCount_ = 0;
};

}  // namespace r47
