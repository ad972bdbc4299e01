// A raycaster offers the event system what lies under a point of the screen, while it is enabled.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

class Raycaster : public Component {
public:
    static List<Handle<Raycaster>> All();

    // Appends its hits. Those of the UI are in the list already, and it may take them out again.
    virtual void Raycast(Vector2 position, List<PointerHit>& hits) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Graphics are hit without one; disabling the nearest one above them lets the pointer through.
class GraphicRaycaster : public Component {};

}  // namespace r47
