// The war map's camera: an orthographic view of the flat map that one finger drags and two zoom,
// kept inside the map at every zoom, gliding to a city when asked. The mouse reaches it as
// touches: a drag is finger 0, the wheel a pinch.
#pragma once

#include "engine/input/one_finger_drag.h"
#include "engine/scene/node.h"

namespace r47 {

class Camera;
class VantorMain;
class VantorMinMapClick;

class CameraDragCtrl : public Component, public OneFingerDrag {
public:
    virtual void PCOperationZoom();
    virtual void MobileDeviceOperationZoom();
    virtual bool CanMove(int fingerId);
    virtual void MobileDeviceMove();
    virtual void PCOperationMove();
    virtual void ClickEvent(int fingerId);
    virtual Vector3 CheckRange(Vector3 p) const;

    // Glides there, held inside the range.
    void GotoCity(float x, float y) { target = Vector3(x, y, 0); }
    void SwitchDrag(bool limit) { moveLimit = limit; }
    // The mini map's view rectangle, sized and moved to what the camera sees.
    void SetRect();
    void MoveMinMap();
    // The size of the mini map's view rectangle, in the war map's units of the mini map.
    Vector2 ViewRectSize() const;

    Handle<Camera> _camera;
    float ZoomSpeed = 10;
    float MinOrthographicSize = 6;
    float MaxOrthographicSize = 9;
    // How far the view may travel beyond the range, as the zoom has shrunk it.
    float DetalHeightSize = 0;
    float DetalWidthSize = 0;
    // The share of the zoom still to go that each frame closes.
    float SlowActionTime = 0.25F;
    float targetSize = 0;
    float aspectRatio = 0;
    float minimumMoveDis = 3;
    float moveSpeed = 1;
    // Where the rig may stand at the farthest zoom.
    Vector3 minPos{0};
    Vector3 maxPos{0};
    // Refuses a drag that starts on the interface.
    bool moveLimit = false;
    // Map units that a drag across the whole screen moves.
    float sensitivityUnit = 20;
    bool move = true;
    Vector3 target{0};
    Vector2 p1{0};
    Vector2 p2{0};
    bool isArrived = true;
    static constexpr float rectRate = 700;
    // The HUD, found as first needed.
    Handle<VantorMain> mainWindow;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool BeginDrag(int pointerId) override;
    void DragBy(Vector2 pixels) override;
    // The mini map of the HUD, while it is open.
    Handle<VantorMinMapClick> MinMap();
    // What the range loses on each side on screens wider than 16:9.
    float WideScreenExtra() const;
};

}  // namespace r47
