// What the city's camera and the war map's have in common: a rig that one finger drags, kept
// within bounds that widen on each side as far as the zoom has shrunk the view, and that glides to
// its target a share of the way each frame. The mouse reaches it as one finger. Each camera keeps
// its own zoom, its own rule for a drag that starts on the interface, how far a pixel moves it,
// when it has arrived, and what a tap does.
#pragma once

#include "engine/input/one_finger_drag.h"
#include "engine/scene/node.h"

namespace r47 {

class CameraRig : public Component, public OneFingerDrag {
public:
    // How much two fingers closed on each other since the last frame, in pixels; nothing unless
    // two touch and one of them moved, and nothing while either is on a window that dims what lies
    // behind it.
    static std::optional<float> PinchClosing();

    float minimumMoveDis = 3;
    float moveSpeed = 1;
    // The bounds at the farthest zoom.
    Vector3 minPos{0};
    Vector3 maxPos{0};
    // Refuses a drag that starts on the interface, unless the selected object allows it.
    bool moveLimit = false;
    // World units that a drag across the whole screen moves.
    float sensitivityUnit = 20;
    bool move = true;
    Vector3 target{0};
    Vector2 p1{0};
    Vector2 p2{0};
    bool isArrived = true;

protected:
    void OnEnable() override;

    // Whether the drag of that finger may move the rig: always off the interface; never on a window
    // that dims what lies behind it; elsewhere on the interface without the limit, or when the
    // selected object's layer passes.
    bool MayFollow(int fingerId, bool (*layerAllows)(int layer)) const;
    // The drag and the mouse, each frame.
    void FollowFinger() { FollowOneFinger(move, minimumMoveDis, *this); }
    void FollowPointer() { FollowMouse(move, p1, p2, minimumMoveDis, *this); }
    // `position` within the bounds widened by `slack`, at the rig's height.
    Vector3 Confine(Vector3 position, Vector2 slack) const;
    // Confines the target and moves a share of the way to it; answers where the rig is now.
    Vector3 GlideToTarget();

    // A tap's other work, as the finger goes down.
    virtual void ClickEvent(int fingerId) = 0;
    virtual bool CanMove(int fingerId) = 0;
    virtual Vector3 CheckRange(Vector3 position) const = 0;

private:
    bool BeginDrag(int pointerId) override;
};

}  // namespace r47
