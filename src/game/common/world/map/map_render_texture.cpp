#include "game/common/world/map/map_render_texture.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace r47 {

R47_COMPONENT(MapRenderTexture, Component, Fields(ResolutionX, ResolutionY),
              Optional(RenderCamera, RImag));

void MapRenderTexture::Awake() {
    if (RenderCamera && !tex_) {
        RenderCamera->SetEnabled(false);
    }
}

void MapRenderTexture::SetRenderTextureRect(int width, int height) {
    Clear();
    // A map of flat pictures, drawn once and shown as one, in the order of its layers: colour
    // alone, a single sample a pixel, where a scene's four samples of colour and depth at 2,048
    // pixels a side took 150 MB and a depth of its own 16 MB more.
    tex_ = RenderTexture::GetTemporary(width, height, RenderTexture::Kind::Flat);
    if (RenderCamera) {
        RenderCamera->SetEnabled(true);
        RenderCamera->targetTexture = tex_;
    }
    if (RImag) {
        RImag->SetTexture(tex_);
    }
}

Ref<RenderTexture> MapRenderTexture::GetTexture(int width, int height) {
    SetRenderTextureRect(width, height);
    return tex_;
}

void MapRenderTexture::Clear() {
    if (!tex_) {
        return;
    }
    if (RImag) {
        RImag->SetTexture(nullptr);
    }
    if (RenderCamera) {
        RenderCamera->targetTexture = nullptr;
        RenderCamera->SetEnabled(false);
    }
    RenderTexture::ReleaseTemporary(tex_);
    tex_ = nullptr;
}

}  // namespace r47
