#include "game/vantor/camera_drag_ctrl.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/vantor/war_map_manager.h"

namespace r47 {

R47_COMPONENT(CameraDragCtrl, Component, Fields(_camera, minPos, maxPos),
              Optional(ZoomSpeed, MinOrthographicSize, MaxOrthographicSize, SlowActionTime,
                       minimumMoveDis, moveSpeed, moveLimit, sensitivityUnit));

namespace {

constexpr float WideAspect = 16.0F / 9.0F;

Vector2 PreviousPosition(const Touch& touch) { return touch.position - touch.deltaPosition; }

// Bounds from the scene may come crossed; the lower one then wins.
float Within(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

float CameraDragCtrl::WideScreenExtra() const {
    return MaxOrthographicSize * (aspectRatio - WideAspect);
}

void CameraDragCtrl::Awake() {
    WarMapManager::Instance().CameraCtrl = this;
    targetSize = MaxOrthographicSize;
    const Vector2Int screen = Screen::Size();
    aspectRatio = static_cast<float>(screen.x) / static_cast<float>(std::max(1, screen.y));
    const float extra = WideScreenExtra();
    minPos.x += extra;
    maxPos.x -= extra;
}

void CameraDragCtrl::OnEnable() { target = node()->LocalPosition(); }

void CameraDragCtrl::Update() {
    MobileDeviceOperationZoom();
    if (_camera && targetSize != _camera->orthographicSize) {
        _camera->orthographicSize = Lerp(_camera->orthographicSize, targetSize, SlowActionTime);
    }
    if (_camera) {
        DetalHeightSize = MaxOrthographicSize - _camera->orthographicSize;
        DetalWidthSize = DetalHeightSize * aspectRatio;
    }
    if (isArrived) {
        MobileDeviceMove();
    }
    target = CheckRange(target);
    node()->SetLocalPosition(Lerp(node()->LocalPosition(), target, moveSpeed * Time::DeltaTime()));
    const Vector3 now = node()->LocalPosition();
    if (std::abs(now.x - target.x) <= 0.1F && std::abs(now.y - target.y) <= 0.1F) {
        isArrived = true;
    }
    MoveMinMap();
}

void CameraDragCtrl::MobileDeviceOperationZoom() {
    if (Input::TouchCount() < 2) {
        return;
    }
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        return;
    }
    const float before = glm::distance(PreviousPosition(first), PreviousPosition(second));
    const float now = glm::distance(first.position, second.position);
    if (_camera && _camera->orthographic) {
        targetSize = std::clamp(targetSize + (before - now) * ZoomSpeed, MinOrthographicSize,
                                MaxOrthographicSize);
        SetRect();
    }
}

void CameraDragCtrl::PCOperationZoom() {
    if (_camera && _camera->orthographic) {
        targetSize = std::clamp(targetSize + Input::Wheel() * ZoomSpeed * -100, MinOrthographicSize,
                                MaxOrthographicSize);
        SetRect();
    }
}

Vector2 CameraDragCtrl::ViewRectSize() const {
    return {2 * targetSize * (WideScreenExtra() + 1280) / rectRate,
            2 * targetSize * 720 / rectRate};
}

void CameraDragCtrl::SetRect() {
    // TODO(vantor): size the HUD's mini map view (VantorMinMapClick.SetViewRect) to ViewRectSize().
}

void CameraDragCtrl::MoveMinMap() {
    // TODO(vantor): move the HUD's mini map view (VantorMinMapClick.UpdateViewPos) to the rig.
}

bool CameraDragCtrl::CanMove(int fingerId) {
    if (!EventSystem::IsPointerOverUI(std::max(0, fingerId)) || !moveLimit) {
        return true;
    }
    const Handle<Node> selected = EventSystem::Selected();
    return selected && selected->Layer() == 0;
}

void CameraDragCtrl::MobileDeviceMove() {
    if (Input::TouchCount() != 1) {
        return;
    }
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        move = CanMove(touch.fingerId);
        if (move) {
            target = node()->LocalPosition();
        }
        ClickEvent(touch.fingerId);
    } else if (touch.phase == TouchPhase::Moved && move) {
        const Vector2 delta = touch.deltaPosition;
        if (glm::length(delta) < minimumMoveDis) {
            return;
        }
        const Vector2 screen(Screen::Size());
        target -= Vector3(sensitivityUnit * delta.x / std::max(screen.x, 1.0F),
                          sensitivityUnit * delta.y / std::max(screen.y, 1.0F), 0);
    }
}

void CameraDragCtrl::PCOperationMove() {
    if (Input::GetMouseButtonDown()) {
        move = CanMove(-1);
        if (move) {
            p1 = Input::MousePosition();
            target = node()->LocalPosition();
        }
        ClickEvent(-1);
    }
    if (Input::GetMouseButton() && move) {
        p2 = Input::MousePosition();
        const Vector2 delta = p2 - p1;
        if (glm::length(delta) < minimumMoveDis) {
            return;
        }
        const Vector2 screen(Screen::Size());
        target -= Vector3(sensitivityUnit * delta.x / std::max(screen.x, 1.0F),
                          sensitivityUnit * delta.y / std::max(screen.y, 1.0F), 0);
        p1 = p2;
    }
}

void CameraDragCtrl::ClickEvent(int fingerId) {
    if (EventSystem::IsPointerOverUI(std::max(0, fingerId))) {
        return;
    }
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideTipMenu();
    }
}

Vector3 CameraDragCtrl::CheckRange(Vector3 p) const {
    const bool ortho = _camera && _camera->orthographic;
    const float dh = ortho ? DetalHeightSize : 0;
    const float dw = ortho ? DetalWidthSize : 0;
    return {Within(p.x, minPos.x - dw, maxPos.x + dw), Within(p.y, minPos.y - dh, maxPos.y + dh),
            node()->Position().z};
}

}  // namespace r47
