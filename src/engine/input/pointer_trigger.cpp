/*
 * Passes pointer events on as bindable events, with a click only if released within DragThreshold
 * of its press.
 */
#include "engine/input/pointer_trigger.h"

#include "engine/input/event_system.h"

namespace r47 {

R47_COMPONENT(PointerTrigger, Component, Fields(onDown, onUp, onClick));

void PointerTrigger::OnPointerClick(const PointerEvent& event) {
    if (glm::distance(event.position, event.pressPosition) < EventSystem::DragThreshold) {
        onClick.Invoke();
    }
}

}  // namespace r47
