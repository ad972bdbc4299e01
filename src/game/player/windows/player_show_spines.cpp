/*
 * Renders a skeleton figure into a temporary render texture and hands that texture to the RawImage
 * it is given. Create may be called again: it replaces both figure and texture, and OnDestroy
 * releases the last texture.
 */
#include "game/player/windows/player_show_spines.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(PlayerShowSpines, Component, Fields(SpineRoot, Camera),
              Optional(RawImage, BaseScale, YOffset));

void PlayerShowSpines::Create(const std::string& avatarName, int width, int height,
                              const Handle<class RawImage>& rawImage) {
    if (spine_) {
        Destroy(spine_);
    }
    spine_ = UIUtils::CreateSkeletonRole(avatarName, SpineRoot);
    if (spine_) {
        spine_->SetLocalScale(BaseScale);
        // A YOffset of 250 lifts the figure by 0.25.
        spine_->SetLocalPosition({0, static_cast<float>(YOffset) / 1000.0F, 0});
    }
    // The previous texture is released before another is taken, so the component holds one at
    // most.
    RenderTexture::ReleaseTemporary(renderTex_);
    renderTex_ = RenderTexture::GetTemporary(width, height);
    Camera->targetTexture = renderTex_;
    RawImage = rawImage;
    if (rawImage) {
        rawImage->SetTexture(renderTex_);
    }
}

void PlayerShowSpines::OnDestroy() { RenderTexture::ReleaseTemporary(renderTex_); }

}  // namespace r47
