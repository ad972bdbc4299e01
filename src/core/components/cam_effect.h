// Draws a camera's finished image through the first pass of a material.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace r47 {

class CamEffect : public ImageEffect {
public:
    void OnRenderImage(const Ref<RenderTexture>& source,
                       const Ref<RenderTexture>& destination) override;

    Ref<Material> material;
    bool IsEnable = false;
};

}  // namespace r47
