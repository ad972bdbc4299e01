/*
 * Casts rays against the enabled colliders, which list themselves in OnEnable and leave in
 * OnDisable. RaycastAll gives the ray a direction of length 1, skips colliders whose layer the
 * mask leaves out, and has Cast take the ray into each node's space, where the shape's Cross finds
 * the entry. The direction is not normalised again there, so a distance found in local space holds
 * in the world too. Hits come back sorted by distance.
 */
#include "engine/input/collider.h"

#include <glm/matrix.hpp>

namespace r47 {
namespace {

struct Colliders {
    List<Handle<Collider>> enabled;
};

std::optional<RaycastHit> Cast(const Ray& ray, const Handle<Collider>& collider) {
    const Node& node = *collider->node();
    if (node.IsCollapsed()) {
        return std::nullopt;
    }
    // A flat node may have a z scale of 0, which has no inverse.
    Matrix4 toWorld = node.LocalToWorld();
    if (Vector3(toWorld[2]) == Vector3(0)) {
        toWorld[2] = Vector4(node.Forward(), 0);
    }
    const Matrix4 toLocal = glm::inverse(toWorld);
    const auto crossing = collider->Cross(
        {MultiplyPoint(toLocal, ray.origin), Vector3(toLocal * Vector4(ray.direction, 0))});
    if (!crossing) {
        return std::nullopt;
    }
    // A row vector times toLocal applies the inverse transpose, which keeps the normal at right
    // angles to the surface under an uneven scale. The translation ends up in w, which is dropped.
    const Vector3 normal = Normalized(Vector3(Vector4(crossing->normal, 0) * toLocal));
    return RaycastHit{collider, crossing->distance, ray.PointAt(crossing->distance), normal};
}

}  // namespace

R47_COMPONENT(Collider, Component);
R47_COMPONENT(BoxCollider, Collider, Fields(center, size));
R47_COMPONENT(SphereCollider, Collider, Fields(center, radius));
R47_COMPONENT(PolygonCollider, Collider, Fields(points, offset));

void Collider::OnEnable() { AppState<Colliders>().enabled.Add(this); }

void Collider::OnDisable() { AppState<Colliders>().enabled.Remove(this); }

// The ray is inside the box from its latest entry through a pair of faces to its earliest exit.
// For a box of size 2 at the origin and a ray from z = -5 along +z, the entry is at 4, the exit at
// 6 and the normal (0, 0, -1).
std::optional<Collider::Crossing> BoxCollider::Cross(const Ray& ray) const {
    const Vector3 origin = ray.origin - center;
    const Vector3 half = glm::abs(size) / 2.0F;
    Crossing entry{-Physics::Unlimited, {}};
    float exit = Physics::Unlimited;
    for (const int axis : {0, 1, 2}) {
        const float direction = ray.direction[axis];
        // A ray parallel to this pair of faces lies between them along its whole length, or misses
        // the box.
        if (direction == 0) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float side = direction > 0 ? -1 : 1;
        if (const float at = (side * half[axis] - origin[axis]) / direction; at > entry.distance) {
            entry = {at, {}};
            entry.normal[axis] = side;
        }
        exit = std::min(exit, (-side * half[axis] - origin[axis]) / direction);
    }
    // A negative entry means that the ray starts inside or that the box is behind it.
    return entry.distance >= 0 && entry.distance <= exit ? std::optional(entry) : std::nullopt;
}

// Finds the point of the ray's line nearest the centre and steps back by half the chord. With
// radius 1 and a ray from z = -5 along +z, nearest is 5, inside is 1 and the distance 4.
std::optional<Collider::Crossing> SphereCollider::Cross(const Ray& ray) const {
    const Vector3 origin = ray.origin - center;
    const float square = glm::dot(ray.direction, ray.direction);
    const float nearest = -glm::dot(origin, ray.direction) / square;
    const Vector3 miss = origin + ray.direction * nearest;
    const float inside = radius * radius - glm::dot(miss, miss);
    const float distance = inside >= 0 ? nearest - std::sqrt(inside / square) : -1;
    if (!(distance >= 0)) {
        return std::nullopt;
    }
    return Crossing{distance, origin + ray.direction * distance};
}

// Counts the edges crossed by a line from the point towards +x; an odd count means inside. In the
// square from (0, 0) to (2, 2), the point (1, 1) crosses just the edge at x = 2.
bool PolygonCollider::Contains(Vector2 localPoint) const {
    const Vector2 point = localPoint - offset;
    bool inside = false;
    for (int i = 0, count = points.Count(); i < count; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % count];
        // An end at the point's own height counts as below it, so a corner is not counted twice. A
        // level edge fails this test, which keeps the division from being by 0.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            inside = !inside;
        }
    }
    return inside;
}

std::optional<Collider::Crossing> PolygonCollider::Cross(const Ray& ray) const {
    // A ray parallel to the plane gets -1, and so misses.
    const float distance = ray.direction.z != 0 ? -ray.origin.z / ray.direction.z : -1;
    if (!(distance >= 0) || !Contains(ray.PointAt(distance))) {
        return std::nullopt;
    }
    return Crossing{distance, {0, 0, ray.direction.z > 0 ? -1 : 1}};
}

List<RaycastHit> Physics::RaycastAll(const Ray& ray, int layerMask, float maxDistance) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    List<RaycastHit> hits;
    for (const Handle<Collider>& collider : AppState<Colliders>().enabled) {
        // The shift comes before the mask: with a layerMask of 5, layers 0 and 2 can be hit.
        if ((layerMask >> collider->node()->Layer() & 1) == 0) {
            continue;
        }
        if (const auto hit = Cast(unit, collider); hit && hit->distance <= maxDistance) {
            hits.Add(*hit);
        }
    }
    hits.SortBy([](const RaycastHit& hit) { return hit.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, int layerMask, float maxDistance) {
    const List<RaycastHit> hits = RaycastAll(ray, layerMask, maxDistance);
    return hits.IsEmpty() ? std::nullopt : std::optional(hits.First());
}

}  // namespace r47
