/*
 * Tests the two ways a figure on the battlefield is animated, and the sounds that go with its
 * actions. Soldiers play clips baked into textures: the animator picks a clip by its action, takes
 * a material for it from the shared MaterialPool and keeps the figure's own start time in the
 * renderer's property block. Heroes play ordinary clips through a graph that is stepped by hand.
 * In both, an action without a usable clip keeps the pose.
 */
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tests/support/test.h"
#include "ui/widgets/gameplay_animators.h"

namespace r47 {
namespace {

// A baked figure of three clips (None, Idle, Run), the last without its texture.
struct BakedFigure {
    BakedFigure() {
        const Handle<Node> node = Node::Create("soldier");
        // The node is inactive while its parts are put together, so that the animator wakes up
        // only in the last line, with renderer, material and clips in place.
        node->SetActive(false);
        renderer = node->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        const auto material = New<Material>(Shader::Find(Shaders::AnimMap));
        material->SetMainTexture(Texture::White());
        renderer->SetSharedMaterial(material);
        animator = node->AddComponent<AnimMapBasedAnimator>();
        // An action's number is the index into this list, so the empty first entry has to stay to
        // keep Idle at 1 and Run at 2.
        animator->AnimMapClips = {{}, {idle, 1.2F, ""}, {nullptr, 0.7F, ""}};
        node->SetActive(true);
    }

    // One texture serves every figure. The pool can share a material only between equal looks, and
    // the texture is part of the look.
    static inline const Ref<Texture> idle = New<Texture>(4, 2, TextureFormat::Float);
    Handle<MeshRenderer> renderer;
    Handle<AnimMapBasedAnimator> animator;
};

TEST(BattleAnimators, FiguresInOneClipShareAPooledMaterialAndKeepTheirOwnTimes) {
    MaterialPool pool;
    BakedFigure first;
    BakedFigure second;
    first.animator->SetMaterialPool(&pool);
    second.animator->SetMaterialPool(&pool);
    first.animator->PlayAnimation(ActionEnum::Idle, 0, 60000);
    second.animator->PlayAnimation(ActionEnum::Idle, 2.5F, 60000);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(first.renderer->SharedMaterial(), second.renderer->SharedMaterial());
    EXPECT_EQ(first.renderer->SharedMaterial()->name, "MatPool_0");
    EXPECT_FLOAT_EQ(first.renderer->SharedMaterial()->GetFloat("_AnimLen"), 1.2F);
    // The start time may not go into the material: both figures use the same one, and the second
    // would then move the first to 2.5.
    EXPECT_FLOAT_EQ(first.renderer->propertyBlock.GetFloat("_AnimStartTime"), 0);
    EXPECT_FLOAT_EQ(second.renderer->propertyBlock.GetFloat("_AnimStartTime"), 2.5F);

    // An action without a clip, beyond the list or without its texture, holds the pose.
    for (const ActionEnum action : {ActionEnum::Attack, ActionEnum::Run}) {
        second.animator->PlayAnimation(action, 5, 60000);
        // The end is set to the old start of 2.5 and the 5 passed in is ignored. With no time
        // between start and end the clip stands still.
        EXPECT_FLOAT_EQ(second.renderer->propertyBlock.GetFloat("_AnimEndTime"), 2.5F);
        EXPECT_FLOAT_EQ(second.renderer->propertyBlock.GetFloat("_AnimStartTime"), 2.5F);
    }
}

TEST(BattleAnimators, ALookIsSharedOnlyWithinAThousandthOfItsLength) {
    const auto look = [](float length) {
        const auto properties = New<AnimMapMaterialProperties>();
        properties->Shader = Shader::Find(Shaders::AnimMap);
        properties->AnimMap = BakedFigure::idle;
        properties->AnimLen = length;
        return properties;
    };
    MaterialPool pool;
    BakedFigure figure;
    const Handle<MeshRenderer> renderer = figure.renderer;
    pool.Apply(renderer, look(1.2F));
    // 1.2005 is 0.0005 away from 1.2, within a thousandth of it (0.0012), and reuses the material.
    // 1.21 is 0.01 away and gets a new one.
    pool.Apply(renderer, look(1.2005F));
    EXPECT_EQ(pool.Count(), 1);
    pool.Apply(renderer, look(1.21F));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(renderer->SharedMaterial()->name, "MatPool_1");
    const auto shadowless = look(1.2F);
    // The length is 1.2 again, but the shadow setting is part of the look, so a third material is
    // made with its keyword on.
    shadowless->DisableShadow = true;
    pool.Apply(renderer, shadowless);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_TRUE(renderer->SharedMaterial()->IsKeywordEnabled("DisableSimpleShadow"));
}

TEST(BattleAnimators, AHeroGraphMovesOnlyByItsStepsAndRunsAtItsOwnSpeed) {
    const Handle<Node> node = Node::Create("hero");
    node->SetActive(false);
    const auto clip = New<AnimationClip>();
    clip->length = 10;
    clip->loop = true;
    // The clip moves x from 0 to 10 in 10 seconds, so the node's x reads directly as the clip's
    // time.
    clip->tracks.Add({.path = "", .keys = {{0, Vector4(0)}, {10, Vector4(10, 0, 0, 0)}}});
    const Handle<Animator> animator = node->AddComponent<Animator>();
    const Handle<CharacterGraphAnimator> graph = node->AddComponent<CharacterGraphAnimator>();
    graph->Clips = {nullptr, clip, clip};
    graph->OverrideRunSpeed = 1.5F;
    node->SetActive(true);
    // In manual mode the animator does not advance by itself; the graph's steps alone move it.
    EXPECT_TRUE(animator->manual);

    graph->PlayAnimation(ActionEnum::Run);
    graph->OnAnimationDeltaTime(0.1F);
    // Run goes at the override speed: 0.1 x 1.5 = 0.15. Idle uses the same clip and starts again
    // from 0 at speed 1.
    EXPECT_NEAR(node->LocalPosition().x, 0.15F, 0.001F);
    graph->PlayAnimation(ActionEnum::Idle);
    EXPECT_NEAR(node->LocalPosition().x, 0, 0.001F);
    graph->OnAnimationDeltaTime(0.1F);
    EXPECT_NEAR(node->LocalPosition().x, 0.1F, 0.001F);
    graph->PauseAnimation();
    graph->OnAnimationDeltaTime(0.1F);
    EXPECT_NEAR(node->LocalPosition().x, 0.1F, 0.001F);
    // An action beyond the clips keeps the pose.
    graph->PlayAnimation(ActionEnum::Idle5);
    EXPECT_NEAR(node->LocalPosition().x, 0.1F, 0.001F);
}

TEST(BattleAnimators, AHeroWithoutClipsRefusesToSetUp) {
    const Handle<Node> node = Node::Create("nobody");
    TestLog::ExpectError("Clips == null in nobody");
    const Handle<CharacterGraphAnimator> graph = node->AddComponent<CharacterGraphAnimator>();
    // A missing list is an error, unlike a missing action in a list, which only keeps the pose.
    // The logged text names the node, so the figure can be found.
    EXPECT_THROW(graph->PlayAnimation(ActionEnum::Idle), Error);
}

TEST(BattleAnimators, ASoundConfigurationThatDoesNotParseIsLoggedOnceAndPlaysNothing) {
    const auto config = New<ActionSoundConfig>();
    config->HeroName = "Guan Yu";
    // The closing brace is left out, so the text does not parse.
    config->SoundInfo = "{\"Attack\": \"guanyu_attack\"";
    TestLog::ExpectError("Guan Yu 的音效配置有问题");
    EXPECT_TRUE(config->SoundMap().IsEmpty());
    // The second call gets the remembered empty map. Parsing again would log the same error each
    // time a sound is looked up.
    EXPECT_TRUE(config->SoundMap().IsEmpty());

    const auto fine = New<ActionSoundConfig>();
    fine->SoundInfo = "{\"Attack\": \"guanyu_attack\"}";
    EXPECT_EQ(fine->SoundMap().GetOr("Attack"), "guanyu_attack");
    EXPECT_EQ(fine->SoundMap().GetOr("Run"), "");
}

}  // namespace
}  // namespace r47
