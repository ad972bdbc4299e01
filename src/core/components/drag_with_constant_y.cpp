/*
 * Moves a node with the pointer at a fixed height. A press records the height, the grab offset and
 * the camera's pitch; drag events only store the pointer, and Update turns it into a position
 * until the release.
 */
#include "core/components/drag_with_constant_y.h"

#include <cmath>

#include "engine/render/camera.h"

namespace r47 {

R47_COMPONENT(DragWithConstantY, Component);

void DragWithConstantY::OnPointerDown(const PointerEvent& event) {
    const Handle<Camera> camera = Camera::Main();
    worldY_ = node()->Position().y;
    pointer_ = event.position;
    // Keeps the node from jumping so that its origin lies under the pointer.
    offset_ = pointer_ - Vector2(camera->WorldToScreenPoint(node()->Position()));
    // At a pitch of 45 degrees this is 1, so Update moves a point that is 2 too high by 2 along z.
    tanA_ = std::tan(camera->node()->EulerAngles().x * DegToRad);
    isDown_ = true;
    if (handler) {
        handler->OnActionMouseDown(node());
    }
}

void DragWithConstantY::OnPointerUp(const PointerEvent&) {
    // A release without a press, or after OnDisable cleared the flag, is not reported.
    if (std::exchange(isDown_, false) && handler) {
        handler->OnActionMouseUp(node());
    }
}

void DragWithConstantY::Update() {
    // A level camera has a tangent of 0, by which the step below cannot divide.
    if (!isDown_ || tanA_ == 0) {
        return;
    }
    const Vector3 point =
        Camera::Main()->ScreenToWorldPoint({pointer_ - offset_, node()->Position().z});
    // Slides along the line of sight to the height that is kept.
    node()->SetPosition({point.x, worldY_, point.z + (point.y - worldY_) / tanA_});
}

}  // namespace r47
