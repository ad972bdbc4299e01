#include "game/common/world/map/map_glide.h"

#include "engine/scene/node.h"

namespace r47 {
namespace {

// How near the target the map comes before it rests.
constexpr float Rest = 0.005F;

}  // namespace

void MapGlide::Follow(Vector3 shift) {
    damping = baseDamping;
    targetPos += shift * velocity;
}

void MapGlide::Throw(Vector3 shift) {
    if (glm::length(shift) > startInertial) {
        damping = inertialDamping;
        targetPos += shift * inertialValue;
    }
}

void MapGlide::GlideToTarget(float share) {
    const Vector3 position = node()->LocalPosition();
    if (glm::distance(position, targetPos) > Rest) {
        node()->SetLocalPosition(glm::mix(position, targetPos, share));
    }
}

}  // namespace r47
