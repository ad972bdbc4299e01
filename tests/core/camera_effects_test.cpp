/*
 * Renders small scenes and reads pixels back to check the bloom component and the full-screen
 * material effect. AddBloom sets the static shader loader before it adds the component, then gives
 * it a fresh profile that the tests go on to change. Points beside a square show whether light or
 * shadow spreads past its edge.
 */
#include "core/components/bloom_bhv.h"
#include "core/components/cam_effect.h"
#include "engine/host/files.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/frame_loop.h"
#include "tests/engine/render/stage.h"
#include "tests/support/project.h"

namespace r47 {
namespace {

using namespace Colors;

class CameraEffects : public Stage {
protected:
    Handle<BloomBhv> AddBloom() {
        BloomBhv::SetShaderLoader([] {
            return Shader::Parse(
                Files::Read(ProjectFolder() / "content/common/BloomShader.shader"));
        });
        const Handle<BloomBhv> bloom = camera->node()->AddComponent<BloomBhv>();
        bloom->Profile = New<BloomEffectProfile>();
        bloom->Profile->InterNum = 2;
        return bloom;
    }
};

TEST_F(CameraEffects, BrightThingsGlowAllAroundOrAsAStar) {
    const auto square = AddSquare(White);
    const auto bloom = AddBloom();
    EXPECT_GT(At(1.5F, 1.5F).r, 10);
    bloom->Profile->Style = BloomBhv::Style::Star;
    EXPECT_GT(At(1.5F, 0).r, 10);
    EXPECT_GT(At(0, 1.5F).r, 10);
    // The star spreads along the two axes, so the diagonal stays dark.
    EXPECT_THAT(At(1.9F, 1.9F), Shows(Black));
    // The captures above must have handed their temporary textures back to the pool.
    EXPECT_EQ(AppState<RenderTexturePool>().CountOnLoan(), 0);

    square->color = Gray;
    EXPECT_THAT(At(1.5F, 0), Shows(Black));
    EXPECT_THAT(At(), Shows(Gray));
}

TEST_F(CameraEffects, TheShadowIsTheBlurredShapeOfTheFigure) {
    // A clear background in a separate target lets the alpha at (63, 50), beside the square,
    // reveal the shadow; zero blue there shows that it has ShadowColor and not the square's
    // colour.
    camera->backgroundColor = Clear;
    camera->targetTexture = New<RenderTexture>(100, 100);
    AddSquare(Blue);
    const auto bloom = AddBloom();
    bloom->effectType = HeroEffectType::BalckShadow;
    bloom->Profile->ShadowColor = Black;
    camera->Render();

    const Bitmap picture = camera->targetTexture->ReadPixels();
    EXPECT_THAT(picture.At(50, 50), Shows(Blue));
    EXPECT_GT(picture.At(63, 50).a, 20);
    EXPECT_EQ(picture.At(63, 50).b, 0);
    EXPECT_THAT(picture.At(98, 98), Shows(Clear));
}

TEST_F(CameraEffects, TheSpreadPulsesAndTheMaterialLastsWhileEnabled) {
    const auto bloom = AddBloom();
    bloom->Profile->FlashSpeed = 15 * Pi;
    FrameLoop::Step(0.1F);
    Rendering::Capture();
    // Holding a Ref keeps this material's address from being reused, so the comparison with the
    // later one is reliable.
    const Ref<Material> first = bloom->material();
    EXPECT_NEAR(first->GetFloat("_Size"), 0.5F * 2 / 25, 1e-5);

    bloom->SetEnabled(false);
    bloom->SetEnabled(true);
    EXPECT_NE(bloom->material(), first);
}

TEST_F(CameraEffects, ABloomThatIsOffOrHasNoProfileChangesNothing) {
    AddSquare(White);
    const Bitmap plain = Rendering::Capture();
    const auto bloom = AddBloom();
    bloom->Profile->DownSampleNum = 20;
    Rendering::Capture();

    BloomBhv::SetIsEnable(false);
    EXPECT_TRUE(Rendering::Capture() == plain);
    // The switch is static, so it must be on again or the check without a profile would pass for
    // the wrong reason.
    BloomBhv::SetIsEnable(true);
    bloom->Profile = nullptr;
    FrameLoop::Step(0.1F);
    EXPECT_TRUE(Rendering::Capture() == plain);
}

TEST_F(CameraEffects, CamEffectDrawsThroughItsMaterialWhenSwitchedOn) {
    // Off centre, so that a picture drawn upside down would miss the square at (0, 3).
    AddSquare(White, {0, 3, 0});
    const auto effect = camera->node()->AddComponent<CamEffect>();
    effect->material = Tinted(Shaders::Unlit, Red);
    EXPECT_THAT(At(0, 3), Shows(White));
    effect->IsEnable = true;
    EXPECT_THAT(At(0, 3), Shows(Red));
}

}  // namespace
}  // namespace r47
