// A small burst where a finger or the mouse goes down, which goes away as soon as it moves.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

// It sits on a node that is no raycast target, so that it takes no tap from the widgets below;
// it reads the pointer from the frame's input instead.
class UITouchEffect : public Component,
                      public IPointerClickHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler {
public:
    // The effect's node, on the canvas; with a particle system it is played at each touch.
    Handle<Node> effect;
    // Where the mouse last went down.
    Vector2 mousePosition{0};

    void OnPointerClick(const PointerEvent&) override {}
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}

    // Driven after each frame's updates: one finger only, shown where it begins, hidden when it
    // moves. The mouse reaches it as finger 0 while its button is held.
    virtual void MobileDeviceOperation();
    // The mouse by its own buttons, for a variant that wants it; the frame does not call it.
    virtual void PCOperation();

    void TouchDown(Vector2 touchPos);
    void HideEffect();
    void TouchUp() {}

private:
    void LateUpdate() override { MobileDeviceOperation(); }
    void SetEffectPosition(Vector2 touchPos);
};

}  // namespace r47
