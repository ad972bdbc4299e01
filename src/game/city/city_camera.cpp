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
R47_COMPONENT(CameraTranslation, Component, Fields(minPos, maxPos),
              Optional(minimumMoveDis, moveSpeed, cameraPinchZoom, moveLimit, sensitivityUnit));

namespace {

// Since the touch's last frame: where it was.
Vector2 PreviousPosition(const Touch& touch) { return touch.position - touch.deltaPosition; }

// Bounds from the scene may come crossed; the lower one then wins.
float Within(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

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
        DetalHeightSize = MaxOrthographicSize - _camera->orthographicSize;
        DetalWidthSize = DetalHeightSize * aspectRatio;
    }
}

void CameraPinchZoom::MobileDeviceOperation() {
    if (!_camera || Input::TouchCount() < 2) {
        return;
    }
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        return;
    }
    const float before = glm::distance(PreviousPosition(first), PreviousPosition(second));
    const float now = glm::distance(first.position, second.position);
    const float closing = before - now;
    if (_camera->orthographic) {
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

void CameraTranslation::OnEnable() { target = node()->LocalPosition(); }

void CameraTranslation::LateUpdate() {
    if (isArrived) {
        MobileDeviceOperation();
    }
    target = CheckRange(target);
    const Vector3 position = node()->LocalPosition();
    node()->SetLocalPosition(Lerp(position, target, moveSpeed * Time::DeltaTime()));
    const Vector3 now = node()->LocalPosition();
    if (glm::distance(Vector2(now), Vector2(target)) <= 0.1F) {
        isArrived = true;
    }
}

void CameraTranslation::MobileDeviceOperation() { FollowOneFinger(move, minimumMoveDis, *this); }

void CameraTranslation::PCOperation() { FollowMouse(move, p1, p2, minimumMoveDis, *this); }

bool CameraTranslation::BeginDrag(int pointerId) {
    const bool follows = CanMove(pointerId);
    if (follows) {
        target = node()->LocalPosition();
    }
    ClickEvent(pointerId);
    return follows;
}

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
    target -= Vector3(pixels.x * perPixel.x, pixels.y * perPixel.y, 0);
    // The camera keeps up with the finger rather than gliding after it.
    target = CheckRange(target);
    node()->SetLocalPosition(target);
}

bool CameraTranslation::CanMove(int fingerId) {
    if (!EventSystem::IsPointerOverUI(std::max(0, fingerId)) || !moveLimit) {
        return true;
    }
    const Handle<Node> selected = EventSystem::Selected();
    return selected && selected->Layer() != Layers::UI;
}

void CameraTranslation::ClickEvent(int fingerId) {
    if (EventSystem::IsPointerOverUI(std::max(0, fingerId))) {
        return;
    }
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideTipMenu();
    }
}

Vector3 CameraTranslation::CheckRange(Vector3 pos) {
    float a = 0;
    float b = 0;
    if (_camera && _camera->orthographic && cameraPinchZoom) {
        a = cameraPinchZoom->DetalWidthSize;
        b = cameraPinchZoom->DetalHeightSize;
    }
    pos.x = Within(pos.x, minPos.x - a, maxPos.x + a);
    pos.y = Within(pos.y, minPos.y - b, maxPos.y + b);
    pos.z = node()->Position().z;
    return pos;
}

void CameraTranslation::SetTarget(Vector3 point, bool setCamerPositionRightNow) {
    target = point;
    if (setCamerPositionRightNow) {
        node()->SetLocalPosition(point);
    }
}

Task<bool> CameraTranslation::SetTargetAsync(Vector3 point, bool setCamerPositionRightNow) {
    isArrived = false;
    SetTarget(point, setCamerPositionRightNow);
    while (!isArrived) {
        co_await Wait::NextFrame(node());
    }
    co_return true;
}

}  // namespace r47
