// The full-screen catcher over the windows while a forced step of the tutorial runs: it takes every
// touch that reaches it, so that nothing below reacts, and tells its click to the step that waits
// for one, which passes it on to the target itself. The desktop's mouse reaches it as a touch.
#pragma once

#include "config/tables/tutorial.h"
#include "engine/input/event_system.h"
#include "engine/scene/node.h"

namespace r47 {

class GuideEvent : public Component,
                   public IPointerClickHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler,
                   public IDropHandler {
public:
    // The event and the kind of handler to pass it on to.
    using PointerCallback = Event<const PointerEvent&, PointerAction>;

    void Set(const Handle<Node>& target, Ref<GuideStepDefine> step);
    // Shows it, unless it is stopped.
    void DoStart();
    void DoEnd();
    // Until Resume it cannot be shown and swallows clicks; the click handlers go.
    void DoStop();
    void Resume() { stop = false; }
    bool IsShown() const;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDrop(const PointerEvent& event) override;

    Handle<Node> targetObj;
    Ref<GuideStepDefine> define;
    bool stop = false;
    PointerCallback OnClickAction;
    PointerCallback OnSubmitAction;
    PointerCallback OnDragAction;
    PointerCallback OnDropAction;
    PointerCallback OnBeginDragAction;
    PointerCallback OnEndDragAction;
};

// The point that the hand touches: a tap there is the catcher's, at that point, as a tap beside it
// would be, so that the hand never stands in the way of its own target.
class GuideHandPoint : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;

    Handle<GuideEvent> catcher;
};

}  // namespace r47
