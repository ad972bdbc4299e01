/*
 * Turns points between world, viewport and screen space, builds the matrices for drawing, and
 * keeps the list of enabled cameras that Main and All read. A camera enters that list in OnEnable
 * and leaves it in OnDisable. The projection and the point conversions both take the view's extent
 * from HalfView, so a point lands where it is drawn. Camera space looks along +z, and the z of a
 * viewport or screen point is the distance along it, not a depth from 0 to 1.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/scene/application.h"
#include "engine/scene/node.h"

namespace r47 {
namespace {

constexpr float Tiny = 1e-4F;

struct Cameras {
    List<Handle<Camera>> enabled;
};

// Half the width and height of the view at a distance.
Vector2 HalfView(const Camera& camera, float distance, float aspect) {
    // The field of view is the vertical one: 90 degrees at distance 10 gives a half height of 10,
    // and at aspect 2 a half width of 20. An orthographic view ignores the distance.
    const float height = camera.orthographic
                             ? camera.orthographicSize
                             : std::tan(camera.fieldOfView * DegToRad / 2) * distance;
    // Callers divide by this, so a height near zero, as for a point level with the camera, becomes
    // Tiny. A negative one, from behind the camera, keeps its sign.
    return Vector2(aspect, 1) * (std::abs(height) < Tiny ? Tiny : height);
}

Vector2 HalfView(const Camera& camera, float distance) {
    return HalfView(camera, distance, camera.Aspect());
}

}  // namespace

R47_ENUM(CameraClear, Color, Depth);
R47_COMPONENT(Camera, Component,
              Fields(orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane),
              Fields(depth, cullingMask, clear, backgroundColor, targetTexture, smoothEdges),
              Optional(cullingRoot));
R47_COMPONENT(ImageEffect, Component);

Handle<Camera> Camera::Main() {
    return AppState<Cameras>().enabled.Find(
        [](const Handle<Camera>& camera) { return camera && camera->node()->tag == "MainCamera"; });
}

List<Handle<Camera>> Camera::All() {
    // Sorts a copy, so the shared list keeps its order.
    List<Handle<Camera>> cameras = AppState<Cameras>().enabled;
    cameras.SortBy([](const Handle<Camera>& camera) {
        // False sorts before true: cameras that draw into a texture come first, whatever their
        // depth, then the others by rising depth.
        return std::pair(!camera->targetTexture, camera->depth);
    });
    return cameras;
}

Vector2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Vector2(Screen::Size());
}

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    return size.x / size.y;
}

Matrix4 Camera::ViewMatrix() const {
    // The conjugate of a unit quaternion is its inverse. The node's scale is left out of the view.
    const Quaternion back = glm::conjugate(node()->Rotation());
    return ComposeMatrix(back * -node()->Position(), back, Vector3(1));
}

Matrix4 Camera::ProjectionMatrix() const {
    // A perspective frustum needs a near plane above 0, while an orthographic one may start at or
    // behind the camera. Far is kept beyond near so that the depth range is never empty.
    const float near = orthographic ? nearClipPlane : std::max(nearClipPlane, 0.01F);
    const float far = std::max(farClipPlane, near + 0.01F);
    const Vector2 half = HalfView(*this, near);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near, far)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near, far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 local = glm::conjugate(node()->Rotation()) * (point - node()->Position());
    return {Vector2(local) / HalfView(*this, local.z) * 0.5F + 0.5F, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const Vector3 local((Vector2(point) * 2.0F - 1.0F) * HalfView(*this, point.z), point.z);
    return node()->Position() + node()->Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

// Gives what WorldToScreenPoint does, but reads the rotation, position and size once for the whole
// batch.
void Camera::WorldToScreenPoints(std::span<Vector3> points) const {
    const Quaternion back = glm::conjugate(node()->Rotation());
    const Vector3 position = node()->Position();
    const Vector2 pixels = PixelSize();
    const float aspect = pixels.x / pixels.y;
    for (Vector3& point : points) {
        const Vector3 local = back * (point - position);
        point = Vector3(Vector2(local) / HalfView(*this, local.z, aspect) * 0.5F + 0.5F, local.z) *
                Vector3(pixels, 1);
    }
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(point / Vector3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(const Vector2& point) const {
    // The sideways step per unit forward. It is zero for an orthographic camera, whose rays run
    // parallel and differ only in their origin on the near plane.
    const Vector2 slope =
        orthographic ? Vector2() : (point / PixelSize() * 2.0F - 1.0F) * HalfView(*this, 1);
    return {ScreenToWorldPoint({point, nearClipPlane}),
            node()->Rotation() * Normalized(Vector3(slope, 1))};
}

void Camera::OnEnable() { AppState<Cameras>().enabled.Add(this); }

void Camera::OnDisable() { AppState<Cameras>().enabled.Remove(this); }

}  // namespace r47
