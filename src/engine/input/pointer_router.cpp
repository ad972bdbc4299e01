/*
 * Turns the positions and presses of each pointer into enter, exit, down, up, click, drag, drop
 * and wheel events for nodes. Move, Press, Release and Wheel go through Aim, which raycasts,
 * stores the hit and updates the chain of hovered nodes. Press settles which nodes may get the
 * press, the click and the drag; Move may then begin the drag, and End closes the press for
 * Release and Cancel alike. Between calls a pointer's state stays in pointers_ under its id.
 */
#include "engine/input/pointer_router.h"

#include "engine/scene/node.h"

namespace r47 {
namespace {

using EventSystem::FindHandler;
using EventSystem::Send;

template <class Test>
bool AnyDragHandler(const Handle<Node>& node, Test test) {
    return node && node->Components().Exists([&](const Ref<Component>& component) {
        auto* handler = dynamic_cast<IDragHandler*>(component.Get());
        return handler && component->IsActiveAndEnabled() && test(*handler);
    });
}

// So a row that scrolls sideways leaves an upward drag to the list it lies in.
Handle<Node> ChooseDragged(const PointerEvent& event) {
    for (Handle<Node> at = event.pointerDrag; at; at = at->Parent()) {
        if (AnyDragHandler(at, [&](IDragHandler& handler) { return handler.WantsDrag(event); })) {
            return at;
        }
    }
    // When no handler wants the drag, it stays with the node that Press found.
    return event.pointerDrag;
}

// The distance is taken from the press, not from the last event, so slow movement adds up: steps
// of 4 pixels pass a threshold of 10 at the third.
bool StartsDrag(const PointerEvent& event) {
    return glm::distance(event.position, event.pressPosition) >= EventSystem::DragThreshold ||
           AnyDragHandler(event.pointerDrag,
                          [](IDragHandler& handler) { return handler.DragsAtOnce(); });
}

Handle<Node> SelectableAt(Handle<Node> node) {
    while (node && !node->GetComponent<ISelectable>()) {
        node = node->Parent();
    }
    return node;
}

}  // namespace

void PointerRouter::Move(int pointerId, Vector2 position) {
    Pointer& pointer = Aim(pointerId, position);
    PointerEvent& event = pointer.event;
    // Past this point the pointer is held, has something to drag and has really moved. The
    // movement that begins a drag sends BeginDrag and then Drag in the same call.
    if (!pointer.pressed || !event.pointerDrag || event.delta == Vector2(0)) {
        return;
    }
    if (!event.dragging && StartsDrag(event)) {
        BeginDrag(pointer);
    }
    if (event.dragging) {
        Send(event.pointerDrag, PointerAction::Drag, event);
    }
}

void PointerRouter::Press(int pointerId, Vector2 position) {
    // A press that was never released is closed first, while its nodes are still known, so that
    // they get their Up and EndDrag.
    Cancel(pointerId);
    Pointer& pointer = Aim(pointerId, position);
    PointerEvent& event = pointer.event;
    const Handle<Node> node = event.hit.node;
    pointer.pressed = true;
    pointer.clickTarget = FindHandler(node, PointerAction::Click);
    // Aim measured from the pointer's last position, which for a finger put down elsewhere is a
    // jump and no movement.
    event.delta = {};
    event.pressPosition = position;
    event.pressHit = event.hit;
    event.pointerDrag = FindHandler(node, PointerAction::Drag);
    event.pointerPress = FindHandler(node, PointerAction::Down);
    if (!event.pointerPress) {
        event.pointerPress = pointer.clickTarget;
    } else if (pointer.clickTarget && event.pointerPress->GetComponent<ISelectable>()) {
        // Of a control and something else that is clicked, only the inner one answers.
        if (pointer.clickTarget->IsChildOf(event.pointerPress)) {
            event.pointerPress = pointer.clickTarget;
        } else {
            // Say a clickable panel surrounds the pressed button: the press stays with the button
            // and the panel is not clicked.
            pointer.clickTarget = nullptr;
        }
    }

    EventSystem::SetSelected(SelectableAt(node));
    Send(event.pointerPress, PointerAction::Down, event);
    for (const Handle<Node>& hovered : pointer.hovered) {
        AnyDragHandler(hovered, [&](IDragHandler& handler) {
            Guard("pointer event", [&] { handler.OnDragPossible(event); });
            // False keeps the search going, so that each enabled drag handler on the node is told.
            return false;
        });
    }
}

void PointerRouter::Release(int pointerId, Vector2 position, bool hovers) {
    // The last stretch still counts: it may begin or continue the drag, and it refreshes the hit
    // that End compares.
    Move(pointerId, position);
    Pointer& pointer = At(pointerId);
    End(pointer, true);
    if (!hovers) {
        Hover(pointer, nullptr);
    }
}

void PointerRouter::Cancel(int pointerId) { End(At(pointerId), false); }

bool PointerRouter::Wheel(Vector2 position, float notches) {
    // Works on a copy, so the notches do not stay in the pointer's own event.
    PointerEvent event = Aim(0, position).event;
    event.wheel = notches;
    return Send(FindHandler(event.hit.node, PointerAction::Wheel), PointerAction::Wheel, event);
}

PointerRouter::Pointer& PointerRouter::At(int pointerId) {
    if (!pointers_.ContainsKey(pointerId)) {
        pointers_.Add(pointerId, Share(Pointer{.event = {.pointerId = pointerId}}));
    }
    return *pointers_[pointerId];
}

PointerRouter::Pointer& PointerRouter::Aim(int pointerId, Vector2 position) {
    Pointer& pointer = At(pointerId);
    pointer.event.delta = position - pointer.event.position;
    pointer.event.position = position;
    // Position and hit are set before Hover, so exit and enter events carry the new ones, even to
    // the nodes just left.
    pointer.event.hit = EventSystem::RaycastAll(position).GetOr(0);
    Hover(pointer, pointer.event.hit.node);
    return pointer;
}

// Nodes in both the old and the new chain hear nothing. From one child to its sibling, the first
// gets Exit, then the second Enter, and their parent neither.
void PointerRouter::Hover(Pointer& pointer, Handle<Node> node) {
    List<Handle<Node>> now;
    for (; node; node = node->Parent()) {
        now.Add(node);
    }
    const List<Handle<Node>> before = std::exchange(pointer.hovered, now);
    for (const Handle<Node>& left : before) {
        if (!now.Contains(left)) {
            Send(left, PointerAction::Exit, pointer.event);
        }
    }
    for (const Handle<Node>& entered : now) {
        if (!before.Contains(entered)) {
            Send(entered, PointerAction::Enter, pointer.event);
        }
    }
}

void PointerRouter::BeginDrag(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    event.pointerDrag = ChooseDragged(event);
    event.dragging = true;
    Send(event.pointerDrag, PointerAction::BeginDrag, event);
    // A list dragged by a button inside it takes the press away: the button hears Up now, End has
    // no node left to send a second Up to, and the release clicks nothing. If one node takes both,
    // its press and click stand.
    if (event.pointerPress != event.pointerDrag) {
        Send(event.pointerPress, PointerAction::Up, event);
        event.pointerPress = nullptr;
        pointer.clickTarget = nullptr;
    }
}

void PointerRouter::End(Pointer& pointer, bool completes) {
    // The flag is cleared before anything is sent, so ending a pointer that is not pressed does
    // nothing, as when Press cancels first.
    if (!std::exchange(pointer.pressed, false)) {
        return;
    }
    PointerEvent& event = pointer.event;
    Send(event.pointerPress, PointerAction::Up, event);
    // The search goes up from the hit, so a release over another child of the same button still
    // clicks it.
    const Handle<Node> clicked = FindHandler(event.hit.node, PointerAction::Click);
    if (completes && clicked && clicked == pointer.clickTarget) {
        Send(clicked, PointerAction::Click, event);
    } else if (completes && event.dragging) {
        Send(FindHandler(event.hit.node, PointerAction::Drop), PointerAction::Drop, event);
    }
    // Comes after the drop, whose target thus hears of it while the drag still stands.
    if (event.dragging) {
        Send(event.pointerDrag, PointerAction::EndDrag, event);
    }
    event.dragging = false;
    event.pointerPress = event.pointerDrag = pointer.clickTarget = nullptr;
}

}  // namespace r47
