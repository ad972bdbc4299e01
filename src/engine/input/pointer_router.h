// Follows each pointer through press, drag and release, and sends the events that come of it.
#pragma once

#include "engine/input/event_system.h"

namespace r47 {

class PointerRouter : public Object {
public:
    void Move(int pointerId, Vector2 position);
    void Press(int pointerId, Vector2 position);
    // A finger, unlike the mouse, no longer hovers once it is lifted.
    void Release(int pointerId, Vector2 position, bool hovers);
    // Ends the press without a click or a drop.
    void Cancel(int pointerId);
    // False when nothing under the mouse takes it.
    bool Wheel(Vector2 position, float notches);

    // What a pointer had under it at its last event.
    PointerHit LastHit(int pointerId) { return At(pointerId).event.hit; }

private:
    struct Pointer {
        PointerEvent event;
        // Innermost first.
        List<Handle<Node>> hovered;
        Handle<Node> clickTarget;
        bool pressed = false;
    };

    Pointer& At(int pointerId);
    Pointer& Aim(int pointerId, Vector2 position);
    void Hover(Pointer& pointer, Handle<Node> node);
    void BeginDrag(Pointer& pointer);
    void End(Pointer& pointer, bool completes);

    Dict<int, Ref<Pointer>> pointers_;
};

}  // namespace r47
