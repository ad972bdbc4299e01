#include "engine/canvas/mesh_clipping.h"

namespace r47 {
namespace {

using Polygon = std::vector<GraphicVertex>;

GraphicVertex Between(const GraphicVertex& a, const GraphicVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t), Lerp(a.uv, b.uv, t),
            Lerp(a.effectUv, b.effectUv, t), a.paint};
}

void Cut(const Polygon& polygon, const HalfPlane& plane, Polygon& kept) {
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const GraphicVertex& from = polygon[i];
        const GraphicVertex& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = glm::dot(from.position, plane.normal) - plane.offset;
        const float toDepth = glm::dot(to.position, plane.normal) - plane.offset;
        if (fromDepth >= 0) {
            kept.push_back(from);
        }
        // Always from the inner end, so that triangles which share the edge agree on the point.
        if (fromDepth > 0 && toDepth < 0) {
            kept.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
        } else if (fromDepth < 0 && toDepth > 0) {
            kept.push_back(Between(to, from, toDepth / (toDepth - fromDepth)));
        }
    }
}

}  // namespace

void AddClipped(const GraphicMesh& mesh, std::span<const HalfPlane> planes, GraphicMesh& result) {
    Polygon polygon;
    Polygon kept;
    for (int i = 0; i + 2 < mesh.indices.Count(); i += 3) {
        polygon = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                   mesh.vertices[mesh.indices[i + 2]]};
        for (const HalfPlane& plane : planes) {
            Cut(polygon, plane, kept);
            polygon.swap(kept);
        }
        if (polygon.size() < 3) {
            continue;
        }
        const int first = result.vertices.Count();
        for (const GraphicVertex& vertex : polygon) {
            result.vertices.Add(vertex);
        }
        for (int corner = first + 2; corner < result.vertices.Count(); ++corner) {
            result.AddTriangle(first, corner - 1, corner);
        }
    }
}

}  // namespace r47
