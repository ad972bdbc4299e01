/*
 * Runs a sample battle on hand-made server ticks and checks where formations, their soldiers and
 * attached effects end up. Most tests call Begin, feed ticks and then step frames, because fed
 * events show in the entities only once frames have run. The layout turning test instead sets
 * components by hand and calls the formation transform system directly.
 */
#include "config/tabtoy_loader.h"
#include "engine/scene/time.h"
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

using namespace GameplayContext;
using BattleMotion = BattleTest;

wire::TickEvent Move(int actor, float x, float y) {
    return {.move = Share(wire::MovingSpeedEvent{
                .actorId = actor, .speed = Share(wire::ActorVector{.x = x, .y = y})})};
}

TEST_F(BattleMotion, FormationsMoveAlongTheServersTicksAndChildrenFollow) {
    Begin(SampleBattle());
    // Only tick 1 carries a move, and the speed holds through ticks 2 and 3. At one unit a tick, x
    // is 11 at the end of tick 1 and 13 at the end of tick 3.
    Feed({Tick(1, {Move(2, 1, 0)}), Tick(2), Tick(3)});
    Frame(0.01F);
    // Tick 1 moves from the end of the last tick (time 0, where it stood) to its own end.
    GameEntity& formation = Formation(2);
    EXPECT_EQ(formation.lerpPos().ToPos, (Vector3{11, 0, 20}));
    EXPECT_FLOAT_EQ(formation.lerpPos().ToTime, ToTickOrderTime(1));
    Frames(60);
    // Each tick's move is covered by the end of that tick.
    EXPECT_NEAR(formation.position().Pos.x, 13, 1e-4);
    // The formation faces its way, but its layout turns only beyond the largest angle.
    EXPECT_FLOAT_EQ(formation.dir().Angle, 90);
    EXPECT_FLOAT_EQ(formation.formationLayoutDir().Angle, 0);
    // The children track their points and have arrived.
    GameEntity& soldier = *formation.soldierProxy().Soldiers[0];
    const Vector3 point = FormationTransformSystem::CalculateFinalPos(
        soldier.standPosIndex().Index, *FormationTransformSystem::GetFormationLayoutData(formation),
        formation);
    EXPECT_NEAR(glm::distance(soldier.position().Pos, point), 0, 0.05F);
}

TEST_F(BattleMotion, ALayoutTurnsInJumpsAndItsAngleIsWrapped) {
    Begin(SampleBattle());
    GameEntity& formation = Formation(1);
    config->FormationMaxAngle = 90;
    // Facing +x is exactly 90 degrees, which does not exceed the limit, so the layout stays at 0.
    // The slight -z lean below makes it about 90.6, and the layout turns.
    formation.ReplaceCurrentTarget(0, {1, 0, 0});
    FormationTransformSystem::UpdateFormationDir(formation);
    EXPECT_FLOAT_EQ(formation.formationLayoutDir().Angle, 0);
    formation.ReplaceCurrentTarget(0, glm::normalize(Vector3{1, 0, -0.01F}));
    FormationTransformSystem::UpdateFormationDir(formation);
    EXPECT_GT(formation.formationLayoutDir().Angle, 90);
    // 359.6 degrees places the children as 0 does.
    const StandPositionDAO& layout = *FormationTransformSystem::GetFormationLayoutData(formation);
    formation.ReplaceFormationLayoutDir(0);
    const Vector3 straight = FormationTransformSystem::CalculateFinalPos(1, layout, formation);
    // Unwrapped, the missing 0.4 degrees would shift a point one unit from the centre by about
    // 0.007, far more than the tolerance allows.
    formation.ReplaceFormationLayoutDir(359.6F);
    EXPECT_NEAR(
        glm::distance(FormationTransformSystem::CalculateFinalPos(1, layout, formation), straight),
        0, 1e-4);
    // A pushed formation keeps its facing.
    formation.ReplacePosPushEffect({}, 0, 100);
    formation.ReplaceCurrentTarget(0, {0, 0, -1});
    // Read after the new target is set, so that only the update could change it. Without the push,
    // the -z target would turn the formation to 180.
    const float facing = formation.dir().Angle;
    FormationTransformSystem::UpdateFormationDir(formation);
    EXPECT_FLOAT_EQ(formation.dir().Angle, facing);
}

TEST_F(BattleMotion, APushDisplacesForItsTimeAndThenEnds) {
    // The curve peaks halfway and returns to 0, so a finished push leaves no displacement behind.
    config->PushLerpCurve = Curve::Linear({{0, 0}, {0.5F, 1}, {1, 0}});
    Begin(SampleBattle());
    Feed({Tick(1), Tick(2), Tick(3)});
    Frame(0.01F);
    GameEntity& soldier = *Formation(2).soldierProxy().Soldiers[0];
    // The push comes from one unit to the -x side, so the soldier is displaced towards +x.
    GameplayFactory::AddPosPushEffect(soldier, soldier.position().Pos - Vector3{1, 0, 0});
    EXPECT_EQ(soldier.curAction().Action, ActionEnum::Hit);
    // Four frames make about 0.13 s, with the push still running; the ten after them bring it to
    // about 0.47 s, when it is over.
    Frames(4, 1.0F / 30);
    ASSERT_TRUE(soldier.hasMotionPosOffset());
    EXPECT_GT(soldier.motionPosOffset().Offset.x, 0);
    Frames(10, 1.0F / 30);
    EXPECT_FALSE(soldier.hasPosPushEffect());
    // The offset component outlives the effect and holds zero, so it can still be read here.
    EXPECT_EQ(soldier.motionPosOffset().Offset, (Vector3{}));
}

TEST_F(BattleMotion, AttachedEffectsFollowAndEndWithTheirTargetsDeath) {
    Begin(SampleBattle());
    GameEntity& formation = Formation(3);
    // The held reference keeps the ring readable after it has been disabled.
    const Ref<GameEntity> ring = formation.displayCmdsOwner().CmdEntities[0];
    ASSERT_TRUE(ring->hasAttachTarget());
    Feed({Tick(1, {Move(3, -2, 0)}),
          Tick(2, {{.status = Share(wire::StatusChangeEvent{
                        .actorId = 3, .status = wire::StatusEnum::SDeath})}})});
    Frames(10);
    EXPECT_EQ(ring->position().Pos, formation.position().Pos);
    Frames(30);
    EXPECT_FALSE(ring->isEnabled());
}

TEST_F(BattleMotion, ALayoutTooSmallForItsChildrenLeavesTheRestWhereTheyAre) {
    TestLog::AllowErrors();
    // Every layout name yields the same five points, whatever file is asked for.
    StandPositionDAO::SetFiles([](const std::string&) {
        return LayoutFile({{0.5F, 0.5F}, {0.2F, 0.5F}, {0.8F, 0.5F}, {0.5F, 0.2F}, {0.5F, 0.8F}});
    });
    auto data = SampleBattle();
    auto tables = TabtoyLoader::Config().Soldier;
    // The list holds references to rows, so this edit reaches the loaded config; it comes before
    // Begin so that the formations are built with it.
    tables[0]->formationUnits = 6;
    Begin(data);
    Feed({Tick(1, {Move(1, 1, 0)}), Tick(2)});
    Frames(40);
    // The systems after the formations' still ran, and the battle went on.
    EXPECT_EQ(CurTickOrder(), 2);
    EXPECT_TRUE(TestLog::Has(LogLevel::Error, "Layout stand has 5 points for 7 children"));
}

}  // namespace
}  // namespace r47::battle
