// Cuts triangles along straight lines, for filled images and rectangle masks.
#pragma once

#include <span>

#include "engine/canvas/graphic_mesh.h"

namespace r47 {

// The points p with dot(p, normal) >= offset.
struct HalfPlane {
    static HalfPlane Through(Vector2 point, Vector2 normal) {
        return {normal, glm::dot(point, normal)};
    }

    Vector2 normal;
    float offset = 0;
};

// Adds to `result` what of `mesh` lies within all the half planes.
void AddClipped(const GraphicMesh& mesh, std::span<const HalfPlane> planes, GraphicMesh& result);

}  // namespace r47
