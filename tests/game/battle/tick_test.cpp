/*
 * Follows the server's ticks from the cache to the entities. Feed hands ticks to the cache, which
 * releases them in order without gaps and asks for missing ones through requests; Frame then runs
 * the systems, which apply released ticks and let game time run up to the end of the last one
 * applied. The tests cover that pacing, the effect of single events on hit points, energy and
 * sums, and the speed-up of a live battle. A few run one system on its own with its times set by
 * hand, so that no other system moves them.
 */
#include "engine/scene/time.h"
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

using namespace GameplayContext;
using BattleTicks = BattleTest;

// Here num is what hit points lose and shield is what the shield took; they are kept apart.
// Damage(3, 10, 5, 1) takes 10 hit points from actor 3, shows 15 as lost, and adds 15 to the
// damage count of actor 1.
wire::TickEvent Damage(int actor, int num, int shield = 0, int by = 0,
                       wire::DamageEnum type = wire::DamageEnum::Att) {
    return {.damage = Share(wire::RaiseDamageEvent{
                .actorId = actor, .num = num, .type = type, .useId = by, .hudunNum = shield})};
}

wire::TickEvent Heal(int actor, int num) {
    return {.heal = Share(wire::HealEvent{.actorId = actor, .num = num})};
}

wire::TickEvent Energy(int actor, float num) {
    return {.energy = Share(wire::EnergyEvent{.actorId = actor, .num = num})};
}

TEST_F(BattleTicks, TheCacheReleasesRunsWithoutGapsAndAsksForTheMissingOnes) {
    Begin(SampleBattle());
    ICacheTickProcessor& cache = *Game().cachedTicks().CacheTickProcessor;
    Feed({Tick(1), Tick(3)});
    EXPECT_EQ(cache.LastAvailableTickOrder(), 1);
    EXPECT_EQ(cache.NewestTickOrder(), 3);
    EXPECT_EQ(requests, (List<List<int>>{{2}}));
    // Within the second nothing is asked again; a batch with its own filler asks nothing.
    Feed({Tick(4)});
    EXPECT_EQ(requests.Count(), 1);
    // Tick 2 closes the gap, so the run jumps from 1 to 4 at once: 3 and 4 were kept while they
    // waited.
    Feed({Tick(2)});
    EXPECT_EQ(cache.LastAvailableTickOrder(), 4);
    Feed({Tick(5), Tick(7), Tick(6)});
    EXPECT_EQ(requests.Count(), 1);

    // Released ticks come out in order, once.
    List<int> released;
    // A null tick ends the loop; the cache returns it when the next order has not come yet.
    while (const Ref<wire::TickData> tick = cache.GetNextAvailableTickData()) {
        released.Add(tick->order);
    }
    EXPECT_EQ(released, (List<int>{1, 2, 3, 4, 5, 6, 7}));
    // Tick 2 was released already. A late copy must be dropped, or its damage would be applied
    // twice.
    Feed({Tick(2)});
    EXPECT_FALSE(cache.HasNextAvailableTick());

    // After the cool-down a gap that is still missing is asked for again.
    Feed({Tick(9)});
    EXPECT_EQ(requests.Last(), (List<int>{8}));
    Feed({Tick(10)});
    EXPECT_EQ(requests.Count(), 2);
    // The cool-down is moved on by the time given to Update. Tick 10 came before that and asked
    // for nothing, although 8 was still missing; tick 11 comes after it.
    cache.Update(1.0F);
    Feed({Tick(11)});
    EXPECT_EQ(requests.Last(), (List<int>{8}));
}

TEST_F(BattleTicks, TheCacheKeepsTicksAsTheyCameAndNoneOfTheRecordsItWasGiven) {
    Begin(SampleBattle());
    ICacheTickProcessor& cache = *Game().cachedTicks().CacheTickProcessor;
    Ref<wire::TickData> tick = Tick(1, {Damage(3, 10, 5, 1), Heal(4, 7)});
    // A null between two events is left out of the cached tick, as the text below with its two
    // events shows.
    tick->tickEvents.Insert(1, nullptr);
    // These handles do not keep the records alive. They turn false once the last reference is
    // gone, which proves that the cache copied the events and holds no reference to the originals.
    const Handle<Object> given(tick.GetObject());
    const Handle<Object> event(tick->tickEvents[0].GetObject());
    Feed({tick});
    // What the sender does with its records afterwards changes nothing that was cached.
    tick->tickEvents[0]->damage->num = 999;
    tick = nullptr;
    EXPECT_FALSE(given);
    EXPECT_FALSE(event);

    const List<TickCache> all = cache.GetAllTickCaches();
    ASSERT_EQ(all.Count(), 1);
    EXPECT_EQ(all[0].Order, 1);
    EXPECT_EQ(all[0].ToString(),
              "\nOrder:1 IsAhead:False"
              "\n* TickEvent {damage: {actorId: 3, num: 10, type: Att, useId: 1, hudunNum: 5}}"
              "\n* TickEvent {heal: {actorId: 4, num: 7}}");
    Frame();
    EXPECT_EQ(CurTickOrder(), 1);
    EXPECT_EQ(Formation(3).hp().Hp, 990);
    // The shown loss is 10 + 5 = 15 with the shield's part, while hit points fell only by 10.
    EXPECT_EQ(Formation(3).hpDelta().Delta, -15);
}

TEST_F(BattleTicks, OrdersFarAheadOrNegativeAreRefused) {
    TestLog::ExpectError("2147483647");
    Begin(SampleBattle());
    ICacheTickProcessor& cache = *Game().cachedTicks().CacheTickProcessor;
    // Taken as the newest order, 2147483647 would turn everything between into one huge gap to ask
    // for. It is refused before that, so tick 1 is the newest and no request goes out.
    Feed({Tick(2147483647), Tick(-4), Tick(1)});
    EXPECT_EQ(cache.NewestTickOrder(), 1);
    EXPECT_EQ(cache.LastAvailableTickOrder(), 1);
    EXPECT_TRUE(requests.Count() == 0);
}

TEST_F(BattleTicks, OneTickIsAppliedAFrameWhenGameTimeHasAlmostReachedTheLast) {
    Begin(SampleBattle());
    Feed({Tick(1), Tick(2), Tick(3)});
    // Game time starts at the end of tick 0; the first frame applies tick 1 at once.
    Frame(0.01F);
    EXPECT_EQ(CurTickOrder(), 1);
    EXPECT_FLOAT_EQ(Game().curMaxGameTime().Time, ToTickOrderTime(1));
    // The first frame moved the limit on to the end of tick 1, and 0.02 seconds in all do not come
    // near it, so tick 2 waits in the cache.
    Frame(0.01F);
    EXPECT_EQ(CurTickOrder(), 1);
    // Within a frame of the limit the next one comes, one a frame.
    Frames(15, 1.0F / 30);
    EXPECT_EQ(CurTickOrder(), 2);
    Frames(40, 1.0F / 30);
    EXPECT_EQ(CurTickOrder(), 3);
    // Game time never passes the last applied tick.
    EXPECT_FLOAT_EQ(GameTime(), ToTickOrderTime(3));
    // Time that passes while game time stands at its limit is added here instead.
    EXPECT_GT(Game().gameBlockingTime().Time, 0);

    PauseTick();
    Feed({Tick(4)});
    // While ticks are paused, tick 4 stays in the cache. Game time already stands at its limit, so
    // the first frame after the resume applies it.
    Frames(30);
    EXPECT_EQ(CurTickOrder(), 3);
    ResumeTick();
    Frame();
    EXPECT_EQ(CurTickOrder(), 4);
}

TEST_F(BattleTicks, DamageHealsAndTheirSums) {
    Begin(SampleBattle());
    Feed({Tick(1, {Damage(3, 10)}), Tick(2, {Damage(3, 985, 20, 1), Heal(3, 100)}),
          Tick(3, {Heal(3, 100), Damage(3, 50, 20, 1, wire::DamageEnum::Skill)})});
    Frame();
    GameEntity& target = Formation(3);
    GameEntity& group = *GetGroupEntityByIndex(1);
    EXPECT_EQ(target.hp().Hp, 990);
    Frames(20);
    // Only what hit points held is taken, and a heal adds what is missing; the shown number
    // counts the shield, and the whole heal.
    EXPECT_EQ(target.hp().Hp, 105);
    // The delta belongs to the last event on the target and is not a sum over the tick: the heal
    // replaced the -1005 of the damage before it.
    EXPECT_EQ(target.hpDelta().Delta, 100);
    EXPECT_EQ(target.hpDelta().Kind, 0);
    EXPECT_EQ(group.groupTotalHp().Hp, 2000 - 10 - 985 + 100);
    // The attacker is credited with the shield's part too, 985 + 20. The 10 of tick 1 are missing
    // because that damage named no one.
    EXPECT_EQ(Formation(1).damageCount().Attack, 1005);
    Frames(20);
    EXPECT_EQ(target.hp().Hp, 155);
    // In tick 3 the damage comes after the heal, so the delta is -(50 + 20). Hit points went 105 +
    // 100 - 50 = 155.
    EXPECT_EQ(target.hpDelta().Delta, -70);
    EXPECT_EQ(Formation(1).damageCount().Skill, 70);
    EXPECT_EQ(group.groupTotalHpMax().Hp, 2000);
}

TEST_F(BattleTicks, ServerNumbersCannotOverflowNorMakeNonNumbers) {
    TestLog::AllowErrors();
    Begin(SampleBattle());
    const int most = std::numeric_limits<int>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Feed({Tick(1, {Damage(3, most, most, 1),
                   Damage(3, most, most, 1),
                   Heal(4, -500),
                   Damage(4, -500),
                   Energy(1, nan),
                   Energy(2, 7.9F),
                   Energy(3, -0.5F),
                   {.move = Share(wire::MovingSpeedEvent{
                        .actorId = 1, .speed = Share(wire::ActorVector{.x = nan, .y = 1})})}})});
    Frame();
    EXPECT_EQ(Formation(3).hp().Hp, 0);
    // One blow shows num plus shield, 4294967294, which no int holds. The cast stands before the
    // product so that the expected value is computed in 64 bits as well.
    EXPECT_EQ(Formation(3).hpDelta().Delta, -2 * static_cast<std::int64_t>(most));
    // Both blows count in full for the attacker, though the second one found no hit points left.
    EXPECT_EQ(Formation(1).damageCount().Attack, 4 * static_cast<std::int64_t>(most));
    // Negative numbers neither heal past the full nor take hit points away.
    EXPECT_EQ(Formation(4).hp().Hp, 1000);
    // The side loses only what actor 3 really held: 2000 - 1000, and nothing more for the second
    // blow.
    EXPECT_EQ(GetGroupEntityByIndex(1)->groupTotalHp().Hp, 1000);
    EXPECT_EQ(Formation(1).energy().Energy, 0);
    // Energy is kept as a whole number and the fraction is cut off, so 7.9 becomes 7. A non-number
    // and a negative amount both end at 0.
    EXPECT_EQ(Formation(2).energy().Energy, 7);
    EXPECT_EQ(Formation(3).energy().Energy, 0);
    // The wire vector is flat: its y becomes z on the field. Only the bad x is replaced by 0; the
    // good part is kept.
    EXPECT_EQ(Formation(1).tickMovingSpeed().Speed, (Vector3{0, 0, 1}));
}

TEST_F(BattleTicks, AFailingEventLeavesTheRestOfItsTick) {
    TestLog::ExpectError("actor doesn't have hp component");
    Begin(SampleBattle());
    Frame();
    // Without the component the damage to actor 2 throws. Each event has to fail alone, so the
    // damage to 3 and the miss on 4 still arrive.
    Formation(2).RemoveHp();
    Feed({Tick(1, {Damage(2, 10), Damage(3, 10), {.miss = Share(wire::MissEvent{.actorId = 4})}})});
    Frame();
    EXPECT_EQ(Formation(3).hp().Hp, 990);
    EXPECT_TRUE(Formation(4).missFlag().IsMiss);
    EXPECT_EQ(CurTickOrder(), 1);
}

TEST_F(BattleTicks, OnlyTheFirstPartOfAnEventCounts) {
    Begin(SampleBattle());
    wire::TickEvent both = Damage(3, 100);
    both.heal = Share(wire::HealEvent{.actorId = 3, .num = 50});
    Feed({Tick(1, {both, {.groupSkill = Share(wire::GroupSkillEvent{.group = 1})}})});
    Frame();
    // The damage alone gives 1000 - 100 = 900. Had the heal in the same event counted too, this
    // would be 950.
    EXPECT_EQ(Formation(3).hp().Hp, 900);
}

TEST_F(BattleTicks, TheGameEndStopsTimeAfterItsAfterRun) {
    Begin(SampleBattle());
    Feed({Tick(1), Tick(2, {{.gameEnd = Share(wire::GameEndEvent{.winer = 0})}})});
    Frames(20);
    EXPECT_EQ(Stage(), BattleStage::End);
    EXPECT_EQ(Game().gameEnd().GameEnd->winer, 0);
    // The end moves the limit past its tick by GameEndTime, so game time can run on for that long
    // before it stops for good.
    EXPECT_FLOAT_EQ(Game().curMaxGameTime().Time, ToTickOrderTime(2) + config->GameEndTime);
    EXPECT_TRUE(IsRunningTillEndTime());
    Frames(200);
    EXPECT_FALSE(IsRunningTillEndTime());
    EXPECT_TRUE(IsWinner(Formation(1), 0));
    EXPECT_FALSE(IsWinner(Formation(3), 0));
}

TEST_F(BattleTicks, TickOrderActionsRunAfterTheirTick) {
    Begin(SampleBattle());
    int ran = 0;
    Dict<int, Action<>> actions;
    const auto owner = New<Object>();
    actions.Add(2, Action<>(owner.Get(), [&] { ran = CurTickOrder(); }));
    Game().ReplaceTickOrderEvent(actions);
    Feed({Tick(1), Tick(2), Tick(3)});
    Frames(60);
    // The action stores the order it sees. A 1 here would mean that it ran before tick 2 was
    // applied, and a 0 that it never ran.
    EXPECT_EQ(ran, 2);
}

TEST_F(BattleTicks, GameTimeKeepsToItsLimitAndPauses) {
    Begin(SampleBattle());
    GameContext& game = Game();
    game.ReplaceGameTime(1);
    game.ReplaceCurMaxGameTime(1.03F);
    const float blocked = game.gameBlockingTime().Time;
    GameTimeSystem time(game);
    // A step of 0.05 from 1 would reach 1.05. The limit cuts it to 1.03, so 0.03 pass as game time
    // and the other 0.02 as blocked time.
    Time::BeginFrame(0.05F);
    time.Execute();
    EXPECT_FLOAT_EQ(GameTime(), 1.03F);
    EXPECT_NEAR(GameDeltaTime(), 0.03F, 1e-5);
    EXPECT_NEAR(game.gameBlockingTime().Time - blocked, 0.02F, 1e-5);
    // Below its limit game time stays where it is, for a negative step.
    game.ReplaceCurMaxGameTime(0.5F);
    time.Execute();
    EXPECT_FLOAT_EQ(GameTime(), 1.03F);
    EXPECT_LT(GameDeltaTime(), 0);
    GameTimePaused(true);
    const float before = game.gameBlockingTime().Time;
    time.Execute();
    EXPECT_EQ(GameDeltaTime(), 0);
    // A pause is not blocking: neither game time nor blocked time grows while it lasts.
    EXPECT_EQ(game.gameBlockingTime().Time, before);
}

TEST_F(BattleTicks, ALiveBattleSpeedsUpByTheTimeBufferedAhead) {
    config->NetScaleCurve = Curve::Linear({{0, 100}, {100, 200}});
    Begin(SampleBattle(), 7, BattleMode::Live);
    GameContext& game = Game();
    Feed({Tick(1), Tick(2), Tick(3), Tick(4), Tick(5)});
    // The last normal tick says the server is at the end of tick 5.
    EXPECT_NEAR(GameRealTime(), ToTickOrderTime(5), 1e-4);
    SetGameRealTime(2.5F);
    game.ReplaceGameTime(2.0F);
    NetTimeScaleSystem scale(game);
    scale.Execute();
    // Real time 2.5 less game time 2.0 leaves 0.5 seconds. The curve works in hundredths on both
    // axes: 50 goes in, 150 comes out, and the scale is 1.5.
    EXPECT_NEAR(game.netTimeScale().BufferTime, 0.5F, 1e-4);
    EXPECT_NEAR(game.netTimeScale().GameTimeScale, 1.5F, 1e-4);
    game.ReplaceBattleStage(BattleStage::End);
    scale.Execute();
    // After the end the scale is back at 1, even with 0.5 seconds still buffered.
    EXPECT_EQ(game.netTimeScale().GameTimeScale, 1);
}

TEST_F(BattleTicks, AheadTicksSetRealTimeOnlyRightAfterNormalOnes) {
    Begin(SampleBattle(), 7, BattleMode::Live);
    Feed({Tick(1), Tick(2)});
    SetGameRealTime(0);
    Feed({Tick(3), Tick(4)}, true);
    // Tick 3 follows the normal tick 2 and sets the time. Tick 4 follows an ahead tick and does
    // not, or the time would be that of tick 4.
    EXPECT_NEAR(GameRealTime(), ToTickOrderTime(3), 1e-4);
    SetGameRealTime(0);
    Feed({Tick(5)}, true);
    EXPECT_NEAR(GameRealTime(), 0, 1e-4);
}

}  // namespace
}  // namespace r47::battle
