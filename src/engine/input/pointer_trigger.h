// Lets a template bind the press and the click of a collider, or of a graphic that is no button.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

class PointerTrigger : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    Event<> onDown;
    Event<> onUp;
    // Not when the pointer has moved as far as a drag, which over a map pans it.
    Event<> onClick;

    void OnPointerDown(const PointerEvent&) override { onDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onUp.Invoke(); }
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace r47
