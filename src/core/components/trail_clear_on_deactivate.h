// Empties its node's trail when it is hidden, so that a pooled effect does not streak from where it
// was last used.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class TrailClearOnDeactivate : public Component {
protected:
    void OnDisable() override;
};

}  // namespace r47
