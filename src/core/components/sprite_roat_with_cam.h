// Keeps its node turned the way a camera is, so that a sprite always shows its face.
#pragma once

#include "engine/render/camera.h"

namespace r47 {

class SpriteRoatWithCam : public Component {
public:
    Handle<Camera> camera;
    // Its rest place on a carousel that turns it to the front.
    int Pos = 0;

private:
    void Update() override;
};

}  // namespace r47
