/*
 * Passes the image through the material when the switch is on and a material is set, and otherwise
 * copies it unchanged, so the destination is filled either way.
 */
#include "core/components/cam_effect.h"

#include "engine/render/rendering.h"

namespace r47 {

R47_COMPONENT(CamEffect, ImageEffect, Fields(material, IsEnable));

void CamEffect::OnRenderImage(const Ref<RenderTexture>& source,
                              const Ref<RenderTexture>& destination) {
    if (IsEnable && material) {
        Rendering::Blit(source, destination, material);
    } else {
        Rendering::Blit(source, destination);
    }
}

}  // namespace r47
