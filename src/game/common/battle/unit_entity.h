// One unit of a stand-position layout that the layout editor loads or saves: its kind (0 marks the
// aim point) and its place on the layout's plane. Not an entity of a battle.
#pragma once

#include "base/base.h"
#include "engine/math/math.h"

namespace r47::battle {

struct UnitEntity {
    int unitType = 0;
    Vector2 position{};

    // "type:3 x:1.5 y:2".
    std::string ToString() const {
        return Format("type:{0} x:{1} y:{2}", unitType, position.x, position.y);
    }
};

}  // namespace r47::battle
