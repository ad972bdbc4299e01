/*
 * Shrinks a camera's image into a working copy, blurs that in repeated rounds and composes it with
 * the original into the destination. OnRenderImage first copies the profile into the material,
 * then takes the shadow, glow or star path. Update moves the pulse in size_, which SetSpread
 * multiplies into the width of each blur round. The blurred images reach the compose pass as
 * textures set on the material, so they must be set before the last Blit.
 */
#include "core/components/bloom_bhv.h"

#include "engine/render/rendering.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

namespace Property {
const PropertyId Size = "_Size";
const PropertyId LightQ = "_LightQ";
const PropertyId BoomColor = "_BloomColor";
const PropertyId LightThreshold = "_LightThreshold";
const PropertyId BloomH = "_BloomH";
const PropertyId BloomV = "_BloomV";
const PropertyId BloomVh = "_BloomVH";
const PropertyId ShadowColor = "_ShadowColor";
}  // namespace Property

// Each value is handed to Blit as the pass number, so the order here must match the shader's
// passes. ComposeShadow is set by hand, as it would otherwise be 5.
enum Pass { Reduce, BlurAcross, BlurUp, ComposeStar, ComposeGlow, ComposeShadow = 6 };

struct BloomSettings {
    bool enable = true;
    Callback<Ref<Shader>()> loadShader;
};

// A working image, which goes back to the pool at the end of its scope.
struct Temporary {
    explicit Temporary(Vector2Int size)
        : texture(RenderTexture::GetTemporary(size.x, size.y, RenderTexture::Kind::Flat)) {}
    // A copy would give the same image back to the pool twice.
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { RenderTexture::ReleaseTemporary(texture); }

    const Ref<RenderTexture> texture;
};

}  // namespace

R47_ENUM(HeroEffectType, None, BalckShadow, Bloom);
R47_ENUM(BloomBhv::Style, Glow, Star);
R47_CLASS(BloomEffectProfile, Asset,
          Fields(ShaderName, BloomColor, DownSampleNum, BloomSize, LightQ),
          Fields(LightThreshold, InterNum, FlashSpeed, Style, ShadowColor));
R47_COMPONENT(BloomBhv, ImageEffect, Fields(effectType, Profile, BloomColor), Optional(TestTran));

bool BloomBhv::IsEnable() { return AppState<BloomSettings>().enable; }

void BloomBhv::SetIsEnable(bool enable) { AppState<BloomSettings>().enable = enable; }

void BloomBhv::SetShaderLoader(Callback<Ref<Shader>()> load) {
    AppState<BloomSettings>().loadShader = std::move(load);
}

Ref<Material> BloomBhv::material() {
    if (!curMaterial_) {
        // SetShaderLoader must have run before this, which is reached with the first image that is
        // drawn with a profile.
        const Ref<Shader> shader = AppState<BloomSettings>().loadShader();
        if (!shader) {
            throw AssetError("there is no shader named \"BloomShader\"");
        }
        curMaterial_ = New<Material>(shader);
    }
    return curMaterial_;
}

void BloomBhv::OnRenderImage(const Ref<RenderTexture>& source,
                             const Ref<RenderTexture>& destination) {
    if (!IsEnable() || !Profile) {
        // The image still has to be copied, or the destination would get nothing from this effect.
        Rendering::Blit(source, destination);
        return;
    }
    ApplyProfile();
    // An image of 1920 by 1080 with a DownSampleNum of 2 is worked on at 480 by 270. The mask
    // keeps the shift within 0 to 31, since shifting an int by 32 or more is undefined, and the
    // floor of 1 keeps a tiny image from shrinking to nothing.
    const Vector2Int size =
        glm::max(Vector2Int(source->Size()) >> (Profile->DownSampleNum & 31), 1);
    const Temporary image(size);

    // None and Bloom both go on to the bloom below.
    if (effectType == HeroEffectType::BalckShadow) {
        // The shadow has the shape of the whole figure, not only of its bright parts.
        Rendering::Blit(source, image.texture);
        BlurBothWays(image.texture);
        Rendering::Blit(source, destination, material(), ComposeShadow);
        return;
    }
    Rendering::Blit(source, image.texture, material(), Reduce);
    if (Profile->Style == Style::Glow) {
        BlurBothWays(image.texture);
        Rendering::Blit(source, destination, material(), ComposeGlow);
        return;
    }
    // The star needs two streaks from the same reduced image, so the copy is taken before the
    // first blur changes it.
    const Temporary upright(size);
    Rendering::Blit(image.texture, upright.texture);
    BlurOneWay(image.texture, BlurAcross);
    BlurOneWay(upright.texture, BlurUp);
    material()->SetTexture(Property::BloomH, image.texture);
    material()->SetTexture(Property::BloomV, upright.texture);
    Rendering::Blit(source, destination, material(), ComposeStar);
}

void BloomBhv::OnDisable() { curMaterial_ = nullptr; }

void BloomBhv::Update() {
    if (Profile) {
        // The sine plus 1 runs from 0 to 2, so the result runs from 0.5 to 1. At a FlashSpeed of 2
        // one pulse takes about 3.14 seconds.
        size_ = static_cast<float>(std::sin(Profile->FlashSpeed * Time::Now()) + 1) * 0.25F + 0.5F;
    }
}

void BloomBhv::ApplyProfile() {
    Material& values = *material();
    // The Reduce pass runs with this plain size; SetSpread then overwrites it before each blur
    // round.
    values.SetFloat(Property::Size, Profile->BloomSize);
    values.SetFloat(Property::LightQ, Profile->LightQ);
    values.SetFloat(Property::LightThreshold, Profile->LightThreshold);
    values.SetColor(Property::BoomColor, Profile->BloomColor);
    values.SetColor(Property::ShadowColor, Profile->ShadowColor);
}

void BloomBhv::SetSpread(int iteration, int width) {
    // The spread widens with each round and is a fraction of the image's width: with size_ and
    // BloomSize at 1 and a width of 480, round 1 gives 1/480 and round 5 gives 5/480. The product
    // is already a float when it is divided, so the fraction is kept.
    material()->SetFloat(Property::Size, size_ * Profile->BloomSize * iteration / width);
}

// Leaves the result in `image`, and gives that to the shader.
void BloomBhv::BlurBothWays(const Ref<RenderTexture>& image) {
    const Temporary between(image->Size());
    for (int i = 1; i <= Profile->InterNum; ++i) {
        SetSpread(i, image->Width());
        // The two passes go to the spare image and back, so no pass reads the texture it draws to,
        // and each round starts from the result of the last.
        Rendering::Blit(image, between.texture, material(), BlurAcross);
        Rendering::Blit(between.texture, image, material(), BlurUp);
    }
    material()->SetTexture(Property::BloomVh, image);
}

void BloomBhv::BlurOneWay(const Ref<RenderTexture>& image, int pass) {
    const Temporary between(image->Size());
    for (int i = 1; i <= Profile->InterNum; ++i) {
        SetSpread(i, image->Width());
        Rendering::Blit(image, between.texture, material(), pass);
        // A plain copy back, so that the next round blurs further in the same direction.
        Rendering::Blit(between.texture, image);
    }
}

}  // namespace r47
