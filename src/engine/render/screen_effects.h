// What reworks a camera's whole picture beyond its image effects' usual blur and glow: a radial
// blur towards one point of the screen, and the copy of the picture behind the transparent items
// that distorting shaders read.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace r47 {

// Smears every point of the picture along its line towards `ScreenPosTarget`, the more the
// stronger `SampleStrength` is; at 0 the picture stays as it is.
class RadialBlur : public ImageEffect {
public:
    // From 0; at 1 a point takes in the colours of `SampleDist` of its way to the target.
    float SampleStrength = 0;
    // A viewport point, from 0 to 1 from the bottom left.
    Vector2 ScreenPosTarget{0.5F, 0.5F};
    float SampleDist = 0.35F;

    void OnRenderImage(const Ref<RenderTexture>& source,
                       const Ref<RenderTexture>& destination) override;

private:
    Ref<Material> material_;
};

// Copies what a camera has drawn of its opaque items, just before it draws its transparent ones,
// into a texture of half the screen's size, which every shader sees under one global name. It
// stops and lets the texture go when it is released or dropped.
class ScreenCopy final {
public:
    ScreenCopy(const Handle<Camera>& camera, PropertyId globalTexture);
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    ~ScreenCopy() { Release(); }

    const Ref<RenderTexture>& Texture() const { return texture_; }
    void Release();

private:
    Handle<Camera> camera_;
    PropertyId globalTexture_;
    Ref<RenderTexture> texture_;
    Ref<Object> owner_;
};

}  // namespace r47
