/*
 * Scales pointer positions by factors measured on waking and at each resize, then filters the base
 * class's hits by layer.
 */
#include "ui/framework/ui_click_to_scene.h"

#include "engine/scene/application.h"

namespace r47 {

R47_COMPONENT(UIClickToScene, PhysicsRaycaster, Fields(ignoreLayer));

void UIClickToScene::Awake() {
    MeasureScreen();
    Screen::OnResized().Add(this, &UIClickToScene::MeasureScreen);
}

void UIClickToScene::MeasureScreen() {
    // At least 1 each way, against division by zero; 2560 by 1440 gives scales of 0.5.
    const Vector2 size = glm::max(Vector2(Screen::Size()), 1.0F);
    screenScaleX = FrameWidth / size.x;
    screenScaleY = FrameHeight / size.y;
}

void UIClickToScene::Raycast(Vector2 position, List<PointerHit>& hits) {
    PhysicsRaycaster::Raycast(position * Vector2(screenScaleX, screenScaleY), hits);
    hits.RemoveAll([this](const PointerHit& hit) {
        // A mask of 32 drops layer 5; hits without a node stay.
        return hit.node && (ignoreLayer >> (hit.node->Layer() & 31) & 1) != 0;
    });
}

}  // namespace r47
