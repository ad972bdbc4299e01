/*
 * Keeps two goals, targetSize for the zoom and target for the position, and moves the camera a
 * part of the way towards both on each frame. Input changes the goals and leaves the camera itself
 * to Update, which eases the zoom first, then works out how much room the zoom leaves, and then
 * glides. CheckRange reads that room to confine a position. The mini map's rectangle is resized
 * when the zoom goal changes and moved on each frame.
 */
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

R47_COMPONENT(CameraDragCtrl, CameraRig, Fields(_camera),
              Optional(ZoomSpeed, MinOrthographicSize, MaxOrthographicSize, SlowActionTime));

namespace {

constexpr float WideAspect = 16.0F / 9.0F;

}  // namespace

// Half the view's width is the orthographic size times the aspect ratio, so this is the extra half
// width at the widest zoom. With a size of 9 on a 2:1 screen it is 9 * (2 - 1.778), about 2 units;
// on screens narrower than 16:9 it is negative and widens the range.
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

void CameraDragCtrl::Update() {
    MobileDeviceOperationZoom();
    if (_camera && targetSize != _camera->orthographicSize) {
        // With a share of 0.25, a zoom from 9 to 6 passes 8.25 and then about 7.69, slowing as it
        // nears the goal.
        _camera->orthographicSize = Lerp(_camera->orthographicSize, targetSize, SlowActionTime);
    }
    if (_camera) {
        // Taken from the eased size, not from targetSize, so the limits match what is on screen.
        // At size 6 of at most 9 the view gains 3 units up and down, and 5.33 to each side at
        // 16:9.
        DetalHeightSize = MaxOrthographicSize - _camera->orthographicSize;
        DetalWidthSize = DetalHeightSize * aspectRatio;
    }
    if (isArrived) {
        MobileDeviceMove();
    }
    const Vector3 now = GlideToTarget();
    if (std::abs(now.x - target.x) <= 0.1F && std::abs(now.y - target.y) <= 0.1F) {
        isArrived = true;
    }
    MoveMinMap();
}

void CameraDragCtrl::MobileDeviceOperationZoom() {
    const std::optional<float> pinch = PinchClosing();
    if (pinch && _camera && _camera->orthographic) {
        targetSize =
            std::clamp(targetSize + *pinch * ZoomSpeed, MinOrthographicSize, MaxOrthographicSize);
        SetRect();
    }
}

void CameraDragCtrl::PCOperationZoom() {
    if (_camera && _camera->orthographic) {
        // The negative factor makes a positive wheel value shrink the view, which zooms in.
        targetSize = std::clamp(targetSize + Input::Wheel() * ZoomSpeed * -100, MinOrthographicSize,
                                MaxOrthographicSize);
        SetRect();
    }
}

Vector2 CameraDragCtrl::ViewRectSize() const {
    // Uses the zoom goal, so the rectangle takes its final size at once while the camera still
    // eases. At 16:9 and size 9 the height is 18 * 720 / 700, about 18.5.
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
    return MayFollow(fingerId, [](int layer) { return layer == 0; });
}

void CameraDragCtrl::DragBy(Vector2 pixels) {
    const Vector2 screen(Screen::Size());
    // Subtracted so that the map follows the finger. A drag across the full screen width moves the
    // target by sensitivityUnit.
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
    return Confine(p, ortho ? Vector2(DetalWidthSize, DetalHeightSize) : Vector2(0));
}

}  // namespace r47
