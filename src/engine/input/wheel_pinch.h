// Plays a turn of the wheel as two fingers that spread or close over a few frames.
#pragma once

#include "engine/input/input.h"

namespace r47 {

class WheelPinch {
public:
    void Turn(float notches) { remaining_ += notches * PixelsPerNotch; }
    void Stop() { *this = {}; }

    // The two touches of the next frame, or none. Finger 0 neither begins nor ends, so that nothing
    // mistakes it for a tap.
    List<Touch> Advance(Vector2 centre);

private:
    static constexpr float PixelsPerNotch = 120;

    float remaining_ = 0;
    // Between the fingers; 0 while there is no pinch.
    float distance_ = 0;
};

}  // namespace r47
