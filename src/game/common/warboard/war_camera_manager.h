// Brings an object of a scrolled panel to the middle of what the scroll view shows, with a short
// glide that never scrolls past the panel's edges. The war board follows its units with it; any
// window whose content is larger than its view can use it on its own template.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Node;
class Scroller;
class Tween;

class WarCameraManager : public Component {
public:
    Handle<Scroller> scrollRect;
    // The visible area, and the panel that moves inside it.
    Handle<Node> viewPointTransform;
    Handle<Node> contentTransform;
    // Seconds for a glide across the whole scroll range.
    float speed = 0.3F;

    // Glides the content so that `selected` comes to the middle, moving only the axes asked for.
    // A glide that starts while another runs runs beside it.
    Handle<Tween> CenterToSelected(const Handle<Node>& selected, bool vertical, bool horizontal);
    // Glides the scroll view's normalised position so that `target` comes to the middle, in 3
    // seconds.
    Handle<Tween> CenterOnItem(const Handle<Node>& target);

    // Where the content's anchored position ends up when `selected` is centred, and the glide's
    // seconds: a glide across the whole range takes `speed`, a shorter one its share.
    struct Glide {
        Vector2 end{0};
        float duration = 0;
    };
    Glide PlanCentre(const Handle<Node>& selected) const;

    // The world position of the middle of a rectangle node.
    static Vector3 GetWidgetWorldPoint(const Handle<Node>& target);
    // A world point in the local space of a rectangle node.
    static Vector3 GetWorldPointInWidget(const Handle<Node>& target, Vector3 worldPoint);
    static Vector3 GetScaleVec(Vector3 origin, Vector3 scale) { return origin * scale; }
};

}  // namespace r47
