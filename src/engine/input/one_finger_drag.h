// A view that one pointer drags, as the city's and the war map's cameras are: as the pointer goes
// down, the view asks whether it may follow it and does what a touch there does; while that pointer
// moves far enough, the view follows it.
#pragma once

#include "engine/math/math.h"

namespace r47 {

// What a dragged view does.
class OneFingerDrag {
public:
    // Answers for the pointer that went down (-1 for the mouse) whether the view follows it.
    virtual bool BeginDrag(int pointerId) = 0;
    // A movement of at least the view's least one, in pixels.
    virtual void DragBy(Vector2 pixels) = 0;

protected:
    ~OneFingerDrag() = default;
};

// Reads this frame's one touch; any other count of touches does nothing. `following` carries
// between frames whether the finger that went down may drag.
void FollowOneFinger(bool& following, float minimumMove, OneFingerDrag& view);

// Reads the mouse's button as one finger. `from` is where the last movement that the view followed
// ended, `to` where the pointer is: a movement too small to follow adds up with the next.
void FollowMouse(bool& following, Vector2& from, Vector2& to, float minimumMove,
                 OneFingerDrag& view);

}  // namespace r47
