// Drags a picture within its parent with one finger: it moves towards a target position, which a
// drag shifts, a fast drag throws further, and a jump sets; every target is kept within bounds
// shrunk by half the screen, so that the picture's edge never comes inside the screen.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class BackgroundDrag;

class ImageDragCtrl : public Component {
public:
    Handle<BackgroundDrag> dragImage;
    float velocity = 0.25F;
    float damping = 0.6F;
    float startInertial = 5;
    float inertialValue = 1;
    float inertialDamping = 0.03F;
    Vector2 minPos{0};
    Vector2 maxPos{0};
    Vector3 targetPos{0};
    float baseDamping = 0;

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
