// Takes the drags that start on what floats over the city.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

// A race's event, a harvest, a work icon or a ring's button follows the city under the finger
// while a drag pans it, so a press on one would end over it as a tap: the drag is taken here,
// which lets the press go once it has moved as far as a drag. The camera pans by itself.
class CityOverlayDrag : public Component, public IDragHandler {
public:
    void OnDrag(const PointerEvent&) override {}
};

}  // namespace r47
