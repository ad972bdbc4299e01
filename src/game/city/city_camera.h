// The city's camera: one finger pans it, two zoom it, and the city interface glides it to a
// building. The mouse reaches it as touches: a drag is finger 0, the wheel a pinch.
#pragma once

#include "engine/input/one_finger_drag.h"
#include "engine/scene/node.h"

namespace r47 {

class Camera;

class CameraPinchZoom : public Component {
public:
    virtual void PCOperation();
    virtual void MobileDeviceOperation();

    float perspectiveZoomSpeed = 0.5F;
    float orthoZoomSpeed = 0.0025F;
    float MaxfieldOfView = 55;
    float MinfieldOfView = 30;
    float Speed = 10;
    float MinOrthographicSize = 6;
    float MaxOrthographicSize = 9;
    // How far the view has shrunk from the farthest zoom; the pan bounds widen by as much.
    float DetalHeightSize = 0;
    float DetalWidthSize = 0;
    float aspectRatio = 1;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Handle<Camera> _camera;
};

class CameraTranslation : public Component, public OneFingerDrag {
public:
    virtual bool CanMove(int fingerId);
    virtual void MobileDeviceOperation();
    virtual void PCOperation();
    virtual void ClickEvent(int fingerId);
    virtual Vector3 CheckRange(Vector3 pos);

    // Heads for `point`; at once, or over the next frames.
    void SetTarget(Vector3 point, bool setCamerPositionRightNow);
    // Touches leave the camera alone until it has arrived.
    Task<bool> SetTargetAsync(Vector3 point, bool setCamerPositionRightNow);

    float minimumMoveDis = 3;
    float moveSpeed = 1;
    // The pan bounds at the farthest zoom.
    Vector3 minPos{0};
    Vector3 maxPos{0};
    Handle<CameraPinchZoom> cameraPinchZoom;
    bool moveLimit = false;
    // World units panned per screen width, or height, of movement, for a camera that is not
    // orthographic; an orthographic one pans by what a pixel covers, so that the ground stays
    // under the finger.
    float sensitivityUnit = 20;
    bool move = true;
    Vector3 target{0};
    Vector2 p1{0};
    Vector2 p2{0};
    bool isArrived = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Vector2 WorldPerPixel() const;
    // Moves the camera against a drag of so many pixels, at once.
    void PanBy(Vector2 pixels);

    bool BeginDrag(int pointerId) override;
    void DragBy(Vector2 pixels) override { PanBy(pixels); }

    Handle<Camera> _camera;
};

}  // namespace r47
