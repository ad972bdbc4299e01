/*
 * Shows where a scroll view has more content, and lets other nodes drag one. UIScrollRectEvent
 * recomputes its arrows when the view reports a move and once after each enabling, both through
 * OnValueChange. OnScrollDragger resends the beginning, movement and end of a drag unchanged to
 * its target, and drops them when none is set.
 */
#include "ui/lists/scroll_events.h"

#include "engine/input/event_system.h"
#include "engine/scene/wait.h"
#include "engine/widgets/scroll_view.h"

namespace r47 {

// clang-format off
R47_ENUM(AnchorPresets,
    TopLeft, TopCenter, TopRight, MiddleRight, BottomRight, BottomCenter, BottomLeft, MiddleLeft,
    MiddleCenter, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter,
    HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll);
// clang-format on
using ArrowObj = UIScrollRectEvent::ArrowObj;
R47_RECORD(ArrowObj, Fields(anchor, arrow));
R47_COMPONENT(UIScrollRectEvent, Component, Fields(objs), Methods(OnValueChange));
R47_COMPONENT(OnScrollDragger, Component, Optional(scroll));

void UIScrollRectEvent::OnValueChange(Vector2 position) {
    const Vector2 content = scroll_->content->Size();
    const Vector2 view = scroll_->Viewport()->Size();
    // An axis whose content fits shows no arrows, whatever the position. For content 500 by 300 in
    // a view 300 by 300, x at 0 lights only the right arrow.
    const bool wide = content.x > view.x;
    const bool tall = content.y > view.y;
    ShowArrow(AnchorPresets::MiddleLeft, wide && position.x > 0);
    ShowArrow(AnchorPresets::MiddleRight, wide && position.x < 1);
    ShowArrow(AnchorPresets::BottomCenter, tall && position.y > 0);
    ShowArrow(AnchorPresets::TopCenter, tall && position.y < 1);
}

void UIScrollRectEvent::Awake() {
    scroll_ = node()->GetComponent<ScrollView>();
    scroll_->onValueChanged.Add(this, &UIScrollRectEvent::OnValueChange);
    for (const ArrowObj& obj : objs) {
        if (obj.arrow) {
            // Keyed by anchor, so each side has one arrow. Only the four anchors named in
            // OnValueChange are ever driven.
            dics_.Set(obj.anchor, obj.arrow);
        }
    }
}

void UIScrollRectEvent::OnEnable() { RefreshSoon(); }

void UIScrollRectEvent::OnDestroy() {
    if (scroll_) {
        scroll_->onValueChanged.RemoveAll(this);
    }
}

Task<> UIScrollRectEvent::RefreshSoon() {
    // The sizes are read one frame after enabling, and the view is tested again after the wait.
    co_await Wait::NextFrame(node());
    if (scroll_) {
        OnValueChange(scroll_->NormalizedPosition());
    }
}

void UIScrollRectEvent::ShowArrow(AnchorPresets anchor, bool show) {
    // A side without an arrow yields an empty handle and is skipped.
    if (const Handle<Node> arrow = dics_.GetOr(anchor)) {
        arrow->SetActive(show);
    }
}

void OnScrollDragger::OnBeginDrag(const PointerEvent& event) {
    if (scroll) {
        EventSystem::Send(scroll, PointerAction::BeginDrag, event);
    }
}

void OnScrollDragger::OnEndDrag(const PointerEvent& event) {
    if (scroll) {
        EventSystem::Send(scroll, PointerAction::EndDrag, event);
    }
}

void OnScrollDragger::OnDrag(const PointerEvent& event) {
    if (scroll) {
        EventSystem::Send(scroll, PointerAction::Drag, event);
    }
}

}  // namespace r47
