// Drags a picture within its parent with one finger: it moves towards a target position, which a
// drag shifts, a fast drag throws further, and a jump sets; every target is kept within bounds
// shrunk by half the screen, so that the picture's edge never comes inside the screen.
#pragma once

#include "game/common/world/map/map_glide.h"

namespace r47 {

class BackgroundDrag;

class ImageDragCtrl : public MapGlide {
public:
    Handle<BackgroundDrag> dragImage;
    Vector2 minPos{0};
    Vector2 maxPos{0};

    // With `setCameraPositionRightNow` the picture is placed there at once.
    void SetTarget(Vector3 target, bool setCameraPositionRightNow);
    // Keeps the target within the bounds.
    void CheckPos();
    void DragBegin();
    void Drag(Vector3 vtr);
    void DragEnd(Vector3 vtr);
    void AddListener();
    void RemoveListener();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override {
        RemoveListener();
        dragImage = nullptr;
    }

private:
    // Takes the picture's place as the target and shrinks the bounds by half the screen, once:
    // as it starts, or at the first jump made before that.
    void Prepare();

    Handle<BackgroundDrag> surface_;
    bool prepared_ = false;
};

}  // namespace r47
