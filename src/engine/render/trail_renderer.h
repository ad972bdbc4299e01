// Draws a fading ribbon along the way that its node has lately come.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace r47 {

// The texture runs from the node (u = 0) to the tail (u = 1).
class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(Shaders::Sprite) {}

    // Forgets the way so far, as is needed when the node jumps.
    void Clear() { points_.Clear(); }
    int PointCount() const { return points_.Count(); }

    void Submit(RenderQueue& queue) override;

    // Seconds of game time for which a point lasts.
    float time = 0.5F;
    // Lengths are in world units.
    float minVertexDistance = 0.1F;
    float startWidth = 0.2F;
    float endWidth = 0;
    Color startColor = Colors::White;
    Color endColor = Colors::White.WithAlpha(0);

private:
    struct Point {
        Vector3 position;
        double born = 0;
    };

    void LateUpdate() override;

    // The oldest first.
    List<Point> points_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace r47
