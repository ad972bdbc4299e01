/*
 * Raises its event on a pointer click, provided the control takes input then.
 */
#include "engine/widgets/button.h"

namespace r47 {

R47_COMPONENT(Button, Control, Fields(onClick));

void Button::OnPointerClick(const PointerEvent&) {
    if (TakesInput()) {
        onClick.Invoke();
    }
}

}  // namespace r47
