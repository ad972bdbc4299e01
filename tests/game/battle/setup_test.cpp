/*
 * Checks what a battle holds right after Begin: the two sides, their formations with hero and
 * soldiers, and which way round the field is drawn for the player who watches. Several tests spoil
 * the data from SampleBattle() before Begin and read the entities back through GameplayContext, so
 * bad server values are judged by what set-up makes of them. All of this lives in one shared
 * context. A test that begins more than one battle therefore deactivates the reactive systems,
 * resets the context and tears the systems down in between.
 */
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

using namespace GameplayContext;
using BattleSetUp = BattleTest;

TEST_F(BattleSetUp, BuildsSidesFormationsHeroesAndSoldiers) {
    Begin(SampleBattle());
    GameContext& game = Game();
    EXPECT_EQ(game.battleStage().Stage, BattleStage::Playing);
    EXPECT_EQ(MyGroupIndex(), 0);
    EXPECT_FALSE(IsReversePosition());
    ASSERT_EQ(AllGroupEntity().Count(), 2);
    // The side's total is the sum over its formations: 3 and 4 start with 1000 hit points each,
    // which makes 2000.
    EXPECT_EQ(AllGroupEntity()[1]->groupTotalHp().Hp, 2000);
    EXPECT_EQ(AllGroupEntity()[1]->groupData().OwnActors.Count(), 2);

    GameEntity& first = Formation(1);
    EXPECT_EQ(first.objTag().Tag, ObjTag::Formation);
    // The hero first, then the four soldiers of a full formation.
    ASSERT_EQ(first.formationChildren().Children.Count(), 5);
    // The hero comes back by reference, so there is no null to test for: a formation without a
    // hero throws instead, as formation 2 shows below.
    GameEntity& hero = GetHeroFromFormation(first);
    EXPECT_EQ(first.formationChildren().Children[0].Get(), &hero);
    EXPECT_EQ(first.soldierProxy().Soldiers.Count(), 4);
    EXPECT_EQ(first.displaySoldierAliveCount().Count, 4);
    EXPECT_TRUE(hero.isTopLevelHeroFlag());
    EXPECT_FLOAT_EQ(hero.skillCD().CD, 3);
    EXPECT_EQ(hero.sceneObject().AssetName, "hero_a_low");
    EXPECT_EQ(hero.curAction().Action, ActionEnum::Idle);
    EXPECT_FLOAT_EQ(hero.scale().Scale.x, config->HeroModelScale);
    // Children stand on their points of the stand layout: the hero on point 0, at the centre.
    EXPECT_EQ(hero.position().Pos, (Vector3{10, 0, 10}));
    EXPECT_EQ(first.formationChildren().Children[1]->standPosIndex().Index, 1);

    // A formation of soldiers alone; a hero alone takes the layouts for no soldiers.
    EXPECT_THAT([&] { GetHeroFromFormation(Formation(2)); },
                Fails("formation doesn't have hero but still try to access"));
    EXPECT_FALSE(Formation(4).hasSoldierProxy());
    EXPECT_EQ(Formation(4).formationChildren().Children.Count(), 1);

    // Enemies face the other way at the start; the ring under each says whose it is.
    EXPECT_FLOAT_EQ(Formation(3).dir().Angle, 180);
    EXPECT_TRUE(IsEnemy(Formation(3)));
    EXPECT_FALSE(IsEnemy(Formation(2)));
    EXPECT_EQ(Formation(3).displayCmdsOwner().CmdEntities[0]->displayCmdEntityFlag().CmdName,
              "difang_quan_1");
    EXPECT_EQ(Formation(1).displayCmdsOwner().CmdEntities[0]->displayCmdEntityFlag().CmdName,
              "youfang_quan_1");
}

TEST_F(BattleSetUp, MySideIsDrawnWhereTheFirstWouldBe) {
    struct Case {
        std::int64_t me;
        int group;
        bool mirrored;
    };
    // Only player 8 is found on side 1 and sees the field mirrored. Players 0 and 99 get the same
    // view as player 7, side 0 unmirrored.
    for (const Case& c :
         {Case{8, 1, true}, Case{7, 0, false}, Case{0, 0, false}, Case{99, 0, false}}) {
        SCOPED_TRACE(c.me);
        Begin(SampleBattle(), c.me);
        EXPECT_EQ(MyGroupIndex(), c.group);
        EXPECT_EQ(IsReversePosition(), c.mirrored);
        if (c.mirrored) {
            // Mirroring turns the point about the middle of a field 60 by 40: x becomes 60 - 1 =
            // 59 and z becomes 40 - 3 = 37, while the height y stays 2.
            EXPECT_EQ(GetCorrectedPosition(1, 2, 3), (Vector3{59, 2, 37}));
            EXPECT_FLOAT_EQ(GetCorrectedDir(Formation(3)), 180);
        }
        // The next round's Begin needs an empty context, because InitBattle throws while a battle
        // is still set up. The three calls keep this order wherever a test leaves a battle.
        systems->DeactivateReactiveSystems();
        ResetContext();
        systems->TearDown();
    }
}

TEST_F(BattleSetUp, SoldiersShownFollowTheShareOfHitPoints) {
    EXPECT_EQ(CalculateDisplaySoldierCount(1000, 1000, 10), 10);
    // The share is rounded up: 333 of 1000 over ten soldiers is 3.33 and shows 4, so a squad with
    // any hit points left never looks empty.
    EXPECT_EQ(CalculateDisplaySoldierCount(333, 1000, 10), 4);
    EXPECT_EQ(CalculateDisplaySoldierCount(0, 1000, 10), 0);
    // Hit points above the maximum are held to the full count; 2000 of 1000 would otherwise ask
    // for 20 soldiers out of 10.
    EXPECT_EQ(CalculateDisplaySoldierCount(2000, 1000, 10), 10);
    // A maximum of 0 divided by nothing: no soldier, where it gave an undefined number.
    EXPECT_EQ(CalculateDisplaySoldierCount(500, 0, 10), 0);

    auto data = SampleBattle();
    data->actorDatas[0]->squareHp = 300;
    data->actorDatas[1]->squareMaxHp = 0;
    Begin(data);
    // The same rules reach the formations made by set-up: the first shows two of its four
    // soldiers, and the second shows none because its maximum is 0.
    EXPECT_EQ(Formation(1).soldierProxy().Soldiers.Count(), 2);
    EXPECT_EQ(Formation(2).soldierProxy().Soldiers.Count(), 0);
}

TEST_F(BattleSetUp, ActorIdsOutsideTheBoundTakeNoPartAndNonNumbersStandAsZero) {
    TestLog::AllowErrors();
    auto data = SampleBattle();
    data->actorDatas[1]->formationActorId = 2147483647;
    data->actorDatas[2]->posX = std::numeric_limits<float>::quiet_NaN();
    Begin(data);
    // The array must stay within the bound on ids, whatever the server sends; an id of 2147483647
    // may neither grow it nor be looked up past its end.
    EXPECT_LE(Game().actorArr().ActorArr.Count(), MaxActorId + 1);
    EXPECT_EQ(GetActorEntityById(2147483647), nullptr);
    EXPECT_EQ(Formation(3).position().Pos.x, 0);
    EXPECT_TRUE(TestLog::Has(LogLevel::Error, "2147483647"));
}

TEST_F(BattleSetUp, RubbishFromTheServerIsLoggedAndLeftOut) {
    TestLog::AllowErrors();
    auto data = SampleBattle();
    // A null side still takes its place in the list, which is why three sides are counted below
    // and not two.
    data->groupDatas.Add(nullptr);
    data->actorDatas.Add(nullptr);
    data->actorDatas.Add(Actor(-3, 0, 0, SoldierId, 1, 1));
    // This actor has 999 where the one above has SoldierId. It still gets a formation, but one
    // without a soldier proxy.
    data->actorDatas.Add(Actor(5, 9, 0, 999, 1, 1));
    data->actorDatas[0]->squareHp = -50;
    Begin(data);
    EXPECT_EQ(AllGroupEntity().Count(), 3);
    EXPECT_EQ(Formation(1).soldierProxy().Soldiers.Count(), 0);
    EXPECT_FALSE(Formation(5).hasSoldierProxy());
    // Events for actors and sides that are not there change nothing.
    Feed({Tick(1, {{.damage = Share(wire::RaiseDamageEvent{.actorId = 5, .num = 10})},
                   {.damage = Share(wire::RaiseDamageEvent{.actorId = 77, .num = 10, .useId = -1})},
                   {.heal = Share(wire::HealEvent{.actorId = -3, .num = 10})},
                   {.killer = Share(wire::KillEvent{.actorId = 2, .killerId = 99})},
                   {.displayCmd = Share(wire::DisplayCmdEvent{
                        .actorId = 2, .optionCmd = 1, .cmdName = "Push", .useId = 77})},
                   {.status = Share(wire::StatusChangeEvent{
                        .actorId = 1, .status = static_cast<wire::StatusEnum>(42)})},
                   {}})});
    Frames(3);
    // Of the events above only the first, 10 damage to actor 5, changes hit points here: 1000 - 10
    // = 990.
    EXPECT_EQ(Formation(5).hp().Hp, 990);
    // The tick counts as applied although most of its events led nowhere; otherwise one bad event
    // would hold the battle up.
    EXPECT_EQ(CurTickOrder(), 1);
}

TEST_F(BattleSetUp, ATimeLimitOutsideADayIsCutToItWithAnError) {
    TestLog::AllowErrors();
    // Counts the matching error lines logged so far. The log runs on through all rounds, so each
    // round compares the count before and after its own Begin.
    const auto told = [] {
        return TestLog::Lines(LogLevel::Error).Count([](const std::string& line) {
            return line.find("time limit") != std::string::npos;
        });
    };
    for (const auto& [limit, kept] : List<std::pair<int, float>>{
             {90, 90}, {86400, 86400}, {2147483647, 86400}, {-2147483647 - 1, 0}}) {
        const int before = told();
        auto data = SampleBattle();
        data->totalTime = limit;
        Begin(data);
        EXPECT_EQ(Game().battleTotalTime().Time, kept) << limit;
        EXPECT_EQ(told() - before, limit == kept ? 0 : 1) << limit;
        systems->DeactivateReactiveSystems();
        ResetContext();
        systems->TearDown();
    }
}

TEST_F(BattleSetUp, ABattleCanOnlyBeSetUpOnAResetContext) {
    Begin(SampleBattle());
    // The refusal must leave the running battle in place, since it is then taken down in the usual
    // way.
    EXPECT_THAT([&] { InitBattle(7, SampleBattle(), BattleMode::Live, nullptr, nullptr, 0); },
                Fails("A battle is set up already"));
    systems->DeactivateReactiveSystems();
    ResetContext();
    systems->TearDown();
    // Once the context is reset no battle counts as set up, and the Begin further down works
    // again, this time with another mode.
    EXPECT_FALSE(IsInit());
    // A resume that comes after the battle was left makes nothing in the empty context.
    GameTimePaused(false);
    EXPECT_FALSE(Game().hasGameTimePaused());
    Begin(SampleBattle(), 7, BattleMode::Live);
    EXPECT_EQ(Mode(), BattleMode::Live);
}

TEST_F(BattleSetUp, ABattleTypeWithoutASceneIsRefusedAndLeavesNothing) {
    // The type is set apart from the battle data, so the failed lookup comes up inside InitBattle.
    // Neither an entity nor the set-up mark may stay behind, or a later InitBattle would be
    // refused.
    SetBattleType(77);
    EXPECT_THAT([&] { InitBattle(7, SampleBattle(), BattleMode::Live, nullptr, nullptr, 0); },
                Fails<KeyError>("77"));
    EXPECT_FALSE(IsInit());
    EXPECT_EQ(Game().count(), 0);
}

}  // namespace
}  // namespace r47::battle
