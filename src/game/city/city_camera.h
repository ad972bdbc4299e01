// The city's camera: one finger pans it, two zoom it, and the city interface glides it to a
// building. The mouse reaches it as touches: a drag is finger 0, the wheel a pinch.
#pragma once

#include "game/common/city/camera_rig.h"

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

class CameraTranslation : public CameraRig {
public:
    bool CanMove(int fingerId) override;
    virtual void MobileDeviceOperation() { FollowFinger(); }
    virtual void PCOperation() { FollowPointer(); }
    void ClickEvent(int fingerId) override;
    Vector3 CheckRange(Vector3 pos) const override;

    // Heads for `point`; at once, or over the next frames.
    void SetTarget(Vector3 point, bool setCamerPositionRightNow);
    // Touches leave the camera alone until it has arrived.
    Task<bool> SetTargetAsync(Vector3 point, bool setCamerPositionRightNow);

    // Widens the bounds as it zooms in.
    Handle<CameraPinchZoom> cameraPinchZoom;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // For a camera that is not orthographic, `sensitivityUnit` is what a drag across the screen
    // pans; an orthographic one pans by what a pixel covers, so that the ground stays under the
    // finger.
    Vector2 WorldPerPixel() const;
    // Moves the camera against a drag of so many pixels, at once.
    void PanBy(Vector2 pixels);

    void DragBy(Vector2 pixels) override { PanBy(pixels); }

    Handle<Camera> _camera;
};

}  // namespace r47
