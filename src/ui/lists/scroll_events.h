// Helpers of the plain scroll views: arrows at the edges beyond which there is more, and children
// that pass their drags on to a scroll view.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace r47 {

class ScrollView;

// The arrows are driven at the middle of each side.
// clang-format off
enum class AnchorPresets {
    TopLeft, TopCenter, TopRight, MiddleRight, BottomRight, BottomCenter, BottomLeft, MiddleLeft,
    MiddleCenter, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter,
    HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll,
};
// clang-format on

// On a scroll view: shows each arrow while the content goes on beyond that edge.
class UIScrollRectEvent : public Component {
public:
    struct ArrowObj {
        AnchorPresets anchor = AnchorPresets::BottomCenter;
        Handle<Node> arrow;
    };

    List<ArrowObj> objs;

    // With the view's normalized position.
    void OnValueChange(Vector2 position);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Task<> RefreshSoon();
    void ShowArrow(AnchorPresets anchor, bool show);

    Handle<ScrollView> scroll_;
    Dict<AnchorPresets, Handle<Node>> dics_;
};

// Passes the drags that land on it on to a scroll view elsewhere.
class OnScrollDragger : public Component, public IDragHandler {
public:
    Handle<Node> scroll;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
};

}  // namespace r47
