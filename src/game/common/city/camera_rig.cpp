#include "game/common/city/camera_rig.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/framework/window_base.h"

namespace r47 {

R47_COMPONENT(CameraRig, Component, Fields(minPos, maxPos),
              Optional(minimumMoveDis, moveSpeed, moveLimit, sensitivityUnit));

namespace {

// Since the touch's last frame: where it was.
Vector2 PreviousPosition(const Touch& touch) { return touch.position - touch.deltaPosition; }

// Bounds from the scene may come crossed; the lower one then wins.
float Within(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

std::optional<float> CameraRig::PinchClosing() {
    if (Input::TouchCount() < 2) {
        return std::nullopt;
    }
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        return std::nullopt;
    }
    // The turn of the wheel comes as two such fingers around the mouse, the first where it is.
    if (WindowBase::TakesEveryPressOf(first.fingerId) ||
        WindowBase::TakesEveryPressOf(second.fingerId)) {
        return std::nullopt;
    }
    const float before = glm::distance(PreviousPosition(first), PreviousPosition(second));
    return before - glm::distance(first.position, second.position);
}

void CameraRig::OnEnable() { target = node()->LocalPosition(); }

bool CameraRig::MayFollow(int fingerId, bool (*layerAllows)(int layer)) const {
    const int finger = std::max(0, fingerId);
    if (!EventSystem::IsPointerOverUI(finger)) {
        return true;
    }
    // A window that dims what lies behind it keeps the drags begun on it, the list dragged in a
    // window that covers the screen among them, whatever the limit says of the interface.
    if (WindowBase::TakesEveryPressOf(finger)) {
        return false;
    }
    if (!moveLimit) {
        return true;
    }
    const Handle<Node> selected = EventSystem::Selected();
    return selected && layerAllows(selected->Layer());
}

bool CameraRig::BeginDrag(int pointerId) {
    const bool follows = CanMove(pointerId);
    if (follows) {
        target = node()->LocalPosition();
    }
    ClickEvent(pointerId);
    return follows;
}

Vector3 CameraRig::Confine(Vector3 position, Vector2 slack) const {
    return {Within(position.x, minPos.x - slack.x, maxPos.x + slack.x),
            Within(position.y, minPos.y - slack.y, maxPos.y + slack.y), node()->Position().z};
}

Vector3 CameraRig::GlideToTarget() {
    target = CheckRange(target);
    node()->SetLocalPosition(Lerp(node()->LocalPosition(), target, moveSpeed * Time::DeltaTime()));
    return node()->LocalPosition();
}

}  // namespace r47
