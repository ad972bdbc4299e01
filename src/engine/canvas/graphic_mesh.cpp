#include "engine/canvas/graphic_mesh.h"

namespace r47 {

// A list shrinks one element at a time, which costs more than letting go of its storage and
// taking as much again, most often the same.
void GraphicMesh::Clear() {
    const int vertexRoom = vertices.Count();
    const int indexRoom = indices.Count();
    vertices.Clear();
    indices.Clear();
    vertices.Reserve(vertexRoom);
    indices.Reserve(indexRoom);
}

void GraphicMesh::AddTriangle(int a, int b, int c) {
    indices.Add(a);
    indices.Add(b);
    indices.Add(c);
}

void GraphicMesh::AddQuad(const std::array<GraphicVertex, 4>& corners) {
    const int first = vertices.Count();
    for (const GraphicVertex& corner : corners) {
        vertices.Add(corner);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void GraphicMesh::AddRect(const Rect& rect, Color color, Paint paint, const Rect& uv) {
    const auto corner = [&](Vector2 at) {
        return GraphicVertex{.position = rect.Min() + rect.Size() * at,
                             .color = color,
                             .uv = uv.Min() + uv.Size() * at,
                             .paint = paint};
    };
    AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void GraphicMesh::AddBehind(const GraphicMesh& other) {
    List<int> order = other.indices.Select([&](int index) { return index + vertices.Count(); });
    order.AddRange(std::move(indices));
    indices = std::move(order);
    vertices.AddRange(other.vertices);
}

}  // namespace r47
