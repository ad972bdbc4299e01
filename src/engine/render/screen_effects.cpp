/*
 * Both effects work by blitting through Rendering. The blur draws from source to destination each
 * time it is handed a picture. The copy hooks itself to the camera's beforeTransparent event when
 * built, fills its texture whenever that fires, and takes back hook, global and texture in
 * Release.
 */
#include "engine/render/screen_effects.h"

#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/scene/application.h"

namespace r47 {

R47_COMPONENT(RadialBlur, ImageEffect, Optional(SampleStrength, ScreenPosTarget, SampleDist));

void RadialBlur::OnRenderImage(const Ref<RenderTexture>& source,
                               const Ref<RenderTexture>& destination) {
    // The negated test sends NaN this way too, along with 0 and below.
    if (!(SampleStrength > 0)) {
        Rendering::Blit(source, destination);
        return;
    }
    if (!material_) {
        material_ = New<Material>(Shader::Find(Shaders::RadialBlur));
    }
    material_->SetFloat("_SampleStrength", SampleStrength);
    material_->SetFloat("_SampleDist", SampleDist);
    material_->SetVector("_BlurCenter", Vector4(ScreenPosTarget, 0, 0));
    Rendering::Blit(source, destination, material_);
}

ScreenCopy::ScreenCopy(const Handle<Camera>& camera, PropertyId globalTexture)
    : camera_(camera), globalTexture_(globalTexture), owner_(New<Object>()) {
    // Halving a side of 1 gives 0, so 1 is the least; 1921 by 1080 becomes 960 by 540.
    const Vector2Int half = glm::max(Screen::Size() / 2, 1);
    texture_ = RenderTexture::GetTemporary(half.x, half.y, RenderTexture::Kind::Flat);
    ShaderGlobals().SetTexture(globalTexture_, texture_);
    if (camera_) {
        camera_->beforeTransparent.Add(
            owner_, [copy = Handle<RenderTexture>(texture_)](const Ref<RenderTexture>& target) {
                if (copy) {
                    Rendering::Blit(target, copy.Lock());
                }
            });
    }
}

void ScreenCopy::Release() {
    if (!texture_) {
        return;
    }
    if (camera_) {
        camera_->beforeTransparent.RemoveAll(owner_);
    }
    // Something else may have been set under this name since, and that must stay.
    if (ShaderGlobals().GetTexture(globalTexture_) == texture_) {
        ShaderGlobals().SetTexture(globalTexture_, nullptr);
    }
    RenderTexture::ReleaseTemporary(texture_);
    texture_ = nullptr;
}

}  // namespace r47
