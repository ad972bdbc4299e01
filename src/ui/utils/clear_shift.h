// The least nudge that takes something clear of what covers it.
#pragma once

#include <cmath>

#include "engine/math/math.h"

namespace r47::UIUtils {

// Tries nudges outwards, `step` by `step` up to `reach`, in sixteen directions each time: upwards
// first, then alternately to either side. Gives the first for which `clear(shift)` holds, or none
// where even the farthest does not clear it.
template <class Clear>
Vector2 NearestClearShift(float step, float reach, const Clear& clear) {
    constexpr int Directions = 16;
    for (float far = step; far <= reach; far += step) {
        for (int k = 0; k < Directions; ++k) {
            const float turn = static_cast<float>((k + 1) / 2) * (k % 2 == 1 ? 1.0F : -1.0F) *
                               (2 * Pi / Directions);
            const Vector2 shift{far * std::sin(turn), far * std::cos(turn)};
            if (clear(shift)) {
                return shift;
            }
        }
    }
    return {};
}

}  // namespace r47::UIUtils
