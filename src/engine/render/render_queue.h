// The one queue through which everything is drawn. For each camera the drawables add their items;
// the queue sorts them and joins neighbours that look alike into one draw call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace r47 {

class Camera;

// A corner of geometry that is made on the fly: sprites, canvases, particles.
struct Vertex {
    Vector3 position;
    Rgba color;
    Vector2 uv;
    Vector2 uv1;
    Vector2 uv2;
};

// How an item takes part in masking. A mask's shape is added with Push, then what it holds with
// Inside and a depth one greater, then the shape again with Pop and the depth of its Push.
struct Stencil {
    enum class Op : std::uint8_t {
        Inside,  // drawn where all `depth` masks around it allow
        Push,    // the same, and where it is not transparent it opens a mask
        Pop,     // closes that mask, drawing nothing
    };

    bool operator==(const Stencil&) const = default;

    Op op = Op::Inside;
    // The number of masks around the item, at most 126.
    std::uint8_t depth = 0;
    // For Push: whether the shape itself shows.
    bool visible = true;
};

// Opaque items come before transparent ones. Within each, items go by layer, order and their
// material's queue, then from far to near, and last in the order in which they were added.
struct DrawOrder {
    // From -8 to 7.
    int layer = 0;
    // From -32768 to 32767.
    int order = 0;
    // The world point whose distance counts. Items that share it keep their order.
    Vector3 position;
};

// One copy of a batch's geometry.
struct DrawInstance {
    Matrix4 transform;
    // The shader's instanced floats.
    Vector4 values;
};

// Nothing that an item points at is copied or held: it must stay as it is until the camera is done.
struct DrawItem {
    // Its values for the shader's instanced floats.
    Vector4 InstancedValues() const;

    // Either a mesh, whose copies under one material become one instanced call...
    const Mesh* mesh = nullptr;
    // ...skinned, with any shader, if there are bones (from bind pose to the item's space), each
    // copy by its own...
    std::span<const Matrix4> bones;
    // ...or loose triangles. Without indices the vertices are quads: 0 1 2, 2 3 0.
    std::span<const Vertex> vertices;
    std::span<const std::uint32_t> indices;
    // Loose triangles may also be drawn as copies, each placed in the world by its own transform
    // in place of the item's, with its own instanced values, by a call of their own that reads the
    // copies where they lie: for a quad drawn thousands of times, as the marks along a road are.
    // Their vertices are not copied either.
    std::span<const DrawInstance> copies;

    // From the item's space to the world.
    Matrix4 transform = Matrix4(1);
    const Material* material = nullptr;
    // Takes the place of the material's "_MainTex".
    const Texture* texture = nullptr;
    const PropertyBlock* block = nullptr;
    // Drawn by a call of its own, never copied into a neighbour's: for loose triangles that stay
    // from frame to frame while their transform moves them.
    bool alone = false;

    DrawOrder sort;
    Stencil stencil;
    // Nothing is drawn outside the box that this rectangle of the item's space has on the target.
    std::optional<Rect> clip;
};

// One draw call.
struct DrawBatch {
    int TriangleCount() const;

    // The first of its items, which gives material, texture, block, stencil, mesh and bones.
    const DrawItem* item = nullptr;
    int pass = 0;
    bool transparent = false;
    // In viewport points.
    std::optional<Rect> scissor;
    std::span<const Vertex> vertices;
    std::span<const std::uint32_t> indices;
    std::span<const DrawInstance> instances;
    // Of a skinned mesh, the bones of each instance.
    std::span<const std::span<const Matrix4>> bones;
};

// Whether a transform turns triangles inside out.
bool IsMirrored(const Matrix4& transform);
// The two triangles of each four vertices.
void AppendQuadIndices(std::vector<std::uint32_t>& indices, std::size_t firstVertex,
                       std::size_t vertexCount);

class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();

    // The camera that is being drawn, and its axes in the world, for things that face it.
    Camera& camera() const;
    Vector3 ViewRight() const;
    Vector3 ViewUp() const;
    Vector3 ViewForward() const;

    // Whether any of a box may be in view.
    bool Sees(const MeshBounds& bounds, const Matrix4& transform) const;

    // An item of loose triangles of at most this many vertices, and six times as many indices, is
    // copied as it is added, so that what they lie in may be used again as soon as Add returns.
    static constexpr std::size_t MostCopiedVertices = 64;

    // An item without a material or without triangles is dropped.
    void Add(const DrawItem& item);
    // Emptied, for the vertices of an item that is to be added next.
    std::vector<Vertex>& Scratch();
    // What the scratch holds, kept by the queue until the frame's drawing is over, for an item of
    // more vertices than it copies; the scratch is empty again.
    std::span<const Vertex> KeepScratch();

    // The rest is for the frame's drawing, not for drawables.
    void Begin(Camera& camera);
    // Until LeaveGroup, items are sorted among those of the same number, which is above 0, and
    // drawn together at `place`.
    void EnterGroup(int group, const DrawOrder& place);
    void LeaveGroup();
    // Valid until the next Begin.
    std::span<const DrawBatch> Finish();
    int ItemCount() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace r47
