// A war chapter played through against the stand-in, the manager's queue played by hand: the
// orders, the turns of both sides, the end and its stars, a sweep, a quit and a reconnect.
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/requests.h"

namespace r47 {
namespace {

GodsWarManager& Board() { return Manager<GodsWarManager>(); }

List<Ref<wire::HeroTeamInfo>> Teams() {
    return {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500}),
            Share(wire::HeroTeamInfo{.heroId = 1004, .soldId = 201, .soldNum = 500})};
}

struct WarBoardStandIn : GameTest {
    WarBoardStandIn() {
        Enter<GodsWarManager>();
        // With no playback present, nobody else would answer the end of a turn, and the battle
        // would stop after the first side.
        Board().OnWarRoundEnd.Add(
            Unowned([](const Ref<wire::SC_GodsWarAddRound>&) { Board().StartNewRound(); }));
        Board().OnWarEnd.Add(Unowned([this](const Ref<wire::SC_GodsWarEnd>& end) { ended = end; }));
    }

    // What the playback does with each action once it has been shown.
    static void Play() {
        // GetNextAction gives null once the queue is empty, which ends the loop. The Settle
        // afterwards delivers the messages that the emptied queue sets off, such as the end wait.
        for (Ref<wire::GodsWarAction> action = Board().GetNextAction(); action;
             action = Board().GetNextAction()) {
            Board().UpdateAreaToDictionary(action);
        }
        Settle();
    }

    static List<Ref<wire::GodsWarArea>> Living(int armyType) {
        return Board().normalAreaDic.Values().Where(
            [&](const Ref<wire::GodsWarArea>& area) { return area->armyType == armyType; });
    }

    // Each of the lord's units that may act strikes the first rebel, from the cell beside it.
    static void AttackRound() {
        for (const Ref<wire::GodsWarArea>& unit : Living(6)) {
            // The rebels are read again for each unit, because the strike before may have killed
            // the first of them or ended the war.
            const List<Ref<wire::GodsWarArea>> rebels = Living(5);
            if (rebels.IsEmpty() || !Board().CanAction(unit)) {
                continue;
            }
            const Ref<wire::GodsWarPoint> at = rebels.First()->currPoint;
            // The order names the cell to strike from, one to the left of the rebel: for a target
            // at x 43 that is x 42 in the same row. The last argument is the id of the area
            // struck.
            EXPECT_TRUE(Pilot::Await(
                Board().Oper(unit->id, Share(wire::GodsWarPoint{.x = at->x - 1, .y = at->y}), 3,
                             rebels.First()->id)));
            Play();
        }
        Play();
    }

    Ref<wire::SC_GodsWarEnd> ended;
};

TEST_F(WarBoardStandIn, AChapterWonWithNoUnitLostScoresThreeStarsAndMayThenBeSwept) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    EXPECT_EQ(Living(6).Count(), 2);
    EXPECT_EQ(Living(5).Count(), 2);
    EXPECT_TRUE(Board().normalAreaDic.Values().Exists(
        [](const Ref<wire::GodsWarArea>& area) { return area->armyType == 8; }));
    // Six rounds are the limit, so a battle that stalls fails at the assertion below instead of
    // looping without end.
    for (int round = 0; round < 6 && !ended; ++round) {
        AttackRound();
        Play();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->isSucc, 1);
    EXPECT_EQ(ended->score, 3);
    EXPECT_EQ(ended->heros, (List<int>{1003, 1004}));
    EXPECT_FALSE(ended->items.IsEmpty());
    // The end wait was accepted the first time, so it was sent just once.
    EXPECT_EQ(Sent<wire::CS_GodsEndWait>().Count(), 1);
    EXPECT_TRUE(Board().normalAreaDic.IsEmpty());
    EXPECT_EQ(Board().GetChapter(10001)->bestScore, 3);
    EXPECT_TRUE(Board().IsChapterUnLocked(10001));

    const Ref<wire::SC_GodsWarClear> swept = Pilot::Await(Board().ClearChapter(10001, 1));
    ASSERT_TRUE(swept);
    EXPECT_FALSE(swept->items.IsEmpty());
    EXPECT_EQ(Board().GetChapter(10001)->surplusNum, 1);
    // A chapter not won with three stars gives no sweep.
    const Ref<wire::SC_GodsWarClear> refused = Pilot::Await(Board().ClearChapter(10002, 1));
    // A refused sweep still brings an answer, one without items, so a non-null result does not
    // mean that rewards were given.
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->items.IsEmpty());
}

TEST_F(WarBoardStandIn, AnOrderOutOfTurnOrAgainIsRefused) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    const Ref<wire::GodsWarArea> unit = Living(6).First();
    // Order 6 keeps the unit on its own cell and names no target. It still uses up the unit's
    // turn, so the second call is refused.
    const auto rest = [&] { return Pilot::Await(Board().Oper(unit->id, unit->currPoint, 6, 0)); };
    EXPECT_TRUE(rest());
    Play();
    EXPECT_FALSE(rest());
    EXPECT_FALSE(Pilot::Await(Board().Oper(Living(5).First()->id, unit->currPoint, 6, 0)));
}

TEST_F(WarBoardStandIn, TheAutoBattlePlaysTheLordsTurnAMomentInAndLocksItsSwitchAWhile) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    ASSERT_TRUE(Pilot::Await(Board().SetAuto(true)));
    ASSERT_TRUE(Board().IsAutoBattle());
    EXPECT_GT(Board().warAuto->insTime, 0);
    // Switching on sets insTime, and until that lock has passed the opposite switch is refused.
    EXPECT_FALSE(Pilot::Await(Board().SetAuto(false)));
    // Nothing has been played yet at this point, so the echo found after the wait comes from the
    // automatic turn.
    EXPECT_TRUE(Sent<wire::CS_GodsWarAddRound>().IsEmpty());
    Pilot::Wait(2);
    Play();
    // The lord's units acted by themselves, and his turn's end was echoed.
    EXPECT_FALSE(Sent<wire::CS_GodsWarAddRound>().IsEmpty());
    EXPECT_TRUE(Board().actionQueue.IsEmpty());
    // Round 1 on all of the lord's units means that each has acted in the first round. Unit 1 must
    // also stand elsewhere than x 42, so acting included a move.
    EXPECT_TRUE(Living(6).All([](const Ref<wire::GodsWarArea>& unit) { return unit->round == 1; }));
    EXPECT_NE(Board().GetAreaFromAllById(1)->currPoint->x, 42);
}

TEST_F(WarBoardStandIn, AQuitEndsInDefeatAndARunningBoardGreetsTheNextLogin) {
    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    // The stand-in knows the chapter's board by its map.
    const int mapId = TabtoyLoaderExtension::ToGodsWarDefine(10001)->mapId;
    EXPECT_FALSE(Pilot::Await(UIUtils::NormalRequest(wire::CS_GodsWarQuit{.insId = mapId + 1})));
    EXPECT_TRUE(Pilot::Await(UIUtils::NormalRequest(wire::CS_GodsWarQuit{.insId = mapId})));
    Settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->isSucc, 0);
    EXPECT_EQ(ended->score, 0);

    ASSERT_TRUE(Pilot::Await(Board().JoinMap(10001, Teams())));
    // Entering the manager again goes through a login while the board still runs. The chapter to
    // reopen, its areas and its clock must all be there without another join.
    Enter<GodsWarManager>();
    EXPECT_TRUE(Board().NeedReconnect());
    EXPECT_EQ(Board().ReconnectData->insId, 10001);
    EXPECT_EQ(Board().normalAreaDic.Count(), 7);
    EXPECT_TRUE(Board().warInfo);
}

}  // namespace
}  // namespace r47
