#include "engine/render/screen_effects.h"

#include "tests/engine/render/stage.h"

namespace r47 {
namespace {

using ScreenEffects = Stage;
using namespace Colors;

TEST_F(ScreenEffects, ARadialBlurSmearsThePictureTowardsItsTargetOnlyWhileItHasStrength) {
    // A square from x 2 to 4 on black: the point at 4.5 lies beside it.
    AddSquare(Green, {3, 0, 0});
    const auto blur = camera->node()->AddComponent<RadialBlur>();
    EXPECT_THAT(At(4.5F, 0), Shows(Black));

    blur->SampleStrength = 1;
    EXPECT_GT(At(4.5F, 0).g, 40);
    EXPECT_EQ(At(4.5F, 0).r, 0);

    // Towards the right edge the way from that point leads away from the square.
    blur->ScreenPosTarget = {1, 0.5F};
    EXPECT_THAT(At(4.5F, 0), Shows(Black));
    blur->ScreenPosTarget = {0.5F, 0.5F};
    blur->SampleStrength = 0;
    EXPECT_THAT(At(4.5F, 0), Shows(Black));
}

TEST_F(ScreenEffects, TheScreenCopyHoldsTheOpaquePictureForTheDistortionUntilReleased) {
    AddCube(Tinted(Shaders::Unlit, Red));
    AddSquare(Green, {0, 0, -5});
    const auto heat = AddSquare(White, {0, 0, -6});
    heat->SetSharedMaterial(New<Material>(Shader::Find(Shaders::Distortion)));
    heat->SharedMaterial()->SetFloat("_DistortionStrength", 0);

    auto copy = std::make_unique<ScreenCopy>(camera, "_ScreenCopyTexture");
    EXPECT_EQ(copy->Texture()->Size(), Vector2(50, 50));
    EXPECT_EQ(ShaderGlobals().GetTexture("_ScreenCopyTexture"), copy->Texture());
    // Without the keyword the distortion draws nothing.
    EXPECT_THAT(At(), Shows(Green));
    EXPECT_THAT(copy->Texture()->ReadPixels().At(25, 25), Shows(Red));

    ShaderGlobals().EnableKeyword("Distortion_Enable");
    EXPECT_THAT(At(), Shows(Red));

    const Ref<RenderTexture> texture = copy->Texture();
    copy.reset();
    EXPECT_FALSE(ShaderGlobals().GetTexture("_ScreenCopyTexture"));
    EXPECT_TRUE(camera->beforeTransparent.IsEmpty());
    ShaderGlobals().DisableKeyword("Distortion_Enable");
    EXPECT_THAT(At(), Shows(Green));
}

}  // namespace
}  // namespace r47
