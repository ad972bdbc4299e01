// Helpers for the boxes around things.
#pragma once

#include "engine/math/math.h"

namespace r47 {

// Lower left, upper left, upper right, lower right.
inline const std::array<Vector2, 4> UnitCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

// Grows to hold the points that it is given.
struct Extent {
    void Add(Vector2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    Rect ToRect() const { return min.x <= max.x ? Rect::FromCorners(min, max) : Rect(); }

    Vector2 min{std::numeric_limits<float>::infinity()};
    Vector2 max{-std::numeric_limits<float>::infinity()};
};

}  // namespace r47
