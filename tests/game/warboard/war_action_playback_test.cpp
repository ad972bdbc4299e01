// The playback of the server's actions on a board without its pictures: one action at a time, in
// arrival order, each filed once it has played; an action given up keeps its completion to itself;
// a turn's end is echoed at once.
#include "engine/scene/time.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_action_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

GodsWarManager& Board() { return Manager<GodsWarManager>(); }

Ref<wire::GodsWarArea> Area(int id, int x, int soldiers = 100) {
    return Share(wire::GodsWarArea{
        .id = id,
        .currPoint = Share(wire::GodsWarPoint{.x = x, .y = 60}),
        .armyType = 6,
        .hero = Share(wire::GodsWarHero{.heroId = 1003, .soldNum = soldiers, .soldNumMax = 100})});
}

wire::SC_GodsWarAction Plain(int id, int x) {
    return {.gwa = Share(wire::GodsWarAction{.att = Area(id, x)})};
}

wire::SC_GodsWarAction Battle(int id, int soldiers) {
    return {.gwa = Share(wire::GodsWarAction{
                .att = Area(id, 42, soldiers),
                .battleResult = Share(wire::GodsWarBattleAll{
                    .att = Share(wire::GodsWarBattleInfo{.id = id, .soldNumHurt = -5})})})};
}

struct WarBoardPlayback : GameTest {
    WarBoardPlayback() {
        Enter<GodsWarManager>();
        const Handle<Node> node = Node::Create("board");
        instance = node->AddComponent<GodsWarInstance>();
        instance->DataManager->SetCurrentMap(1);
        playback = node->AddComponent<WarActionManager>();
        instance->ActionManager = playback;
    }

    static int FiledX(int id) {
        const Ref<wire::GodsWarArea> area = Board().GetAreaFromAllById(id);
        return area ? area->currPoint->x : 0;
    }

    Handle<GodsWarInstance> instance;
    Handle<WarActionManager> playback;
};

TEST_F(WarBoardPlayback, ActionsPlayOneAtATimeInTheirOrderAndEachIsFiledOnceItHasPlayed) {
    Push(wire::SC_GodsWarAreas{.gwas = {Area(1, 42), Area(2, 41)}});
    playback->StopAction();
    Push(Plain(1, 43));
    Push(Plain(2, 44));
    Pilot::Step(5);
    EXPECT_EQ(Board().actionQueue.Count(), 2);
    EXPECT_EQ(FiledX(1), 42);
    playback->StartAction();
    Pilot::Step(1);
    EXPECT_EQ(Board().actionQueue.Count(), 1);
    EXPECT_EQ(FiledX(1), 43);
    EXPECT_EQ(FiledX(2), 41);
    Pilot::Step(3);
    EXPECT_TRUE(Board().IsActionComplete());
    EXPECT_EQ(FiledX(2), 44);
}

TEST_F(WarBoardPlayback, OnlyTheFirstPartOfAnActionPlaysAndABattleShowsItsLossesAtOnce) {
    const Ref<wire::GodsWarAction> both = Share(wire::GodsWarAction{
        .att = Area(1, 45),
        .moveInfo =
            Share(wire::GodsWarMove{.movePath = {Share(wire::GodsWarPoint{.x = 42, .y = 60}),
                                                 Share(wire::GodsWarPoint{.x = 45, .y = 60})}}),
        .battleResult = Share(wire::GodsWarBattleAll{
            .def = Share(wire::GodsWarBattleInfo{.id = 2, .soldNumHurt = -10})})});
    Push(wire::SC_GodsWarAction{.gwa = both});
    Pilot::Step(3);
    // The move, without a unit to walk, completes at once with its areas.
    EXPECT_EQ(FiledX(1), 45);
    EXPECT_FALSE(playback->isAreaWorking);

    Push(Battle(1, 80));
    Push(Plain(1, 47));
    Pilot::Step(1);
    EXPECT_EQ(Board().GetNormalAreaById(1)->hero->soldNum, 80);
    Pilot::Wait(1.5F);
    EXPECT_EQ(Board().actionQueue.Count(), 1);
    Pilot::Wait(1);
    EXPECT_TRUE(Board().IsActionComplete());
    EXPECT_EQ(FiledX(1), 47);
}

TEST_F(WarBoardPlayback, AnActionGivenUpLeavesTheOneThatFollowsToItsOwnCompletion) {
    // Ten seconds of game time pass in a second and a half of real time, before the battle's two.
    Time::SetTimeScale(10 / 1.5F);
    Push(Battle(1, 90));
    Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{
            .att = Area(2, 44),
            .addSold = Share(wire::GodsWarBattleInfo{.id = 2, .soldNumHurt = 5})})});
    Push(Plain(3, 48));
    Pilot::Wait(1.6F);
    ASSERT_TRUE(playback->currentAction);
    EXPECT_TRUE(playback->currentAction->addSold);
    // The battle's own completion comes now, in the middle of the healing.
    Pilot::Wait(0.4F);
    ASSERT_TRUE(playback->currentAction);
    EXPECT_TRUE(playback->currentAction->addSold);
    EXPECT_EQ(Board().actionQueue.Count(), 1);
    Pilot::Wait(0.6F);
    EXPECT_TRUE(Board().IsActionComplete());
    EXPECT_EQ(FiledX(2), 44);
    EXPECT_EQ(FiledX(3), 48);
    Time::SetTimeScale(1);
}

TEST_F(WarBoardPlayback, EachEndOfTurnIsEchoedAtOnceAndTheNextRoundLiftsTheHold) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(
        10001, {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500})})));
    Pilot::Step(3);
    // The stand-in answers the lord's echo with the rebels' turn, whose end is echoed as well.
    Push(wire::SC_GodsWarAddRound{.round = 1, .armyType = 6});
    const List<Ref<wire::CS_GodsWarAddRound>> echoes = Sent<wire::CS_GodsWarAddRound>();
    ASSERT_EQ(echoes.Count(), 2);
    EXPECT_EQ(echoes[0]->round, 1);
    EXPECT_EQ(echoes[0]->armyType, 6);
    EXPECT_EQ(echoes[1]->armyType, 5);
    Pilot::Step(3);
    EXPECT_EQ(Board().warInfo->round, 2);
    EXPECT_TRUE(Board().IsSelfRound());
    EXPECT_FALSE(playback->isLoadingAnimation);
}

}  // namespace
}  // namespace r47
