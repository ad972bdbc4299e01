// Lets the pointer reach the colliders that the camera on its node sees.
#pragma once

#include "engine/input/collider.h"
#include "engine/input/raycaster.h"

namespace r47 {

// Solid shapes come nearest first. Polygons overlap as their nodes' renderers do.
class PhysicsRaycaster : public Raycaster {
public:
    int eventMask = Physics::AllLayers;

    void Raycast(Vector2 position, List<PointerHit>& hits) override;
};

}  // namespace r47
