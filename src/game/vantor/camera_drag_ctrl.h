// The war map's camera: an orthographic view of the flat map that one finger drags and two zoom,
// kept inside the map at every zoom, gliding to a city when asked. The mouse reaches it as
// touches: a drag is finger 0, the wheel a pinch.
#pragma once

#include "game/common/city/camera_rig.h"

namespace r47 {

class Camera;
class VantorMain;
class VantorMinMapClick;

class CameraDragCtrl : public CameraRig {
public:
    virtual void PCOperationZoom();
    virtual void MobileDeviceOperationZoom();
    bool CanMove(int fingerId) override;
    virtual void MobileDeviceMove() { FollowFinger(); }
    virtual void PCOperationMove() { FollowPointer(); }
    void ClickEvent(int fingerId) override;
    Vector3 CheckRange(Vector3 p) const override;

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
    static constexpr float rectRate = 700;
    // The HUD, found as first needed.
    Handle<VantorMain> mainWindow;

protected:
    void Awake() override;
    void Update() override;

private:
    void DragBy(Vector2 pixels) override;
    // The mini map of the HUD, while it is open.
    Handle<VantorMinMapClick> MinMap();
    // What the range loses on each side on screens wider than 16:9.
    float WideScreenExtra() const;
};

}  // namespace r47
