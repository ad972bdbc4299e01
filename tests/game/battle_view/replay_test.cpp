#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "tests/support/test.h"

namespace r47::battle {
namespace {

Ref<wire::TickData> Tick(int order, List<Ref<wire::TickEvent>> events) {
    return Share(wire::TickData{.order = order, .tickEvents = std::move(events)});
}

Ref<wire::TickEvent> Damage(int actor, int num) {
    return Share(
        wire::TickEvent{.damage = Share(wire::RaiseDamageEvent{.actorId = actor, .num = num})});
}

Ref<wire::TickEvent> Heal(int actor, int num) {
    return Share(wire::TickEvent{.heal = Share(wire::HealEvent{.actorId = actor, .num = num})});
}

Ref<wire::TickEvent> Move(int actor, float x, float y) {
    return Share(
        wire::TickEvent{.move = Share(wire::MovingSpeedEvent{
                            .actorId = actor, .speed = Share(wire::ActorVector{.x = x, .y = y})})});
}

wire::BattleRecord Record() {
    wire::BattleRecord record;
    record.initData = Share(wire::BattleInitData{});
    record.initData->actorDatas.Add(Share(wire::ActorData{
        .formationActorId = 1, .posX = 10, .posY = 5, .squareHp = 100, .squareMaxHp = 100}));
    record.initData->actorDatas.Add(Share(wire::ActorData{
        .formationActorId = 2, .posX = 50, .posY = 5, .squareHp = 80, .squareMaxHp = 100}));
    // Out of order on purpose: each tick is folded or kept by its own order.
    record.ticks = {Tick(3, {Damage(1, 500)}),
                    Tick(1, {Move(1, 2, 1), Damage(2, 30), Damage(2, 20)}),
                    Tick(2, {Heal(2, 500), Damage(9, 40)}), Tick(4, {Damage(2, 10)})};
    return record;
}

TEST(BattleReplay, TheStartOrderCountsMillisecondsInTicksOfSeconds) {
    for (const auto& [milliseconds, tickTime, order] : List<std::tuple<std::int64_t, float, int>>{
             {0, 0.5F, 0}, {1200, 0.5F, 2}, {60000, 0.5F, 120}, {60000, 0, 0}, {-5, 0.5F, 0}}) {
        EXPECT_EQ(GameplayController::StartOrderOf(milliseconds, tickTime), order) << milliseconds;
    }
}

TEST(BattleReplay, FoldsTheTicksUpToTheStartOrderIntoACopyOfTheRecord) {
    const wire::BattleRecord record = Record();
    const Ref<wire::BattleRecord> folded = GameplayController::FoldRecord(record, 3);
    const wire::ActorData& first = *folded->initData->actorDatas[0];
    const wire::ActorData& second = *folded->initData->actorDatas[1];
    // Tick 3, the start order, is folded too: its damage takes the first to 0 and no lower.
    EXPECT_EQ(first.squareHp, 0);
    // Folded in list order: tick 3 comes before any speed, then ticks 1 and 2 move it.
    EXPECT_FLOAT_EQ(first.posX, 14);
    EXPECT_FLOAT_EQ(first.posY, 7);
    // Two damages in one tick, then a heal that stops at the maximum.
    EXPECT_EQ(second.squareHp, 100);
    EXPECT_FLOAT_EQ(second.posX, 50);
    ASSERT_EQ(folded->ticks.Count(), 1);
    EXPECT_EQ(folded->ticks[0]->order, 4);
    // The caller's record is left as it was, to be played again.
    EXPECT_EQ(record.initData->actorDatas[0]->squareHp, 100);
    EXPECT_EQ(record.ticks.Count(), 4);
}

TEST(BattleHud, PowerShowsThousandsSeparators) {
    for (const auto& [value, text] :
         List<std::pair<std::int64_t, std::string>>{{0, "0"},
                                                    {999, "999"},
                                                    {186420, "186,420"},
                                                    {1234567, "1,234,567"},
                                                    {-4500, "-4,500"}}) {
        EXPECT_EQ(GameplayHud::FormatN0(value), text);
    }
}

}  // namespace
}  // namespace r47::battle
