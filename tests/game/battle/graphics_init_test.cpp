/*
 * Checks that a scene's graphics component publishes its settings to the global shader values when
 * its node becomes active. The single test fills in the fields on an inactive node, activates it
 * and reads the globals back, then changes the shadow type on the live component. Deactivating the
 * node ends its time as the main instance.
 */
#include "game/battle/scene/graphics_init.h"

#include "engine/render/shader_values.h"
#include "engine/scene/node.h"
#include "tests/support/ui/stage_test.h"

namespace r47::battle {
namespace {

using GraphicsSettings = StageTest;

TEST_F(GraphicsSettings, TheEnabledSceneSetsTheShadersGlobals) {
    const Handle<Node> node = Node::Create("scene");
    // The fields below must be in place before the node is activated, since activation applies
    // them.
    node->SetActive(false);
    const Handle<GraphicsInit> graphics = node->AddComponent<GraphicsInit>();
    graphics->EnableSceneTint = true;
    graphics->SceneTintA = {0.5F, 1, 1, 1};
    graphics->SceneTintB = {0.5F, 0.5F, 1, 1};
    graphics->ShadowLightAngle = 45;
    graphics->EnableArrowFire = true;
    node->SetActive(true);
    EXPECT_EQ(GraphicsInit::main().Get(), graphics.Get());
    ShaderSettings& globals = ShaderGlobals();
    EXPECT_TRUE(globals.IsKeywordEnabled("LIGHTMAP_ON"));
    EXPECT_TRUE(globals.IsKeywordEnabled("SCENE_TINT_ON"));
    EXPECT_TRUE(globals.IsKeywordEnabled("SimpleXZShadow"));
    EXPECT_FALSE(globals.IsKeywordEnabled("SimpleShadowOFF"));
    // The angle is given in degrees, and tan(45) is 1.
    EXPECT_NEAR(globals.GetFloat("_TanShadowlightRad"), 1, 1e-5);
    // The two tints are multiplied per channel: red is 0.5 * 0.5 = 0.25, green 1 * 0.5 = 0.5.
    EXPECT_NEAR(globals.GetColor("_SceneTint").r, 0.25F, 1e-6);
    EXPECT_NEAR(globals.GetColor("_SceneTint").g, 0.5F, 1e-6);
    EXPECT_TRUE(GraphicsInit::ArrowFireEnabled());
    // The XZ shadow falls along (1, 1, 0) turned about z.
    EXPECT_NEAR(glm::length(graphics->ShadowDir()), 1, 1e-5);
    EXPECT_NEAR(graphics->ShadowDir().z, 0, 1e-5);

    graphics->UpdateShadow(SimpleShadowType::Off);
    EXPECT_TRUE(globals.IsKeywordEnabled("SimpleShadowOFF"));
    graphics->UpdateShadow(SimpleShadowType::XY);
    EXPECT_FALSE(globals.IsKeywordEnabled("SimpleShadowOFF"));
    EXPECT_TRUE(globals.IsKeywordEnabled("SimpleXYShadow"));
    EXPECT_NEAR(graphics->ShadowDir().y, 0, 1e-5);

    node->SetActive(false);
    EXPECT_FALSE(GraphicsInit::main());
}

}  // namespace
}  // namespace r47::battle
