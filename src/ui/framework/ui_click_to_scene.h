// Lets taps on a window reach the 3D scene that its camera shows, such as the drill ground's grid.
#pragma once

#include "engine/input/physics_raycaster.h"

namespace r47 {

// The camera on its node is taken to see a frame of 1280 by 720 pixels, whatever the screen's
// size, so pointer positions are scaled into that frame before the ray is cast. Then every hit on
// a layer of `ignoreLayer` is dropped, including the hits of the interface that lie above the
// scene, so that such a layer lets the pointer through.
class UIClickToScene : public PhysicsRaycaster {
public:
    static constexpr float FrameWidth = 1280;
    static constexpr float FrameHeight = 720;

    // A bit for each layer.
    int ignoreLayer = 0;
    float screenScaleX = 1;
    float screenScaleY = 1;

    void Raycast(Vector2 position, List<PointerHit>& hits) override;

protected:
    // On a desktop the window may change its size, and the scales follow it.
    void Awake() override;

private:
    void MeasureScreen();
};

}  // namespace r47
