/*
 * Passes the pointer events that land on the catcher to the callbacks a step has subscribed to,
 * together with the kind of handler to replay. Showing and hiding only switch the node, and a stop
 * blocks both showing and clicks. A tap on the hand is rerouted into the same click path.
 */
#include "game/tutorial/guide_event.h"

#include "config/tables/tutorial.h"
#include "game/tutorial/guide_log.h"

namespace r47 {

R47_COMPONENT(GuideEvent, Component);
R47_COMPONENT(GuideHandPoint, Component, Fields(catcher));

namespace {
constexpr int CatcherKind = 3;
}

void GuideEvent::Set(const Handle<Node>& target, Ref<GuideStepDefine> step) {
    targetObj = target;
    define = std::move(step);
}

void GuideEvent::DoStart() {
    if (!stop) {
        SetActive(true);
    }
}

void GuideEvent::DoEnd() { SetActive(false); }

// Resume only lowers the flag, so after a stop a step has to subscribe its click handler again.
void GuideEvent::DoStop() {
    stop = true;
    OnClickAction.Clear();
}

bool GuideEvent::IsShown() const { return node()->ActiveSelf(); }

void GuideEvent::OnPointerClick(const PointerEvent& event) {
    UIUtils::GuideLog("OnPointerClick：{0}{1}", CatcherKind, node()->name);
    if (stop) {
        return;
    }
    OnClickAction.Invoke(event, PointerAction::Click);
    OnSubmitAction.Invoke(event, PointerAction::Click);
}

void GuideEvent::OnBeginDrag(const PointerEvent& event) {
    OnBeginDragAction.Invoke(event, PointerAction::BeginDrag);
}

void GuideEvent::OnDrag(const PointerEvent& event) {
    OnDragAction.Invoke(event, PointerAction::Drag);
}

void GuideEvent::OnEndDrag(const PointerEvent& event) {
    OnEndDragAction.Invoke(event, PointerAction::EndDrag);
}

void GuideEvent::OnDrop(const PointerEvent& event) {
    OnDropAction.Invoke(event, PointerAction::Drop);
}

void GuideHandPoint::OnPointerClick(const PointerEvent& event) {
    // The call is direct and would reach even a hidden catcher, hence the check.
    if (catcher && catcher->IsShown()) {
        catcher->OnPointerClick(event);
    }
}

}  // namespace r47
