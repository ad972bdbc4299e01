// The shapes that rays and pointers can hit in a scene. They move with their nodes.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Collider : public Component {
public:
    struct Crossing {
        // In lengths of the ray's direction.
        float distance = 0;
        Vector3 normal;
    };

    // Where a ray in the node's space enters the shape. One that starts inside hits nothing.
    virtual std::optional<Crossing> Cross(const Ray& ray) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1};

    std::optional<Crossing> Cross(const Ray& ray) const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5F;

    std::optional<Crossing> Cross(const Ray& ray) const override;
};

// Lies flat in its node's x-y plane, and need not be convex.
class PolygonCollider : public Collider {
public:
    List<Vector2> points;
    Vector2 offset;

    bool Contains(Vector2 localPoint) const;
    std::optional<Crossing> Cross(const Ray& ray) const override;
};

struct RaycastHit {
    Handle<Collider> collider;
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

// A mask has a bit for each layer.
namespace Physics {

constexpr int AllLayers = -1;
constexpr float Unlimited = std::numeric_limits<float>::infinity();

// The nearest first.
List<RaycastHit> RaycastAll(const Ray& ray, int layerMask = AllLayers,
                            float maxDistance = Unlimited);
std::optional<RaycastHit> Raycast(const Ray& ray, int layerMask = AllLayers,
                                  float maxDistance = Unlimited);

}  // namespace Physics
}  // namespace r47
