// The glide of a dragged map, which the world map's camera and the scenario's picture share: a drag
// moves a target by `velocity` a unit of drag, the end of a fast drag throws it `inertialValue`
// further and slows the glide to `inertialDamping`, and each frame the map goes the share
// `damping` of the way that is left. What is dragged, which way, and within what, is the map's own.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace r47 {

class MapGlide : public Component {
public:
    float velocity = 0.25F;
    float damping = 0.6F;
    // The damping of a drag, which a throw gives way to until the next drag.
    float baseDamping = 0;
    float startInertial = 5;
    float inertialValue = 1;
    float inertialDamping = 0.03F;
    Vector3 targetPos{0};

protected:
    // A drag's movement, in the map's own direction.
    void Follow(Vector3 shift);
    // The movement that ended a drag: a throw when it is longer than `startInertial`.
    void Throw(Vector3 shift);
    // Goes `share` of the way to the target, unless it is all but there.
    void GlideToTarget(float share);
};

}  // namespace r47
