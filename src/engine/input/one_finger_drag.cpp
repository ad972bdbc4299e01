/*
 * Turns a lone touch, or the mouse's left button, into calls of BeginDrag and DragBy, with the
 * state between frames kept by the caller.
 */
#include "engine/input/one_finger_drag.h"

#include "engine/input/input.h"

namespace r47 {

void FollowOneFinger(bool& following, float minimumMove, OneFingerDrag& view) {
    if (Input::TouchCount() != 1) {
        return;
    }
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // A touch's movement below minimumMove is dropped, since deltaPosition covers one frame
        // only.
        following = view.BeginDrag(touch.fingerId);
    } else if (touch.phase == TouchPhase::Moved && following &&
               glm::length(touch.deltaPosition) >= minimumMove) {
        view.DragBy(touch.deltaPosition);
    }
}

void FollowMouse(bool& following, Vector2& from, Vector2& to, float minimumMove,
                 OneFingerDrag& view) {
    if (Input::GetMouseButtonDown()) {
        from = Input::MousePosition();
        following = view.BeginDrag(-1);
    }
    if (!Input::GetMouseButton() || !following) {
        return;
    }
    to = Input::MousePosition();
    // With a minimum of 5, two moves of 3 to one side give a single DragBy of 6.
    if (glm::length(to - from) >= minimumMove) {
        view.DragBy(to - from);
        from = to;
    }
}

}  // namespace r47
