/*
 * Builds a battle camera out of hand-made nodes and checks what GameplayCameraEffect switches on
 * it. Changing the graphic level in GameSettingManager has to reach the live effect at once, which
 * shows in bloom, decoration, a global shader keyword and a global texture. Blur and splash are
 * then started directly and followed through time with Pilot. Settings and shader globals outlive
 * a test, so the fixture sets the level at its start and clears the keyword at its end.
 */
#include "core/components/bloom_bhv.h"
#include "engine/render/camera.h"
#include "engine/render/screen_effects.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/camera_effects.h"
#include "game/common/player/game_setting_manager.h"
#include "tests/support/ui/stage_test.h"

namespace r47::battle {
namespace {

// A battle camera of the packed settings, with a splash, a radial blur, a bloom and one decoration.
struct BattleCameraEffect : StageTest {
    BattleCameraEffect() {
        GameplayContext::SetBattleType(1);
        GameSettingManager::GetInstance().SetGraphic(GraphicLevel::Middle);
        const Handle<Node> node = Node::Create("camera");
        // The node stays inactive until each reference below is assigned, so that the effect goes
        // active with its wiring complete.
        node->SetActive(false);
        node->AddComponent<Camera>();
        blur = node->AddComponent<RadialBlur>();
        bloom = node->AddComponent<BloomBhv>();
        splash = Node::Create("splash", node);
        splash->SetActive(false);
        scenery = Node::Create("scenery");
        effect = node->AddComponent<GameplayCameraEffect>();
        effect->RadialBlurComponent = blur;
        effect->BloomBhv = bloom;
        effect->SplashObject = splash;
        effect->CameraShakeNode = node;
        // The empty entry makes each switch of the decoration pass over a missing object as well.
        effect->EnvironmentObjects = {scenery, nullptr};
        node->SetActive(true);
    }
    ~BattleCameraEffect() override { ShaderGlobals().DisableKeyword("Distortion_Enable"); }

    Handle<RadialBlur> blur;
    Handle<BloomBhv> bloom;
    Handle<Node> splash;
    Handle<Node> scenery;
    Handle<GameplayCameraEffect> effect;
};

TEST(BattleVisualSetting, TheGraphicLevelChoosesHighLowOrElseMiddle) {
    using Items = AC_Battle::Items;
    // Levels outside 0 to 2 fall back to the middle setting, above the range (3) as well as below
    // it (-1).
    const std::pair<int, Items> cases[] = {{0, Items::VisualConfigLow},
                                           {1, Items::VisualConfigMiddle},
                                           {2, Items::VisualConfigHigh},
                                           {3, Items::VisualConfigMiddle},
                                           {-1, Items::VisualConfigMiddle}};
    for (const auto& [level, item] : cases) {
        EXPECT_EQ(GameplayCameraEffect::VisualSettingOf(level), item) << level;
    }
}

TEST_F(BattleCameraEffect, TheGraphicLevelSwitchesDecorationBloomDistortionAndItsScreenCopy) {
    // Middle keeps the decoration but has neither bloom nor distortion, and without distortion no
    // screen copy exists.
    ASSERT_TRUE(effect->CurrentVisualSetting());
    EXPECT_TRUE(scenery->ActiveSelf());
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_FALSE(effect->ScreenCopyOf());
    EXPECT_FALSE(ShaderGlobals().IsKeywordEnabled("Distortion_Enable"));

    GameSettingManager::GetInstance().SetGraphic(GraphicLevel::High);
    ASSERT_TRUE(effect->ScreenCopyOf());
    EXPECT_TRUE(bloom->Enabled());
    EXPECT_TRUE(ShaderGlobals().IsKeywordEnabled("Distortion_Enable"));
    // Shaders read the copy through the global name, so it must be the very texture that the
    // effect holds.
    EXPECT_EQ(ShaderGlobals().GetTexture("_ScreenCopyTexture"), effect->ScreenCopyOf()->Texture());

    GameSettingManager::GetInstance().SetGraphic(GraphicLevel::Low);
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_FALSE(effect->ScreenCopyOf());
    EXPECT_FALSE(ShaderGlobals().GetTexture("_ScreenCopyTexture"));
    EXPECT_FALSE(ShaderGlobals().IsKeywordEnabled("Distortion_Enable"));
    EXPECT_FALSE(scenery->ActiveSelf());

    // A fresh copy when distortion comes back.
    GameSettingManager::GetInstance().SetGraphic(GraphicLevel::High);
    ASSERT_TRUE(effect->ScreenCopyOf());
    // The level is still High here: disabling the component alone must withdraw the global
    // texture.
    effect->SetEnabled(false);
    EXPECT_FALSE(ShaderGlobals().GetTexture("_ScreenCopyTexture"));
}

TEST_F(BattleCameraEffect, ARadialBlurRunsOnceAtATimeAndOnlyWhereTheSettingAllowsIt) {
    EXPECT_FALSE(blur->Enabled());
    effect->RadialBlur({0, 0, 10});
    EXPECT_TRUE(effect->IsBlurring());
    EXPECT_TRUE(blur->Enabled());
    const Vector2 target = blur->ScreenPosTarget;
    // A request during a running blur is dropped, so the target stays the one computed from the
    // first point.
    effect->RadialBlur({5, 5, 10});
    EXPECT_EQ(blur->ScreenPosTarget, target);
    Pilot::Step(10);
    EXPECT_GT(blur->SampleStrength, 0);
    Pilot::Wait(1.2F);
    EXPECT_FALSE(effect->IsBlurring());
    EXPECT_FALSE(blur->Enabled());

    // At Low the request is refused outright, and neither the flag nor the component turns on.
    GameSettingManager::GetInstance().SetGraphic(GraphicLevel::Low);
    effect->RadialBlur({0, 0, 10});
    EXPECT_FALSE(effect->IsBlurring());
    EXPECT_FALSE(blur->Enabled());
}

TEST_F(BattleCameraEffect, ASplashWaitsForTheOneThatRuns) {
    // The task completes when its splash begins, not when it ends: the first is complete at once,
    // the second only after the first has run out.
    const Task<> first = effect->Splash();
    const Task<> second = effect->Splash();
    EXPECT_TRUE(splash->ActiveSelf());
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    Pilot::Wait(0.6F);
    // The second has begun as the first ended.
    EXPECT_TRUE(second.IsCompleted());
    // Still splashing after 0.6 seconds, because the second run has taken over the same node;
    // another 0.6 ends it.
    EXPECT_TRUE(effect->IsSplashing());
    EXPECT_TRUE(splash->ActiveSelf());
    Pilot::Wait(0.6F);
    EXPECT_FALSE(effect->IsSplashing());
    EXPECT_FALSE(splash->ActiveSelf());
}

}  // namespace
}  // namespace r47::battle
