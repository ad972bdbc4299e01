/*
 * Copies the camera's rotation to the node on each update while a camera is set.
 */
#include "core/components/sprite_roat_with_cam.h"

#include "engine/scene/node.h"

namespace r47 {

R47_COMPONENT(SpriteRoatWithCam, Component, Fields(Pos), Optional(camera));

void SpriteRoatWithCam::Update() {
    if (camera) {
        node()->SetRotation(camera->node()->Rotation());
    }
}

}  // namespace r47
