#include "config/tables/battle.h"
#include "config/tabtoy_loader.h"
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/skill_splats.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// What the client hears of a battle on the stand-in server.
class Heard : public Object {
public:
    Heard() {
        MessageDispatcher& dispatcher = ServerConnector::SharedMsgDispatcher();
        dispatcher.onSC_BattleInitData.Add(
            this, [this](const Ref<wire::SC_BattleInitData>& m) { init = m; });
        dispatcher.onSC_BattleTick.Add(this, [this](const Ref<wire::SC_BattleTick>& m) {
            for (const Ref<wire::TickData>& tick : m->ticks) {
                orders.Add(tick->order);
                for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
                    if (event->gameEnd) {
                        end = event->gameEnd;
                    }
                    if (event->status && event->status->status == wire::StatusEnum::SSkill) {
                        casters.Add(event->status->actorId);
                    }
                }
            }
        });
        dispatcher.onSC_FightEnd.Add(this,
                                     [this](const Ref<wire::SC_FightEnd>& m) { fightEnd = m; });
        dispatcher.onSC_PlayerFightState.Add(
            this, [this](const Ref<wire::SC_PlayerFightState>& m) { state = m->state; });
    }

    Ref<wire::SC_BattleInitData> init;
    List<int> orders;
    Ref<wire::GameEndEvent> end;
    Ref<wire::SC_FightEnd> fightEnd;
    int state = 0;
    // The actors whose skill the ticks told of.
    List<int> casters;
};

using SandboxBattle = GameTest;

TEST_F(SandboxBattle, PushesALiveBattlesTicksInTimeAndThenItsOutcome) {
    Enter<>();
    const auto heard = New<Heard>();
    ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = 7});
    Settle();
    ASSERT_TRUE(heard->init);
    EXPECT_EQ(heard->init->initData->groupDatas.Count(), 2);
    EXPECT_EQ(heard->orders, (List<int>{1, 2}));
    ServerConnector::SendToGameSvr(wire::CS_PlayerFightState{.id = 7});
    Settle();
    EXPECT_EQ(heard->state, 2);
    // Two ticks of half a second at a push, in order, on the server's clock.
    Pilot::Step(30);
    EXPECT_EQ(heard->orders.Count(), 4);
    ServerConnector::SendToGameSvr(wire::CS_TickRequest{.tickOrders = {2, 900}});
    Settle();
    EXPECT_EQ(heard->orders.Last(), 2);
    const sandbox::Lord& lord = Session().State<sandbox::Lord>();
    const int food = lord.Amount(sandbox::IdOf(wire::ItemResType::Food));
    const int level = lord.profile.playerLevel;
    const std::int64_t experience = lord.profile.experience;
    Pilot::WaitUntil([&] { return heard->fightEnd != nullptr; }, "the outcome", 120);
    ASSERT_TRUE(heard->end);
    const wire::FightEnd& end = *heard->fightEnd->end;
    EXPECT_EQ(end.win, heard->end->winer);
    // The end tells the lord as he was before it, and pays what it lists.
    EXPECT_EQ(end.nowLevel, level);
    EXPECT_EQ(end.nowExp, experience);
    const int paid = end.items.IsEmpty() ? 0 : end.items[0]->itemNum;
    EXPECT_EQ(paid, end.win == 0 ? 500 : 0);
    EXPECT_EQ(lord.Amount(sandbox::IdOf(wire::ItemResType::Food)), food + paid);
    ServerConnector::SendToGameSvr(wire::CS_PlayerFightState{.id = 7});
    Settle();
    EXPECT_EQ(heard->state, 3);
}

// A lord who joins a battle that goes on again, as after signing in anew, is told it as it stands.
TEST_F(SandboxBattle, ABattleJoinedAgainIsToldAsItStandsAndGoesOn) {
    Enter<>();
    const auto first = New<Heard>();
    ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = 7});
    Settle();
    Pilot::Step(30);
    ASSERT_EQ(first->orders, (List<int>{1, 2, 3, 4}));
    const auto again = New<Heard>();
    ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = 7});
    Settle();
    ASSERT_TRUE(again->init);
    EXPECT_EQ(again->init->initData, first->init->initData);
    EXPECT_EQ(again->orders, (List<int>{1, 2, 3, 4}));
    Pilot::Step(30);
    EXPECT_EQ(again->orders.Last(), 6);
}

TEST_F(SandboxBattle, LeavingWithdrawsAndLoses) {
    Enter<>();
    const auto heard = New<Heard>();
    ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = 8});
    Settle();
    ServerConnector::SendToGameSvr(wire::CS_LeaveFight{});
    Settle();
    ASSERT_TRUE(heard->end);
    EXPECT_EQ(heard->end->run, 1);
    // The defeat is told once the withdrawal has had time to play out, so that it is seen.
    EXPECT_FALSE(heard->fightEnd);
    Pilot::Wait(2.5F);
    ASSERT_TRUE(heard->fightEnd);
    EXPECT_EQ(heard->fightEnd->end->win, 1);
    const int count = heard->orders.Count();
    Pilot::Step(90);
    EXPECT_EQ(heard->orders.Count(), count);
}

// In a live battle a hero's skill that needs no aim goes out with the hero's formation, and the
// server's next ticks have him cast it.
TEST_F(SandboxBattle, AHerosSkillIsCastByTheFormationThatItNames) {
    Enter<battle::BattlePushManager>();
    const auto heard = New<Heard>();
    Push(wire::SC_ReadyJoinBattle{
        .id = 7,
        .preview = Share(wire::BattlePreview{.heroes = {1003, 1004}, .soldiers = {101, 102}}),
        .battleType = 1});
    Pilot::WaitUntil([] { return battle::GameplayController::IsUpdating(); }, "the battle", 60);
    ASSERT_TRUE(heard->init);
    const Ref<wire::ActorData> hero = heard->init->initData->actorDatas.Find(
        [](const Ref<wire::ActorData>& actor) { return actor->heroConfigId != 0; });
    ASSERT_TRUE(hero);
    const Ref<tables::SkillConifgDefine> row = TabtoyLoader::Config().SkillConifg.Find(
        [](const Ref<tables::SkillConifgDefine>& each) { return each->skillnameId != 0; });
    ASSERT_TRUE(row);
    const auto skill = Share(tables::SkillConifgDefine(*row));
    skill->range = 1;
    battle::HeroSkillExecutor(skill, hero->formationActorId, nullptr, nullptr).Execute(nullptr);
    const List<Ref<wire::CS_HeroSkillRequest>> sent = Sent<wire::CS_HeroSkillRequest>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->actorId, hero->formationActorId);
    EXPECT_FALSE(sent[0]->vector);
    Pilot::Step(30);
    EXPECT_TRUE(heard->casters.Contains(hero->formationActorId));
}

}  // namespace
}  // namespace r47
