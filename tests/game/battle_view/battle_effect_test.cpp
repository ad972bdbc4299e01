/*
 * Checks how an effect takes its place, size and turn from its entity and configuration, and which
 * line a hero speaks with a skill. SetGameEntity reads both sources at once, so the tests fill
 * them in before that call; later changes such as the cast angle or the speed come through the On
 * methods. A battle is begun first because the entities are made in its context.
 */
#include "engine/particles/particle_system.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/unit_views.h"
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

struct BattleEffectView : BattleTest {
    BattleEffectView() {
        Begin(SampleBattle(), 7, BattleMode::Test, false);
        const Handle<Node> node = Node::Create("effect");
        turn = Node::Create("turn", node);
        particles = Node::Create("sparks", turn)->AddComponent<ParticleSystem>();
        effect = node->AddComponent<BattleEffect>();
        // Turning goes to this child, while position and scale go to the effect's own node. The
        // particles hang below it and turn with it.
        effect->AngleRotator = turn;
        entity = GameplayContext::Game().CreateEntity();
        entity->AddPosition(Vector3(3, 0, 4));
    }

    Handle<Node> turn;
    Handle<ParticleSystem> particles;
    Handle<BattleEffect> effect;
    Ref<GameEntity> entity;
};

TEST_F(BattleEffectView, WithoutItsConfigurationAnEffectRefusesItsEntity) {
    EXPECT_THROW(effect->SetGameEntity(*entity), Error);
}

TEST_F(BattleEffectView, ItTurnsAtRandomOnTheAxesItsConfigurationNamesUntilItsCastAngle) {
    effect->Config = New<BattleEffectConfig>();
    effect->Config->RandomYRotate = true;
    effect->Config->ScaleInFormation = 2.5F;
    entity->isEffectInFormation(true);
    effect->SetGameEntity(*entity);
    EXPECT_EQ(effect->node()->LocalPosition(), Vector3(3, 0, 4));
    // Only the ground plane is scaled; the height stays 1.
    EXPECT_EQ(effect->node()->LocalScale(), Vector3(2.5F, 1, 2.5F));
    const Vector3 angles = turn->LocalEulerAngles();
    // The random turn may be on y alone, so x and z must stay 0. The value of y itself cannot be
    // checked.
    EXPECT_NEAR(angles.x, 0, 0.01F);
    EXPECT_NEAR(angles.z, 0, 0.01F);

    effect->OnCastAngle(*entity, 30);
    const Vector3 cast = turn->LocalEulerAngles();
    EXPECT_NEAR(cast.x, 30, 0.5F);
    // The cast angle replaces the random turn as a whole: y goes back to 0 and x takes the 30
    // degrees.
    EXPECT_NEAR(cast.y, 0, 0.5F);

    effect->OnActionEffectSpeed(*entity, 0.3F);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 0.3F);
}

TEST_F(BattleEffectView, OutsideAFormationItKeepsItsOwnSize) {
    effect->Config = New<BattleEffectConfig>();
    effect->Config->ScaleInFormation = 2.5F;
    effect->SetGameEntity(*entity);
    // The scale is configured, but this entity is not marked as being in a formation, so it is not
    // used.
    EXPECT_EQ(effect->node()->LocalScale(), Vector3(1));
    EXPECT_EQ(turn->LocalEulerAngles(), Vector3(0));
}

using BattleHeroTalk = BattleTest;

// The tutorial's own line needs the language file, which the stage's tests have.
TEST_F(BattleHeroTalk, OnlyTheTutorialsHeroesInTheFirstBattleLeaveTheirOwnLine) {
    config->FirstBattle_ThirdHeroId_1 = "guanyu";
    config->FirstBattle_ThirdLanguageId_1 = 232002;
    Begin(SampleBattle(), 7, BattleMode::Test, false);
    const auto hero = [](const std::string& model) {
        const Ref<GameEntity> entity = GameplayContext::Game().CreateEntity();
        entity->AddCharacterModel(model);
        entity->AddCurrentHeroSkillTalk("For the Han!");
        return entity;
    };
    const BattleMode first = BattleMode::FirstTutorial;
    // Two conditions must hold before a line is replaced: the first tutorial's mode and a model
    // configured for it. Another model, an empty one and the configured one in another mode each
    // fail one of them and keep the entity's own line.
    EXPECT_EQ(HeroView::SkillTalkOf(*hero("zhangfei"), first), "For the Han!");
    EXPECT_EQ(HeroView::SkillTalkOf(*hero(""), first), "For the Han!");
    EXPECT_EQ(HeroView::SkillTalkOf(*hero("guanyu"), BattleMode::Record), "For the Han!");
}

}  // namespace
}  // namespace r47::battle
