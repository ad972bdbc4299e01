/*
 * Zooms and moves the city's camera. CameraPinchZoom turns a pinch into a new view size and
 * records how far that is from the widest view; CameraTranslation reads this in CheckRange, to let
 * a closer view roam further. Movement goes through `target`: a finger's pan sets it and the
 * position together, while SetTarget can leave the camera to glide there. `isArrived` holds finger
 * input back during a glide begun by SetTargetAsync.
 */
#include "game/city/city_camera.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/faces/city/my_city_ui_interface.h"

namespace r47 {

R47_COMPONENT(CameraPinchZoom, Component,
              Optional(perspectiveZoomSpeed, orthoZoomSpeed, MaxfieldOfView, MinfieldOfView, Speed,
                       MinOrthographicSize, MaxOrthographicSize));
R47_COMPONENT(CameraTranslation, CameraRig, Optional(cameraPinchZoom));

void CameraPinchZoom::Awake() {
    _camera = node()->GetComponent<Camera>();
    if (_camera) {
        _camera->orthographicSize = MaxOrthographicSize;
    }
    const Vector2Int screen = Screen::Size();
    aspectRatio = static_cast<float>(screen.x) / static_cast<float>(std::max(1, screen.y));
}

void CameraPinchZoom::LateUpdate() {
    MobileDeviceOperation();
    if (_camera) {
        // The orthographic size is half the view's height, so these are what its half height and
        // half width have lost. With a maximum of 10, a size of 6 and an aspect of 0.5, they are 4
        // and 2.
        DetalHeightSize = MaxOrthographicSize - _camera->orthographicSize;
        DetalWidthSize = DetalHeightSize * aspectRatio;
    }
}

void CameraPinchZoom::MobileDeviceOperation() {
    const std::optional<float> pinch = CameraRig::PinchClosing();
    if (!_camera || !pinch) {
        return;
    }
    const float closing = *pinch;
    if (_camera->orthographic) {
        // A positive `closing` enlarges the view, and the clamp keeps it within its limits.
        _camera->orthographicSize = std::clamp(_camera->orthographicSize + closing * orthoZoomSpeed,
                                               MinOrthographicSize, MaxOrthographicSize);
    } else {
        _camera->fieldOfView = std::clamp(_camera->fieldOfView + closing * perspectiveZoomSpeed,
                                          MinfieldOfView, MaxfieldOfView);
    }
}

void CameraPinchZoom::PCOperation() {
    if (!_camera) {
        return;
    }
    const float axis = Input::Wheel();
    if (_camera->orthographic) {
        _camera->orthographicSize = std::clamp(_camera->orthographicSize - axis * Speed,
                                               MinOrthographicSize, MaxOrthographicSize);
    } else {
        _camera->fieldOfView =
            std::clamp(_camera->fieldOfView - axis * Speed, MinfieldOfView, MaxfieldOfView);
    }
}

void CameraTranslation::Awake() { _camera = node()->GetComponent<Camera>(); }

void CameraTranslation::LateUpdate() {
    if (isArrived) {
        MobileDeviceOperation();
    }
    const Vector3 now = GlideToTarget();
    // Only x and y count, so a difference in depth cannot keep the camera from arriving.
    if (glm::distance(Vector2(now), Vector2(target)) <= 0.1F) {
        isArrived = true;
    }
}

// An orthographic view shows twice its size from top to bottom: at size 5 on a screen 1000 pixels
// high, a pixel is 0.01 units on both axes. Otherwise `sensitivityUnit` is spread over each side
// of the screen.
Vector2 CameraTranslation::WorldPerPixel() const {
    const Vector2 screen(Screen::Size());
    if (_camera && _camera->orthographic && screen.y > 0) {
        const float perPixel = 2 * _camera->orthographicSize / screen.y;
        return {perPixel, perPixel};
    }
    return {sensitivityUnit / std::max(screen.x, 1.0F), sensitivityUnit / std::max(screen.y, 1.0F)};
}

void CameraTranslation::PanBy(Vector2 pixels) {
    const Vector2 perPixel = WorldPerPixel();
    // Subtracted because the camera moves against the finger, which makes the city move with it.
    target -= Vector3(pixels.x * perPixel.x, pixels.y * perPixel.y, 0);
    // The camera keeps up with the finger rather than gliding after it.
    target = CheckRange(target);
    node()->SetLocalPosition(target);
}

bool CameraTranslation::CanMove(int fingerId) {
    return MayFollow(fingerId, [](int layer) { return layer != Layers::UI; });
}

void CameraTranslation::ClickEvent(int fingerId) {
    if (EventSystem::IsPointerOverUI(std::max(0, fingerId))) {
        return;
    }
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideTipMenu();
    }
}

Vector3 CameraTranslation::CheckRange(Vector3 pos) const {
    Vector2 slack{0};
    if (_camera && _camera->orthographic && cameraPinchZoom) {
        slack = {cameraPinchZoom->DetalWidthSize, cameraPinchZoom->DetalHeightSize};
    }
    return Confine(pos, slack);
}

// The point is not confined here; the next pan brings it into range. `isArrived` is left alone, so
// a finger can still interrupt this glide.
void CameraTranslation::SetTarget(Vector3 point, bool setCamerPositionRightNow) {
    target = point;
    if (setCamerPositionRightNow) {
        node()->SetLocalPosition(point);
    }
}

// Ends once LateUpdate finds the camera near its target, even when it was placed there at once.
// The flag must be cleared first, or the wait would end on an earlier arrival. Overlapping calls
// share the flag and the target, so both end when the latest target is reached.
Task<bool> CameraTranslation::SetTargetAsync(Vector3 point, bool setCamerPositionRightNow) {
    isArrived = false;
    SetTarget(point, setCamerPositionRightNow);
    while (!isArrived) {
        co_await Wait::NextFrame(node());
    }
    co_return true;
}

}  // namespace r47
