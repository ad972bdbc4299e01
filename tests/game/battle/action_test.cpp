/*
 * Runs a sample battle and checks which action its heroes and soldiers play, and what those
 * actions bring about. Most tests feed numbered server ticks, advance some frames, then read the
 * components of the entities; a few call the action or display command code directly. Server
 * events name a formation by its actor id, so the tests also look at its hero and soldiers to see
 * that the change was passed down. Feeding comes before the frames, because the events take effect
 * as the battle advances.
 */
#include "engine/scene/time.h"
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

using namespace GameplayContext;
using BattleActions = BattleTest;

// Gives the entity itself and not a copy, and needs a formation that still has a soldier.
GameEntity& FirstSoldier(GameEntity& formation) { return *formation.soldierProxy().Soldiers[0]; }

TEST_F(BattleActions, TheHierarchyChoosesTheActionAndHitsReturn) {
    Begin(SampleBattle());
    GameEntity& hero = GetHeroFromFormation(Formation(1));
    ActionExtension::SetActionInHierarchy(hero, ActionEnum::Attack, ActionPlayPriority::Status,
                                          false, false);
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Attack);
    // The hit is set at the Action level, above the Status level of the attack, so it takes over
    // at once.
    ActionExtension::SetActionInHierarchy(hero, ActionEnum::Hit, ActionPlayPriority::Action, true,
                                          true);
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Hit);
    EXPECT_EQ(hero.curAction().Priority, ActionPlayPriority::Action);
    // A status change waits under the hit, which returns once it has played.
    ActionExtension::SetActionInHierarchy(hero, ActionEnum::Run, ActionPlayPriority::Status, false,
                                          false);
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Hit);
    // The ticks keep the battle supplied while 40 frames let the hit play out. What returns is
    // Run, set during the hit, and not the Attack that the hit interrupted.
    Feed({Tick(1), Tick(2), Tick(3)});
    Frames(40);
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Run);
    // The same action again changes nothing, not even its level.
    const int before = hero.curAction().Priority == ActionPlayPriority::Status ? 0 : 1;
    ActionExtension::SetActionInHierarchy(hero, ActionEnum::Run, ActionPlayPriority::Status, false,
                                          false);
    // Status counts as 0 and the level above it as 1, the same numbers that the enum's values are
    // compared by.
    EXPECT_EQ(static_cast<int>(hero.curAction().Priority), before);
}

TEST_F(BattleActions, EventsOfALoopAreCountedFromItsPhase) {
    Begin(SampleBattle());
    GameEntity& hero = GetHeroFromFormation(Formation(1));
    // Two events at 0.25 and 0.75 of a two-second play.
    hero.actionSpeed().ActionSpeed[static_cast<int>(ActionEnum::Skill)] = 1.5F;
    (*hero.actionConfig().Configs)[static_cast<int>(ActionEnum::Skill)]->loop = true;
    // The play starts at 0 and lasts two seconds, so its events fall at 0.5, 1.5, 2.5 and 3.5. By
    // 3.2 three of them have passed. At 3.5 the fourth is counted too, since an event is due at
    // its exact moment.
    Game().ReplaceGameTime(3.2F);
    hero.actionPlayInfo().StartTime = 0;
    // An offset left on the hero would shift the phase from which these times are reckoned.
    if (hero.hasActionOffsetValue()) {
        hero.RemoveActionOffsetValue();
    }
    EXPECT_EQ(ActionExtension::FigureElapsedEventCount(hero, ActionEnum::Skill, true), 3);
    Game().ReplaceGameTime(3.5F);
    EXPECT_EQ(ActionExtension::FigureElapsedEventCount(hero, ActionEnum::Skill, false), 4);
    // An action without a length has its events due at once, where it divided by nothing.
    (*hero.actionConfig().Configs)[static_cast<int>(ActionEnum::Skill)]->duration = 0;
    // With no length there are no rounds to count, so the answer is the two events of a single
    // play.
    EXPECT_EQ(ActionExtension::FigureElapsedEventCount(hero, ActionEnum::Skill, false), 2);
}

TEST_F(BattleActions, ALoopThatReturnsFromAHitFiresNoBacklog) {
    Begin(SampleBattle());
    // Soldiers of actor 1 attack actor 3: their loop shoots once a second.
    Feed({Tick(1, {{.formationTarget = Share(
                        wire::FormationTargetEvent{.actorId = 1, .formationTargetId = 3})}})});
    // The tick numbers go on from the first without a gap, giving the battle enough to run through
    // the 600 frames.
    for (int order = 2; order < 80; ++order) {
        Feed({Tick(order)});
    }
    Frames(600);
    GameEntity& soldier = FirstSoldier(Formation(1));
    EXPECT_EQ(soldier.curAction().Action, ActionEnum::Attack);
    // The push interrupts the soldier's attack with a hit, as the next check confirms, and the
    // attack must come back after it.
    GameplayFactory::AddPosPushEffect(soldier, soldier.position().Pos + Vector3{1, 0, 0});
    EXPECT_EQ(soldier.curAction().Action, ActionEnum::Hit);
    // Counts every entity of the battle, arrows included. Firing all the shots since the start on
    // the return to the attack would send the number far over the limit below.
    const int before = Game().count();
    Frames(30);
    EXPECT_EQ(soldier.curAction().Action, ActionEnum::Attack);
    // Back at its attack, a soldier shoots as before: the arrows of a second, not all since the
    // battle began.
    EXPECT_LT(Game().count() - before, 20);
}

TEST_F(BattleActions, ASkillStretchesItsActionToTheServersTime) {
    Begin(SampleBattle());
    GameEntity& hero = GetHeroFromFormation(Formation(1));
    // Builds the event that has actor 1 use its skill on actor 3 within the given number of
    // seconds.
    const auto skill = [&](float time) {
        return wire::TickEvent{.status = Share(wire::StatusChangeEvent{
                                   .actorId = 1,
                                   .status = wire::StatusEnum::SSkill,
                                   .skillEventInfo = Share(wire::SkillEventInfo{
                                       .skillId = SkillId, .skillTarget = 3, .skillTime = time})})};
    };
    Feed({Tick(1, {skill(1.5F)})});
    Frame();
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Skill);
    // The action is three seconds long by itself, so to fit into 1.5 it must play at 3 / 1.5 = 2
    // times its speed.
    EXPECT_FLOAT_EQ(hero.actionSpeed().ActionSpeed[static_cast<int>(ActionEnum::Skill)], 2);
    EXPECT_EQ(hero.currentTarget().TargetActorId, 3);
    EXPECT_FLOAT_EQ(hero.skillCD().LastReleaseGameTime, GameTime());
    Frame();
    // The play is set to end a hundredth of a second before the server's 1.5, hence 1.49.
    EXPECT_NEAR(hero.actionPlayInfo().EndTime - hero.actionPlayInfo().StartTime, 1.49F, 1e-4);
    EXPECT_GT(GetCurSkillCD(hero), 2.9F);
}

TEST_F(BattleActions, ASkillTimeNearZeroFiresAtMostOneLoopAFrame) {
    Begin(SampleBattle());
    GameEntity& hero = GetHeroFromFormation(Formation(1));
    (*hero.actionConfig().Configs)[static_cast<int>(ActionEnum::Skill)]->loop = true;
    // Fitting three seconds into 1e-20 gives a speed of about 3e20, at which one frame would span
    // an enormous number of loops. Without a limit each of them would fire its events.
    Feed({Tick(1, {{.status = Share(wire::StatusChangeEvent{
                        .actorId = 1,
                        .status = wire::StatusEnum::SSkill,
                        .skillEventInfo = Share(wire::SkillEventInfo{
                            .skillId = SkillId, .skillTarget = 3, .skillTime = 1e-20F})})}}),
          Tick(2), Tick(3)});
    const int before = Game().count();
    Frames(20);
    // Two events a frame at most, each with its projectile.
    EXPECT_LE(Game().count() - before, 2 * 20 + 20);
}

TEST_F(BattleActions, DeathControlAndTargetsReachTheChildren) {
    Begin(SampleBattle());
    // The first tick gives actor 3 a target and puts it under control; the second kills actor 1.
    // The checks follow that order, one frame for the first and 20 more for the second.
    Feed({Tick(1, {{.formationTarget =
                        Share(wire::FormationTargetEvent{.actorId = 3, .formationTargetId = 1})},
                   {.status = Share(wire::StatusChangeEvent{
                        .actorId = 3, .status = wire::StatusEnum::SControlled})}}),
          Tick(2, {{.status = Share(wire::StatusChangeEvent{
                        .actorId = 1, .status = wire::StatusEnum::SDeath})}})});
    Frame();
    GameEntity& controlled = FirstSoldier(Formation(3));
    // The control was sent for the formation, yet it is the soldier that must stop acting.
    EXPECT_EQ(controlled.curAction().Action, ActionEnum::None);
    // With a target the formation takes its skill layout.
    EXPECT_EQ(Formation(3).formationStatusLayout().CurLayoutDataIndex, 1);
    Frames(20);
    GameEntity& hero = GetHeroFromFormation(Formation(1));
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Death);
    EXPECT_TRUE(hero.isFormationChildRemoveFlag());
    // The rings go with the formation's death.
    Frame();
    EXPECT_EQ(Formation(1).displayCmdsOwner().CmdEntities.Count(), 0);
}

TEST_F(BattleActions, SoldiersFallAsHitPointsDo) {
    Begin(SampleBattle());
    // The loss of 500 leaves two soldiers in this formation.
    Feed({Tick(1, {{.damage = Share(wire::RaiseDamageEvent{.actorId = 2, .num = 500})}})});
    Frame();
    GameEntity& formation = Formation(2);
    EXPECT_EQ(formation.displaySoldierAliveCount().Count, 2);
    EXPECT_EQ(formation.soldierProxy().Soldiers.Count(), 2);
    EXPECT_TRUE(formation.hasFormationChildrenDirty());
    // The fallen leave the proxy's list at once but stay among the children, marked as leaving,
    // which is why they are counted by the flag here.
    const int leaving = formation.formationChildren().Children.Count(
        [](const Ref<GameEntity>& child) { return child->isFormationChildRemoveFlag(); });
    EXPECT_EQ(leaving, 2);
    // Running clears the list of those that left.
    Feed({Tick(2, {{.status = Share(wire::StatusChangeEvent{.actorId = 2,
                                                            .status = wire::StatusEnum::SRun})}})});
    Frames(20);
    EXPECT_EQ(formation.formationChildren().Children.Count(), 2);
}

TEST_F(BattleActions, DisplayCommandsMakeAndEndTheirEffects) {
    Begin(SampleBattle());
    GameEntity& formation = Formation(3);
    // The formation already has ring commands of its own, so the effects are counted on top of
    // them.
    const int rings = formation.displayCmdsOwner().CmdEntities.Count();
    DisplayCmdsProcessor::AddDisplayCmd(formation, "aura", 0);
    DisplayCmdsProcessor::AddDisplayCmd(formation, "aura", 0);
    // Added twice and removed once, the effect still has an instance left, and the two instances
    // share one entity: hence rings + 1 after the frame. The second removal takes the entity away.
    DisplayCmdsProcessor::RemoveDisplayCmd(formation, "aura");
    Frame();
    EXPECT_EQ(formation.displayCmdsOwner().CmdEntities.Count(), rings + 1);
    DisplayCmdsProcessor::RemoveDisplayCmd(formation, "aura");
    Frame();
    EXPECT_EQ(formation.displayCmdsOwner().CmdEntities.Count(), rings);

    // The silence mark is on or off, however many instances.
    DisplayCmdsProcessor::AddDisplayCmd(formation, "chengmo", 0);
    DisplayCmdsProcessor::AddDisplayCmd(formation, "chengmo", 0);
    DisplayCmdsProcessor::RemoveDisplayCmd(formation, "chengmo");
    // Unlike the aura, the mark is not counted: one removal clears it although it was added twice.
    EXPECT_FALSE(formation.isSilentFlag());
    // A missing effect is said once, however often it is asked for.
    DisplayCmdsProcessor::AddDisplayCmd(formation, "missing", 0);
    DisplayCmdsProcessor::AddDisplayCmd(formation, "missing", 0);
    EXPECT_EQ(TestLog::Lines(LogLevel::Warning)
                  .Where([](const std::string& line) {
                      return line.find("CreateEffect missing_Config not found!") !=
                             std::string::npos;
                  })
                  .Count(),
              1);

    int shakes = 0;
    const auto view = New<Object>();
    // The listener is registered under view, which stays alive to the end of the test, as does the
    // counter it changes.
    Hooks().OnShake.Add(view.Get(), [&] { ++shakes; });
    DisplayCmdsProcessor::AddDisplayCmd(formation, "Push", 1);
    // The shake is reported during the call itself, with no frame in between. The same command
    // also puts the push on the formation and makes its hero play a hit.
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(formation.hasPosPushEffect());
    GameEntity& hero = GetHeroFromFormation(formation);
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Hit);
    DisplayCmdsProcessor::RemoveDisplayCmd(formation, "Push");
}

}  // namespace
}  // namespace r47::battle
