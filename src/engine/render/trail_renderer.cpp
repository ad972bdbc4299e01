/*
 * Keeps a short history of the node's positions and turns it into a strip of quads that faces the
 * camera. LateUpdate drops the points that are too old and records new ones. Submit works on a
 * copy of them, so drawing leaves the history as it was.
 */
#include "engine/render/trail_renderer.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47 {

R47_COMPONENT(TrailRenderer, Renderer,
              Fields(time, minVertexDistance, startWidth, endWidth, startColor, endColor),
              Methods(Clear));

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    points_.RemoveAll([&](const Point& point) { return now - point.born >= time; });
    const Vector3 position = node()->Position();
    if (points_.IsEmpty() || glm::distance(points_.Last().position, position) > minVertexDistance) {
        points_.Add({position, now});
    }
}

void TrailRenderer::Submit(RenderQueue& queue) {
    if (points_.IsEmpty() || time <= 0 || node()->IsCollapsed()) {
        return;
    }
    // Ends the ribbon at the node itself, even when it has moved less than minVertexDistance since
    // the last point.
    List<Point> way = points_;
    if (way.Last().position != node()->Position()) {
        way.Add({node()->Position(), Time::Now()});
    }

    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < way.Count(); ++i) {
        // At either end the point stands in for its missing neighbour, so the direction there
        // comes from one side only.
        const Vector3 along = way.GetOr(i + 1, way[i]).position - way.GetOr(i - 1, way[i]).position;
        const float age = Clamp01(static_cast<float>(Time::Now() - way[i].born) / time);
        const Vector3 across =
            Normalized(glm::cross(queue.ViewForward(), along)) * Lerp(startWidth, endWidth, age);
        for (const float side : {0.0F, 1.0F}) {
            vertices_.push_back({.position = way[i].position + across * (side - 0.5F),
                                 .color = Rgba::From(Lerp(startColor, endColor, age)),
                                 .uv = {age, side}});
        }
    }
    // Two points give four vertices and one pass, with indices 0, 1, 3, 3, 2, 0; a single point
    // gives none.
    for (std::uint32_t first = 0; first + 2 < vertices_.size(); first += 2) {
        indices_.insert(indices_.end(), {first, first + 1, first + 3, first + 3, first + 2, first});
    }

    DrawItem item = NewItem();
    // The vertices are already in world space.
    item.transform = Matrix4(1);
    item.vertices = vertices_;
    item.indices = indices_;
    queue.Add(item);
}

}  // namespace r47
