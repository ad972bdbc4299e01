#include "engine/canvas/mesh_clipping.h"

#include <array>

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
        const std::array<const GraphicVertex*, 3> corners = {&mesh.vertices[mesh.indices[i]],
                                                             &mesh.vertices[mesh.indices[i + 1]],
                                                             &mesh.vertices[mesh.indices[i + 2]]};
        // Most triangles of a clipped mesh lie wholly on one side of every line: those inside are
        // kept as they stand, and those outside any one of the lines are left out, as cutting
        // would keep and leave them.
        bool inside = true;
        bool outside = false;
        for (const HalfPlane& plane : planes) {
            int in = 0;
            for (const GraphicVertex* corner : corners) {
                in += glm::dot(corner->position, plane.normal) - plane.offset >= 0 ? 1 : 0;
            }
            inside = inside && in == 3;
            if (in == 0) {
                outside = true;
                break;
            }
        }
        if (outside) {
            continue;
        }
        const int first = result.vertices.Count();
        if (inside) {
            for (const GraphicVertex* corner : corners) {
                result.vertices.Add(*corner);
            }
            result.AddTriangle(first, first + 1, first + 2);
            continue;
        }
        polygon = {*corners[0], *corners[1], *corners[2]};
        for (const HalfPlane& plane : planes) {
            Cut(polygon, plane, kept);
            polygon.swap(kept);
        }
        if (polygon.size() < 3) {
            continue;
        }
        for (const GraphicVertex& vertex : polygon) {
            result.vertices.Add(vertex);
        }
        for (int corner = first + 2; corner < result.vertices.Count(); ++corner) {
            result.AddTriangle(first, corner - 1, corner);
        }
    }
}

}  // namespace r47
