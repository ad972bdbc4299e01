/*
 * Builds triangle meshes, merges one into another under a transform, and makes the shared quad and
 * cube that way. Set and Append both end in NoteChange, which raises the version and rebuilds the
 * box. Code that changes the vertices or indices must do the same, or both go stale.
 */
#include "engine/render/mesh.h"

#include <glm/matrix.hpp>

namespace r47 {
namespace {

Ref<Mesh> MakeQuad() {
    std::vector<MeshVertex> corners;
    // Clockwise as seen from -z, which makes that side the front and fits the default normal; uv
    // (0, 1) lies at (-0.5, 0.5, 0).
    for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        corners.push_back({.position = {uv - 0.5F, 0}, .uv = uv});
    }
    return New<Mesh>(corners, std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0});
}

// Moves the quad half a unit along the way it faces for each side: the turn of 180 degrees puts it
// at z = 0.5, facing +z. The sides share no corners, so that each keeps its own normal.
Ref<Mesh> MakeCube(const Mesh& quad) {
    const Vector3 turns[] = {{0, 0, 0},   {0, 90, 0}, {0, 180, 0},
                             {0, 270, 0}, {90, 0, 0}, {270, 0, 0}};
    const Ref<Mesh> cube = New<Mesh>();
    for (const Vector3& angles : turns) {
        const Quaternion turn = FromEuler(angles);
        cube->Append(quad, ComposeMatrix(turn * Vector3(0, 0, -0.5F), turn, Vector3(1)));
    }
    return cube;
}

// The quad must stay declared before the cube, which is built from it.
struct Shapes {
    Ref<Mesh> quad = MakeQuad();
    Ref<Mesh> cube = MakeCube(*quad);
};

}  // namespace

R47_CLASS(Mesh, Asset);

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    Set(std::move(vertices), std::move(indices));
}

Ref<Mesh> Mesh::Quad() { return AppState<Shapes>().quad; }

Ref<Mesh> Mesh::Cube() { return AppState<Shapes>().cube; }

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    const auto outside = [&](std::uint32_t index) { return index >= vertices.size(); };
    // Checked before anything is assigned, so that a throw leaves the mesh as it was. With 4
    // vertices, index 4 is refused; no indices at all pass.
    if (indices.size() % 3 != 0 || std::ranges::any_of(indices, outside)) {
        throw RangeError("a mesh's indices do not make triangles of its vertices");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    NoteChange();
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals at right angles to their faces when the scale is uneven.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0;
    // Counted beforehand, since `other` may be this mesh.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::size_t vertexCount = other.vertices_.size();
    const std::size_t indexCount = other.indices_.size();

    for (std::size_t i = 0; i < vertexCount; ++i) {
        // A copy, since adding to this mesh may move the vertices of `other` if they are the same.
        MeshVertex vertex = other.vertices_[i];
        vertex.position = MultiplyPoint(transform, vertex.position);
        vertex.normal = Normalized(forNormals * vertex.normal);
        vertices_.push_back(vertex);
    }
    for (std::size_t i = 0; i < indexCount; i += 3) {
        // A mirroring transform turns the winding round, so triangle 0, 1, 2 is added as 0, 2, 1
        // to keep its front outside.
        for (const int corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2}) {
            indices_.push_back(base + other.indices_[i + corner]);
        }
    }
    NoteChange();
}

void Mesh::NoteChange() {
    ++version_;
    // Starts from a vertex rather than zero: corners at x = 5 and 7 give a box from 5 to 7, not
    // from 0. An empty mesh gets an empty box at the origin.
    const Vector3 first = vertices_.empty() ? Vector3() : vertices_.front().position;
    bounds_ = {first, first};
    for (const MeshVertex& vertex : vertices_) {
        bounds_ = {glm::min(bounds_.min, vertex.position), glm::max(bounds_.max, vertex.position)};
    }
}

}  // namespace r47
