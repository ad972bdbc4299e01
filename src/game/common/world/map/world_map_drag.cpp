/*
 * Turns the background's drag events into a camera target and lets the inherited glide bring the
 * node there. DragBegin pins the target to the node, and Drag and DragEnd pass the negated delta
 * on to the base class; with confineSwitch set, the target is then clamped to minPos and maxPos.
 * While drivenByMap is set, LateUpdate does nothing and the map has to call Glide itself.
 */
#include "game/common/world/map/world_map_drag.h"

#include "engine/scene/node.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(WorldMapDrag, Component,
              Fields(velocity, damping, startInertial, inertialValue, inertialDamping,
                     confineSwitch, minPos, maxPos));

void WorldMapDrag::Start() {
    AddListener();
    targetPos = node()->LocalPosition();
    baseDamping = damping;
}

void WorldMapDrag::OnDestroy() { RemoveListener(); }

void WorldMapDrag::AddListener() {
    // Dropping the old owner first keeps a second call from subscribing the handlers twice.
    RemoveListener();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    const Handle<BackgroundDrag> drag = root ? root->BackgroundDrag : nullptr;
    if (!drag) {
        return;
    }
    listening_ = New<Object>();
    const Handle<Object> owner(listening_);
    drag->dragBegin.Add(owner, [this] { DragBegin(); });
    drag->dragDelta.Add(owner, [this](Vector3 vtr) { Drag(vtr); });
    drag->dragEndDelta.Add(owner, [this](Vector3 vtr) { DragEnd(vtr); });
}

void WorldMapDrag::RemoveListener() { listening_ = nullptr; }

void WorldMapDrag::SetTarget(Vector3 target, bool setCameraPositionRightNow) {
    targetPos = target;
    if (setCameraPositionRightNow) {
        node()->SetLocalPosition(target);
    }
}

// Takes the node's present place as the target, so a glide still under way ends where the finger
// lands.
void WorldMapDrag::DragBegin() { SetTarget(node()->LocalPosition(), true); }

void WorldMapDrag::Drag(Vector3 vtr) {
    Follow(-vtr);
    if (confineSwitch) {
        CheckPos();
    }
}

void WorldMapDrag::DragEnd(Vector3 vtr) {
    Throw(-vtr);
    if (confineSwitch) {
        CheckPos();
    }
}

// Clamps x and y of the target alone; the node itself and z stay untouched.
void WorldMapDrag::CheckPos() {
    targetPos.x =
        std::clamp(targetPos.x, static_cast<float>(minPos.x), static_cast<float>(maxPos.x));
    targetPos.y =
        std::clamp(targetPos.y, static_cast<float>(minPos.y), static_cast<float>(maxPos.y));
}

void WorldMapDrag::LateUpdate() {
    if (!drivenByMap) {
        Glide();
    }
}

void WorldMapDrag::Glide() { GlideToTarget(std::min(damping, 1.0F)); }

}  // namespace r47
