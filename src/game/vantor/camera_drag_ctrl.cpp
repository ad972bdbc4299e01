#include "game/vantor/camera_drag_ctrl.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/windows/vantor_main.h"
#include "ui/framework/ui_manager.h"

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

Handle<VantorMinMapClick> CameraDragCtrl::MinMap() {
    if (!mainWindow) {
        mainWindow = UIManager::Instance().FindWindow<VantorMain>();
    }
    return mainWindow ? mainWindow->minMapClick : nullptr;
}

void CameraDragCtrl::SetRect() {
    if (const Handle<VantorMinMapClick> minMap = MinMap()) {
        const Vector2 size = ViewRectSize();
        minMap->SetViewRect(size.x, size.y);
    }
}

void CameraDragCtrl::MoveMinMap() {
    if (const Handle<VantorMinMapClick> minMap = MinMap()) {
        minMap->UpdateViewPos();
    }
}

bool CameraDragCtrl::CanMove(int fingerId) {
    if (!EventSystem::IsPointerOverUI(std::max(0, fingerId)) || !moveLimit) {
        return true;
    }
    const Handle<Node> selected = EventSystem::Selected();
    return selected && selected->Layer() == 0;
}

void CameraDragCtrl::MobileDeviceMove() { FollowOneFinger(move, minimumMoveDis, *this); }

void CameraDragCtrl::PCOperationMove() { FollowMouse(move, p1, p2, minimumMoveDis, *this); }

bool CameraDragCtrl::BeginDrag(int pointerId) {
    const bool follows = CanMove(pointerId);
    if (follows) {
        target = node()->LocalPosition();
    }
    ClickEvent(pointerId);
    return follows;
}

void CameraDragCtrl::DragBy(Vector2 pixels) {
    const Vector2 screen(Screen::Size());
    target -= Vector3(sensitivityUnit * pixels.x / std::max(screen.x, 1.0F),
                      sensitivityUnit * pixels.y / std::max(screen.y, 1.0F), 0);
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
