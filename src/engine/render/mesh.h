// A mesh is a fixed set of triangles that stays on the graphics card between frames.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/bitmap.h"

namespace r47 {

struct MeshVertex {
    Vector3 position;
    Vector3 normal = {0, 0, -1};
    Vector2 uv;
    Rgba color;
    // For skinning: four bones and their shares.
    std::array<std::uint8_t, 4> joints = {};
    Vector4 weights = {1, 0, 0, 0};
};

// The box around a mesh, in its own space.
struct MeshBounds {
    Vector3 Center() const { return (min + max) * 0.5F; }
    Vector3 Size() const { return max - min; }

    Vector3 min;
    Vector3 max;
};

// A triangle's front is the side from which its corners run clockwise; cross(b - a, c - a) points
// out of it.
class Mesh : public Asset {
public:
    static constexpr int MaxBones = 48;

    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    // Shared shapes of size 1 around the origin. The quad faces -z.
    static Ref<Mesh> Quad();
    static Ref<Mesh> Cube();

    // Throws a RangeError unless the indices make whole triangles of these vertices.
    void Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Merges another mesh into this one.
    void Append(const Mesh& other, const Matrix4& transform);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const MeshBounds& Bounds() const { return bounds_; }
    // Grows with each change.
    int Version() const { return version_; }

private:
    void NoteChange();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    MeshBounds bounds_;
    int version_ = 0;
};

}  // namespace r47
