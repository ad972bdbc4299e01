/*
 * Clears the trail renderer on the same node when this component is disabled, and does nothing
 * without one.
 */
#include "core/components/trail_clear_on_deactivate.h"

#include "engine/render/trail_renderer.h"
#include "engine/scene/node.h"

namespace r47 {

R47_COMPONENT(TrailClearOnDeactivate, Component);

void TrailClearOnDeactivate::OnDisable() {
    if (const Handle<TrailRenderer> trail = node()->GetComponent<TrailRenderer>()) {
        trail->Clear();
    }
}

}  // namespace r47
