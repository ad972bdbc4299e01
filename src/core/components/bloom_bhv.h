// A camera's bloom, whose spread slowly pulses, or the soft shadow behind a hero on display.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace r47 {

class BloomEffectProfile;

enum class HeroEffectType { None, BalckShadow, Bloom };

// Without a profile it leaves the image as it is.
class BloomBhv : public ImageEffect {
public:
    enum class Style { Glow, Star };

    // The switch of all blooms.
    static bool IsEnable();
    static void SetIsEnable(bool enable);
    // For the start-up wiring: how "BloomShader" is had from the common resources.
    static void SetShaderLoader(Callback<Ref<Shader>()> load);

    // Made on first need, and dropped when the component is disabled.
    Ref<Material> material();

    void OnRenderImage(const Ref<RenderTexture>& source,
                       const Ref<RenderTexture>& destination) override;

    HeroEffectType effectType = HeroEffectType::None;
    Ref<BloomEffectProfile> Profile;
    // Templates set these two, but nothing reads them.
    Color BloomColor;
    Handle<Node> TestTran;

protected:
    void OnDisable() override;

private:
    void Update() override;
    void ApplyProfile();
    void SetSpread(int iteration, int width);
    void BlurBothWays(const Ref<RenderTexture>& image);
    void BlurOneWay(const Ref<RenderTexture>& image, int pass);

    Ref<Material> curMaterial_;
    // The pulse, from 0.5 to 1.
    float size_ = 1;
};

class BloomEffectProfile : public Asset {
public:
    // Carried, but not read.
    std::string ShaderName = "R47/BloomShader";
    Color BloomColor;
    // The blur works on the image's size shifted right by this many bits.
    int DownSampleNum = 2;
    float BloomSize = 1;
    float LightQ = 0.02F;
    float LightThreshold = 0.8F;
    // How often the blur runs.
    int InterNum = 5;
    // Radians a second.
    float FlashSpeed = 2;
    BloomBhv::Style Style = BloomBhv::Style::Glow;
    Color ShadowColor;
};

}  // namespace r47
