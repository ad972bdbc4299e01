// What a pointer did, and the interfaces by which a component hears of it. An event goes to the
// nearest node, from the one that was hit upwards, that has an enabled handler for it.
#pragma once

#include "base/handle.h"
#include "engine/math/math.h"

namespace r47 {

class Camera;
class Node;
class Raycaster;

// Something that lies under a point of the screen.
struct PointerHit {
    Handle<Node> node;
    Handle<Raycaster> raycaster;
    // The camera that sees it; none for a canvas that lies straight on the screen.
    Handle<Camera> camera;
    bool isUI = false;
    int sortingOrder = 0;
    float distance = 0;
    Vector3 worldPosition{0};
    Vector3 worldNormal{0};
};

// A plain value: it may be kept, and sent to any node later (see EventSystem::Send).
struct PointerEvent {
    // The finger; the mouse is 0.
    int pointerId = 0;
    Vector2 position{0};
    // Since the pointer's last event.
    Vector2 delta{0};
    Vector2 pressPosition{0};
    float wheel = 0;
    bool dragging = false;

    // What is under the pointer now, and what was when it went down.
    PointerHit hit;
    PointerHit pressHit;
    // The nodes that took the press and the drag.
    Handle<Node> pointerPress;
    Handle<Node> pointerDrag;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Goes to the node that took the press, also when a drag of another node takes the press away.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Enter and exit go to the node that is hit and to all above it.
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

    // A pointer went down on it or on something inside it; a drag may follow.
    virtual void OnDragPossible(const PointerEvent&) {}
    // A drag that it does not want goes to a handler further up, if one wants it.
    virtual bool WantsDrag(const PointerEvent&) { return true; }
    // Whether the drag begins with the first pixel.
    virtual bool DragsAtOnce() { return false; }
};

// A drag was let go over it; `pointerDrag` is what was dragged.
class IDropHandler {
public:
    virtual void OnDrop(const PointerEvent& event) = 0;
};

class IWheelHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;
};

}  // namespace r47
