/*
 * Turns drag events into a target position and moves the picture a step towards it in each late
 * frame. Start subscribes to a drag surface and prepares the bounds; after that the drag handlers
 * set the target, CheckPos clamps it and LateUpdate closes the gap. The handlers and SetTarget
 * call Prepare first, so a jump made before Start already meets shrunk bounds.
 */
#include "game/campaign/map/image_drag_ctrl.h"

#include "engine/scene/node.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(ImageDragCtrl, Component, Fields(minPos, maxPos),
              Optional(dragImage, velocity, damping, startInertial, inertialValue,
                       inertialDamping));

namespace {

// How near the target the picture comes before it rests.
constexpr float Rest = 0.005F;

}  // namespace

void ImageDragCtrl::Start() {
    AddListener();
    Prepare();
}

// The guard matters because the bounds are shrunk in place: with -1000 to 1000 and a canvas 800
// wide, the first run leaves -600 to 600, and a second would leave -200 to 200.
void ImageDragCtrl::Prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    targetPos = node()->LocalPosition();
    baseDamping = damping;
    Vector2 half{0};
    if (const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance(); canvas && canvas->root) {
        half = canvas->root->LocalRect().Size() / 2.0F;
    }
    minPos += half;
    maxPos -= half;
}

void ImageDragCtrl::AddListener() {
    // Dropping the old subscription first keeps a repeated call from handling each drag twice.
    RemoveListener();
    surface_ = dragImage;
    if (!surface_) {
        if (const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance()) {
            surface_ = canvas->BackgroundDrag;
        }
    }
    if (!surface_) {
        return;
    }
    surface_->dragBegin.Add(this, &ImageDragCtrl::DragBegin);
    surface_->dragDelta.Add(this, &ImageDragCtrl::Drag);
    surface_->dragEndDelta.Add(this, &ImageDragCtrl::DragEnd);
}

void ImageDragCtrl::RemoveListener() {
    if (surface_) {
        surface_->dragBegin.RemoveAll(Handle<Object>(this));
        surface_->dragDelta.RemoveAll(Handle<Object>(this));
        surface_->dragEndDelta.RemoveAll(Handle<Object>(this));
    }
    surface_ = nullptr;
}

void ImageDragCtrl::SetTarget(Vector3 target, bool setCameraPositionRightNow) {
    Prepare();
    targetPos = target;
    CheckPos();
    if (setCameraPositionRightNow) {
        node()->SetLocalPosition(target);
    }
}

// Each axis is settled by itself: bounds of 100 and -100 put x at 0 while y may still be clamped.
void ImageDragCtrl::CheckPos() {
    // Bounds that have crossed, on a screen wider than the picture, hold the picture in the middle.
    targetPos.x =
        minPos.x <= maxPos.x ? Clamp(targetPos.x, minPos.x, maxPos.x) : (minPos.x + maxPos.x) / 2;
    targetPos.y =
        minPos.y <= maxPos.y ? Clamp(targetPos.y, minPos.y, maxPos.y) : (minPos.y + maxPos.y) / 2;
}

void ImageDragCtrl::DragBegin() { SetTarget(node()->LocalPosition(), true); }

void ImageDragCtrl::Drag(Vector3 vtr) {
    Prepare();
    Follow(vtr);
    CheckPos();
}

void ImageDragCtrl::DragEnd(Vector3 vtr) {
    Prepare();
    Throw(vtr);
    CheckPos();
}

void ImageDragCtrl::LateUpdate() {
    Prepare();
    // The picture's own step, which lets a damping above 1 overshoot.
    const Vector3 at = node()->LocalPosition();
    // Each step covers the damping's share of what is left: at 0.1, a gap of 100 shrinks to 90,
    // then 81.
    if (glm::distance(at, targetPos) > Rest) {
        node()->SetLocalPosition(LerpUnclamped(at, targetPos, damping));
    }
}

}  // namespace r47
