// A camera draws the layers it sees onto the screen or into a texture, looking along its node's +z.
#pragma once

#include "base/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace r47 {

enum class CameraClear {
    Color,  // fills the target with the background colour
    Depth,  // draws over what earlier cameras left
};

class Camera : public Component {
public:
    // The first enabled camera whose node is tagged "MainCamera"; empty if there is none.
    static Handle<Camera> Main();
    // The enabled cameras in the order of drawing: those with a target texture first, then by
    // depth.
    static List<Handle<Camera>> All();

    bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31) & 1) != 0; }

    // The size of the target texture, or of the screen.
    Vector2 PixelSize() const;
    float Aspect() const;

    // The node's scale plays no part in these.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Screen points are in the target's pixels and viewport points from 0 to 1, both from the
    // bottom left. Their z is the distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    // Each of these world points to its screen point, as the one above does, with the camera's
    // place and the screen's size read once for all of them.
    void WorldToScreenPoints(std::span<Vector3> points) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(const Vector2& point) const;

    // Draws into the target texture now, even while disabled.
    void Render();

    bool orthographic = false;
    // Half the height of the view, in world units.
    float orthographicSize = 5;
    // From the bottom of the view to its top, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000;
    // Cameras of greater depth draw later.
    float depth = 0;
    // A bit for each layer.
    int cullingMask = -1;
    // Where set, it draws only what stands at or below this node among what its layers show: a
    // view that films its own small set leaves out the sets of others on the same layer nearby.
    Handle<Node> cullingRoot;
    CameraClear clear = CameraClear::Color;
    Color backgroundColor = {0, 0, 0, 1};
    Ref<RenderTexture> targetTexture;
    // Whether the edges of what it draws on the screen are smoothed, with four samples a pixel. A
    // frame whose cameras draw only flat pictures at rest, as a loading screen does, needs none,
    // and costs a software rasterizer a fraction.
    bool smoothEdges = true;

    // Raised while a picture is drawn, with the target as it stands: before anything is gathered,
    // between the opaque and the transparent items, and after the image effects. In between
    // the items are already gathered, so that hook must not change the scene.
    Event<Ref<RenderTexture>> beforeRender;
    Event<Ref<RenderTexture>> beforeTransparent;
    Event<Ref<RenderTexture>> afterRender;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Reworks the finished image of the camera on its node. The enabled ones run in component order.
class ImageEffect : public Component {
public:
    // Must fill `destination`, with Rendering::Blit.
    virtual void OnRenderImage(const Ref<RenderTexture>& source,
                               const Ref<RenderTexture>& destination) = 0;
};

}  // namespace r47
