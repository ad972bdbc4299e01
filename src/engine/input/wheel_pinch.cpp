/*
 * Spends the wheel travel held in remaining_ as frames of a two-finger pinch. One frame begins it,
 * each later frame moves both fingers by half a step, and a last one ends it. Setting distance_
 * back to 0 lets the next turn begin afresh.
 */
#include "engine/input/wheel_pinch.h"

namespace r47 {
namespace {

constexpr float StartDistance = 1200;
constexpr float LeastDistance = 100;
constexpr float PartPerFrame = 0.35F;
constexpr float LeastStep = 8;

}  // namespace

List<Touch> WheelPinch::Advance(Vector2 centre) {
    const auto fingers = [&](TouchPhase first, TouchPhase second, float step) {
        const Vector2 reach(distance_ / 2, 0);
        const Vector2 delta(step / 2, 0);
        return List<Touch>{{0, first, centre - reach, -delta}, {1, second, centre + reach, delta}};
    };
    if (distance_ == 0) {
        if (remaining_ == 0) {
            return {};
        }
        distance_ = StartDistance;
        return fingers(TouchPhase::Stationary, TouchPhase::Began, 0);
    }
    const float wanted =
        MoveTowards(0, remaining_, std::max(std::abs(remaining_) * PartPerFrame, LeastStep));
    // Closing stops at LeastDistance: from a distance of 150, a wanted -84 becomes -50, and the
    // next step is 0.
    const float step = std::max(wanted, LeastDistance - distance_);
    if (step == 0) {
        // Done, or out of room; in that case a new pinch takes over the rest.
        const List<Touch> last = fingers(TouchPhase::Stationary, TouchPhase::Ended, 0);
        distance_ = 0;
        return last;
    }
    remaining_ -= step;
    distance_ += step;
    return fingers(TouchPhase::Moved, TouchPhase::Moved, step);
}

}  // namespace r47
