/*
 * Centres a node of a scrolled panel in two separate ways. CenterToSelected lets PlanCentre work
 * out the end position and the duration, then tweens the content's anchored position. CenterOnItem
 * measures in the scroll view's space and tweens its normalised position instead. Both return null
 * when a handle they need is missing. Both fix the start and the end when called, so a target that
 * moves during the glide is not followed.
 */
#include "game/common/warboard/war_camera_manager.h"

#include "engine/animation/tween.h"
#include "engine/widgets/scroller.h"

namespace r47 {

R47_COMPONENT(WarCameraManager, Component, Fields(scrollRect, viewPointTransform, contentTransform),
              Optional(speed));

namespace {

// What a normalised position moves for a distance: none along an axis that does not scroll.
float Share(float distance, float span) { return span > 0 ? distance / span : 0; }

}  // namespace

// Worked out in the visible area's own space, where the scroll view keeps the content, so that
// any scale of the canvas above comes out the same.
WarCameraManager::Glide WarCameraManager::PlanCentre(const Handle<Node>& selected) const {
    // The nodes are used here without a null test; CenterToSelected makes that test before it
    // calls.
    const Handle<Node> view = viewPointTransform;
    const Rect viewRect = view->LocalRect();
    const Vector2 middle = viewRect.Center();
    const Vector3 at = view->InverseTransformPoint(selected->Position());
    const Vector2 shift = middle - Vector2(at.x, at.y);
    // The bounds start inverted so that the first corner replaces both. Taking all corners gives
    // an upright box in the view's space even if the content is scaled or turned against it.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : contentTransform->WorldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        low = glm::min(low, Vector2(local.x, local.y));
        high = glm::max(high, Vector2(local.x, local.y));
    }
    const Vector2 contentSize = high - low;
    const Vector2 centre = (low + high) / 2.0F;
    // These limits are for the content's centre, set so that its edges never come inside the
    // view's. For a view 400 wide around 0 and content 1000 wide they are -300 and 300: at 300 the
    // content's left edge lies at -200, just on the view's.
    const float minX = middle.x - contentSize.x / 2 + viewRect.width / 2;
    const float maxX = middle.x + contentSize.x / 2 - viewRect.width / 2;
    const float minY = middle.y - contentSize.y / 2 + viewRect.height / 2;
    const float maxY = middle.y + contentSize.y / 2 - viewRect.height / 2;
    const Vector2 after = centre + shift;
    // A content no larger than its view has nowhere to go on that axis: it stays centred there.
    const Vector2 clamped(minX <= maxX ? Clamp(after.x, minX, maxX) : middle.x,
                          minY <= maxY ? Clamp(after.y, minY, maxY) : middle.y);
    const Vector2 move = clamped - centre;
    Glide glide;
    // The anchored position is counted from the anchors and not from the view's origin, so the
    // difference is added rather than the clamped centre assigned.
    glide.end = contentTransform->AnchoredPosition() + move;
    // The range is the diagonal between the limits. With a range of 600 and a speed of 0.3, a move
    // of 150 takes 0.075 seconds.
    const float range = glm::distance(Vector2(minX, minY), Vector2(maxX, maxY));
    // Without a range to cross the glide is a jump.
    glide.duration =
        range > 0 && minX <= maxX && minY <= maxY ? glm::length(move) / range * speed : 0;
    return glide;
}

Handle<Tween> WarCameraManager::CenterToSelected(const Handle<Node>& selected, bool vertical,
                                                 bool horizontal) {
    if (!selected || !contentTransform || !viewPointTransform) {
        return nullptr;
    }
    if (scrollRect) {
        // Movement left over in the scroll view would otherwise pull against the glide.
        scrollRect->StopMovement();
    }
    const Glide glide = PlanCentre(selected);
    const Handle<Node> content = contentTransform;
    const Vector2 from = content->AnchoredPosition();
    return Tweens::Value(
        content, 0, 1, glide.duration,
        {content, [content, from, end = glide.end, vertical, horizontal](float t) {
             // Read afresh at each step, so that an axis not asked for keeps whatever position
             // something else gives it meanwhile.
             const Vector2 now = content->AnchoredPosition();
             const Vector2 step = LerpUnclamped(from, end, t);
             content->SetAnchoredPosition({horizontal ? step.x : now.x, vertical ? step.y : now.y});
         }});
}

// The local position is that of the pivot, so the way from the pivot to the middle is added: a
// pivot of (0, 0) and a size of 100 by 40 add (50, 20). The sum lies in the parent's space;
// without a parent it is taken as the world position.
Vector3 WarCameraManager::GetWidgetWorldPoint(const Handle<Node>& target) {
    const Vector2 pivot = target->Pivot();
    const Vector2 size = target->Size();
    const Vector3 local =
        target->LocalPosition() + Vector3((0.5F - pivot.x) * size.x, (0.5F - pivot.y) * size.y, 0);
    const Handle<Node> parent = target->Parent();
    return parent ? parent->TransformPoint(local) : local;
}

Vector3 WarCameraManager::GetWorldPointInWidget(const Handle<Node>& target, Vector3 worldPoint) {
    return target->InverseTransformPoint(worldPoint);
}

Handle<Tween> WarCameraManager::CenterOnItem(const Handle<Node>& target) {
    if (!target || !scrollRect || !viewPointTransform || !contentTransform) {
        return nullptr;
    }
    const Handle<Node> scroll = scrollRect->node();
    const Vector3 item = GetWorldPointInWidget(scroll, GetWidgetWorldPoint(target));
    Log::Info("Item Anchor Pos In Scroll: ({0}, {1}, {2})", item.x, item.y, item.z);
    const Vector3 middle = GetWorldPointInWidget(scroll, GetWidgetWorldPoint(viewPointTransform));
    Log::Info("Target Anchor Pos In Scroll: ({0}, {1}, {2})", middle.x, middle.y, middle.z);
    const Vector3 offset = middle - item;
    const Vector2 contentSize = contentTransform->Size();
    const Vector2 viewSize = viewPointTransform->Size();
    const Vector2 share(Share(offset.x, contentSize.x - viewSize.x),
                        Share(offset.y, contentSize.y - viewSize.y));
    const Vector2 from = scrollRect->NormalizedPosition();
    // The share is subtracted because a growing normalised position moves the content the opposite
    // way. With content 1000 wide in a view of 400, an item 150 right of the middle has an offset
    // of -150 and a share of -0.25, so 0.5 becomes 0.75. The clamp stops the glide at the panel's
    // edges.
    const Vector2 to(Clamp01(from.x - share.x), Clamp01(from.y - share.y));
    const Handle<Scroller> scroller = scrollRect;
    return Tweens::Value(scroller, 0, 1, 3,
                         {scroller, [scroller, from, to](float t) {
                              // Writes both axes from the values fixed at the start, so scrolling
                              // by hand during the glide is overwritten.
                              scroller->SetNormalizedPosition(LerpUnclamped(from, to, t));
                          }});
}

}  // namespace r47
