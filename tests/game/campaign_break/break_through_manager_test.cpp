/*
 * Tests the break-through ladder from two sides. The first fixture drives the client's manager
 * with pushed messages and stored texts, and checks progress, the saved army, passed dialogs and
 * the requests it sends. The second enters as a new lord, fights battles to their end through the
 * server connection, and checks rewards, experience, opened scenarios and stars from the messages
 * that come back. State carries over between the steps within a test, so the order of pushes,
 * saves and challenges is part of what is checked.
 */
#include "game/campaign/break/break_through_manager.h"

#include "engine/host/settings.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/scenario.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

BreakThroughManager& Ladder() { return Manager<BreakThroughManager>(); }

Ref<wire::ChallengeProgress> ProgressOf(int nandu, int level) {
    return Share(wire::ChallengeProgress{.nandu = nandu, .level = level});
}

struct BreakThrough : GameTest {
    BreakThrough() {
        // Stored texts are cleared before the managers are entered, so that nothing saved by an
        // earlier test can be loaded here.
        StoredSettings::DeleteAll();
        Enter<PlayerManager, BreakThroughManager>();
    }

    // Writes under the key of the current player and leaves the manager untouched; a test calls
    // Load afterwards to have the text read.
    static void Store(std::string_view text) {
        StoredSettings::SetString(BreakThroughManager::GetBreakThroughSaveKey(), text);
    }
};

TEST_F(BreakThrough, AStageIsCompleteUpToItsDifficultysProgress) {
    Push(wire::SC_ChallengeProgress{.progress = {ProgressOf(2, 5), ProgressOf(0, 3)}});
    // A stage id holds the difficulty in its thousands and the level in the rest: 2005 is level 5
    // of difficulty 2, complete at progress 5, while 2006 is one beyond. Difficulty 1 was not
    // pushed and counts as 0, so 1001 is open and 1000, level 0, passes.
    for (const auto& [id, complete] : List<std::pair<int, bool>>{{2005, true},
                                                                 {2004, true},
                                                                 {2006, false},
                                                                 {1001, false},
                                                                 {1000, true},
                                                                 {3, true},
                                                                 {4, false}}) {
        EXPECT_EQ(facts::isChallengeComplete(id), complete) << id;
    }
    // Two entries for difficulty 2 arrive in one message. The last one, level 1, replaces level 4,
    // so 2002 is no longer complete. Stage 3 still rests on the level 3 that the earlier push gave
    // difficulty 0.
    Push(wire::SC_ChallengeProgress{.progress = {ProgressOf(2, 4), ProgressOf(2, 1)}});
    EXPECT_FALSE(Ladder().IsChallengeComplete(2002))
        << "the later entry of a difficulty holds, even lower";
    EXPECT_TRUE(Ladder().IsChallengeComplete(3))
        << "difficulties the message leaves out keep theirs";
}

TEST_F(BreakThrough, TheSandboxPushesTheSampleLordsProgressOnEntry) {
    EXPECT_EQ(Ladder().GetChallengeProgress(0), 4);
    EXPECT_EQ(Ladder().GetChallengeProgress(1), 0);
}

TEST_F(BreakThrough, AStoredArmyLoadsWithoutTheGroupsThatNoTableOrGridTakes) {
    // Only the first and last groups can stay. Between them, one has an unknown hero, 99999, two
    // have positions off the grid, 9 and 5004, and one has an unknown soldier, 77. The dropped
    // group at 4008 does not block the valid one that follows at the same position.
    Store(R"({"armyInfo":[)"
          R"({"pos":2,"heroId":1003,"soldId":101,"soldNum":300,"power":0,"level":0},)"
          R"({"pos":4,"heroId":99999,"soldId":101,"soldNum":300,"power":0,"level":0},)"
          R"({"pos":9,"heroId":1004,"soldId":101,"soldNum":300,"power":0,"level":0},)"
          R"({"pos":5004,"heroId":1005,"soldId":101,"soldNum":300,"power":0,"level":0},)"
          R"({"pos":4008,"heroId":1006,"soldId":77,"soldNum":300,"power":0,"level":0},)"
          R"({"pos":4008,"heroId":1007,"soldId":201,"soldNum":250,"power":12,"level":3}]})");
    Ladder().Load();
    ASSERT_EQ(Ladder().Army->armyInfo.Count(), 2);
    EXPECT_EQ(Ladder().Army->armyInfo[0]->heroId, 1003);
    const wire::GroupInfo& last = *Ladder().Army->armyInfo[1];
    EXPECT_EQ(last.heroId, 1007);
    EXPECT_EQ(last.soldNum, 250);
    EXPECT_EQ(last.power, 12);
    EXPECT_EQ(last.level, 3);
}

TEST_F(BreakThrough, AStoredTextThatIsNoArmyGivesAnEmptyOne) {
    // The texts fail in different ways: no JSON at all, a wrong type for the list, an array at the
    // top, a missing list, blanks, and a word where a number belongs.
    for (const std::string_view text : {"not json", "{\"armyInfo\":7}", "[1,2]", "{}", "   ",
                                        R"({"armyInfo":[{"pos":"north"}]})"}) {
        Store(text);
        // Cleared on every round, so that the empty army checked below must come from this Load
        // and not from the round before.
        Ladder().Army = nullptr;
        Ladder().Load();
        ASSERT_TRUE(Ladder().Army) << text;
        EXPECT_TRUE(Ladder().Army->armyInfo.IsEmpty()) << text;
    }
}

TEST_F(BreakThrough, ASavedArmyLoadsBackForTheSamePlayerOnly) {
    Ladder().Army = Share(wire::ArmyInfoOne{.teamId = 4});
    Ladder().Army->armyInfo.Add(
        Share(wire::GroupInfo{.pos = 2002, .heroId = 1003, .soldId = 102, .soldNum = 80}));
    Ladder().Save();
    const std::string text =
        StoredSettings::GetString(BreakThroughManager::GetBreakThroughSaveKey());
    // The whole text is compared, which fixes the field names and their order. The teamId of 4
    // does not appear in it: only the groups are saved.
    EXPECT_EQ(
        text,
        R"({"armyInfo":[{"pos":2002,"heroId":1003,"soldId":102,"soldNum":80,"power":0,"level":0}]})");
    Ladder().Army = nullptr;
    Ladder().Load();
    ASSERT_EQ(Ladder().Army->armyInfo.Count(), 1);
    EXPECT_EQ(Ladder().Army->armyInfo[0]->soldId, 102);
    EXPECT_TRUE(BreakThroughManager::GetBreakThroughSaveKey().starts_with("BreakThrough_"));
    // From here on the player's id is 77, which changes both keys. Nothing is stored under the new
    // one, so the Load below replaces the army in memory with an empty one instead of keeping the
    // other player's.
    facts::playerId.Answer(Unowned([] { return std::int64_t{77}; }));
    EXPECT_EQ(BreakThroughManager::GetBreakThroughSaveKey(), "BreakThrough_77");
    // The prefix is checked to the letter, since a stored text can only be found again under
    // exactly the key it was saved with.
    EXPECT_EQ(BreakThroughManager::GetDialogPassedSaveKey(), "BreackThrough_passDialog_77");
    Ladder().Load();
    EXPECT_TRUE(Ladder().Army->armyInfo.IsEmpty());
}

TEST_F(BreakThrough, ThePassedDialogsSkipWhatIsNoNumberAndSaveOnlyOnceRead) {
    StoredSettings::SetString(BreakThroughManager::GetDialogPassedSaveKey(), "3,x,,5");
    // The list has not been read yet, so saving must not write. Otherwise an empty list would wipe
    // out the stored dialogs.
    Ladder().SaveDialogPassed();
    EXPECT_EQ(StoredSettings::GetString(BreakThroughManager::GetDialogPassedSaveKey()), "3,x,,5")
        << "not read in this login: left as it was";
    EXPECT_EQ(Ladder().DialogPassed(), (List<int>{3, 5}));
    // DialogPassed gives access to the manager's own list, so the added 1007 reaches the next
    // save. That save also writes the list without the parts that were no numbers.
    Ladder().DialogPassed().Add(1007);
    Ladder().SaveDialogPassed();
    EXPECT_EQ(StoredSettings::GetString(BreakThroughManager::GetDialogPassedSaveKey()), "3,5,1007");
}

TEST_F(BreakThrough, AGrantedChallengeCarriesTheArmyAndAsksToReopen) {
    Ladder().Army = Share(wire::ArmyInfoOne{});
    Ladder().Army->armyInfo.Add(
        Share(wire::GroupInfo{.pos = 2, .heroId = 1003, .soldId = 101, .soldNum = 500}));
    Ladder().Army->armyInfo.Add(
        Share(wire::GroupInfo{.pos = 2004, .heroId = 1004, .soldId = 101, .soldNum = 400}));
    // Both tasks are started before either is awaited. If the first were awaited straight away, it
    // would be over by the second call, which would then count as a new challenge and not as a
    // press during the wait.
    Task<bool> first = Ladder().Challenge(5);
    Task<bool> second = Ladder().Challenge(5);
    EXPECT_TRUE(Pilot::Await(std::move(first)));
    EXPECT_FALSE(Pilot::Await(std::move(second))) << "a second press while the first waits";
    const List<Ref<wire::CS_Challenge>> sent = Sent<wire::CS_Challenge>();
    // One request for two presses: the second call ends with false and sends nothing.
    ASSERT_EQ(sent.Count(), 1);
    ASSERT_EQ(sent[0]->army.Count(), 2);
    EXPECT_EQ(sent[0]->army[1]->heroId, 1004);
    EXPECT_EQ(sent[0]->army[1]->pos, 2004);
    EXPECT_EQ(sent[0]->army[1]->level, 0);
    EXPECT_TRUE(Ladder().shouldOpen);
    EXPECT_EQ(Ladder().lastStartChallengeStage, 5);
}

TEST_F(BreakThrough, ARefusedChallengeLeavesTheWindowClosedAfterwards) {
    Ladder().Army = Share(wire::ArmyInfoOne{});
    // With no groups in the army the call gives false, and neither the wish to reopen nor the last
    // stage is set; the stage stays at -1.
    EXPECT_FALSE(Pilot::Await(Ladder().Challenge(5))) << "no army";
    EXPECT_FALSE(Ladder().shouldOpen);
    EXPECT_EQ(Ladder().lastStartChallengeStage, -1);
}

TEST_F(BreakThrough, ASweepAsksOnceOrForAllAndIgnoresASecondPress) {
    // As with a challenge, the second sweep is started while the first still waits. It yields a
    // null reply, and only one message goes out for the two.
    Task<Ref<wire::SC_QuickChallenge>> once = Ladder().QuickChallenge(1, false);
    Task<Ref<wire::SC_QuickChallenge>> again = Ladder().QuickChallenge(1, true);
    const Ref<wire::SC_QuickChallenge> reply = Pilot::Await(std::move(once));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->info.Count(), 1);
    EXPECT_FALSE(Pilot::Await(std::move(again)));
    const Ref<wire::SC_QuickChallenge> all = Pilot::Await(Ladder().QuickChallenge(1, true));
    ASSERT_TRUE(all);
    // The single sweep above used one of the three challenges, so the sweep for all returns two
    // entries.
    EXPECT_EQ(all->info.Count(), 2) << "the sample's first stage had three challenges left";
    const List<Ref<wire::CS_QuickChallenge>> sent = Sent<wire::CS_QuickChallenge>();
    ASSERT_EQ(sent.Count(), 2);
    // The time field is a choice and not a count: 0 asks for one sweep, 1 for all that remain,
    // even though two were left here.
    EXPECT_EQ(sent[0]->time, 0);
    EXPECT_EQ(sent[1]->time, 1);
    EXPECT_FALSE(Pilot::Await(Ladder().QuickChallenge(4, false))) << "two stars only";
}

// The server's break-through for a new lord, who stands on the first stage: a won challenge pays
// the stage's first reward once and its later one after, counts the lord's experience from what
// he had before it, and lights the stars of the conditions that its figures meet.
struct ServerBreakThrough : GameTest {
    ServerBreakThrough() {
        Enter<PlayerManager, ItemManager, BreakThroughManager>("new lord");
        // The first win raises him a level, which the client reports to a channel that the tests'
        // platform does not set up.
        TestLog::ExpectError("ClientId is null");
        // Both handlers only keep the latest message in a field; Challenge and Scenarios clear
        // that field and wait until it is filled again.
        events.onSC_FightEnd.Add(Handle<Object>(owner),
                                 [this](const Ref<wire::SC_FightEnd>& m) { end = m->end; });
        events.onSC_PlotFightPanel.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_PlotFightPanel>& m) { scenarios = m; });
        ServerConnector::MsgDispatcher() += events;
    }

    // The handlers capture this fixture, so they leave the dispatcher in the destructor's body,
    // before the fields they write to are destroyed.
    ~ServerBreakThrough() override { ServerConnector::MsgDispatcher() -= events; }

    // Challenges the stage with swordsmen in those numbers, one general for each, and watches
    // the battle to its end.
    Ref<wire::FightEnd> Challenge(int stage, const List<int>& soldiers) {
        // Three generals are listed, so soldiers may hold at most three numbers.
        static constexpr int Heroes[] = {1003, 1004, 1005};
        wire::CS_Challenge challenge{.id = stage};
        for (int i = 0; i < soldiers.Count(); ++i) {
            // Each general stands a thousand further on: positions 2, 1002 and 2002.
            challenge.army.Add(Share(wire::ChallengeArmy{
                .heroId = Heroes[i], .soldId = 101, .soldNum = soldiers[i], .pos = 2 + i * 1000}));
        }
        // Cleared before sending. With the last battle's result still in place, the wait below
        // would end at once and return the wrong fight.
        end = nullptr;
        ServerConnector::SendToGameSvr(challenge);
        Pilot::Wait(1);
        // The battle's id is counted here and not read from a reply: a test's first challenge uses
        // 5401, its second 5402.
        ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = battle++});
        Pilot::WaitUntil([this] { return end != nullptr; }, "the challenge's end", 120);
        return end;
    }

    static List<std::pair<int, int>> Items(const wire::FightEnd& fightEnd) {
        return fightEnd.items.Select([](const Ref<wire::ItemSturct>& item) {
            return std::pair(item->itemid, item->itemNum);
        });
    }

    // Which scenarios the server opens to the lord, in turn: 1 where one is open, 0 where locked.
    std::string Scenarios() {
        // Cleared for the same reason as the end in Challenge: the answer must be the one to this
        // request.
        scenarios = nullptr;
        ServerConnector::SendToGameSvr(wire::CS_PlotFightPanel{});
        Pilot::WaitUntil([this] { return scenarios != nullptr; }, "the scenarios");
        std::string open;
        for (const Ref<wire::PlotFightData>& data : scenarios->data) {
            open += data->state != 0 ? "1" : "0";
        }
        return open;
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    // Holds the latest fight's result, null while one is being waited for. Tests may read it after
    // a run of challenges to see the last.
    Ref<wire::FightEnd> end;
    Ref<wire::SC_PlotFightPanel> scenarios;
    std::int64_t battle = 5401;
};

TEST_F(ServerBreakThrough, AFirstWinPaysTheFirstRewardIntoTheBagAndALaterOneTheStagesOwn) {
    const Ref<wire::PlayerData> before = Manager<PlayerManager>().mPlayerData();
    // Level and experience are copied out before the fight, so the checks below compare with the
    // figures from before the win.
    const int level = before->playerLevel;
    const std::int64_t experience = before->experience;
    const int rations = UIUtils::GetItemNumByConfigId(3011);
    const Ref<wire::FightEnd> first = Challenge(1, {5000});
    ASSERT_TRUE(first);
    // A win of 0 means that the lord won; a lost fight carries 1.
    EXPECT_EQ(first->win, 0);
    EXPECT_EQ(Items(*first), (List<std::pair<int, int>>{{12, 8000}, {10, 10}, {3011, 1}}));
    EXPECT_EQ(first->nowLevel, level) << "the bar counts the gain from the level before it";
    EXPECT_EQ(first->nowExp, experience);
    EXPECT_EQ(first->addExp, 120);
    // The bag is counted only after settling, so that the changes that follow the fight's end have
    // arrived.
    Settle();
    EXPECT_EQ(UIUtils::GetItemNumByConfigId(3011), rations + 1);
    const Ref<wire::PlayerData> after = Manager<PlayerManager>().mPlayerData();
    EXPECT_EQ(PlayerManager::CalculatePlayerLevelOutput(level, experience, 120).EndLevel,
              after->playerLevel)
        << "the level that the bar ends on is the lord's";

    // No new level pays copper this time.
    const int copper = UIUtils::GetItemNumByConfigId(12);
    const Ref<wire::FightEnd> again = Challenge(1, {5000});
    ASSERT_TRUE(again);
    EXPECT_EQ(Items(*again), (List<std::pair<int, int>>{{12, 3000}, {25, 2}}));
    Settle();
    EXPECT_EQ(UIUtils::GetItemNumByConfigId(12), copper + 3000);
}

TEST_F(ServerBreakThrough, AFifthStagePaysMoreThanTheFirst) {
    const Ref<wire::FightEnd> won = Challenge(1, {5000});
    ASSERT_TRUE(won);
    ASSERT_FALSE(won->items.IsEmpty());
    // The stages are fought in turn with 11000 up to 14000 swordsmen. The reward compared below is
    // that of the fifth, the last fight that end holds.
    for (int stage = 2; stage <= 5; ++stage) {
        ASSERT_TRUE(Challenge(stage, {9000 + stage * 1000})) << stage;
    }
    EXPECT_EQ(Items(*end), (List<std::pair<int, int>>{{12, 12000}, {10, 18}, {3011, 1}}));
}

// A scenario opens once the lord has passed its stage of the break-through: a new lord has the
// first, which asks for none, and the second once he has passed the third stage, not the second.
TEST_F(ServerBreakThrough, AScenarioOpensOnceTheLordHasPassedItsStage) {
    EXPECT_EQ(Scenarios(), "100");
    for (int stage = 1; stage <= 3; ++stage) {
        const Ref<wire::FightEnd> won = Challenge(stage, {9000 + stage * 1000});
        // A lost fight also returns a result, but without items, so the items are checked to make
        // sure that the stage was really passed.
        ASSERT_TRUE(won && !won->items.IsEmpty()) << stage;
        EXPECT_EQ(Scenarios(), stage < 3 ? "100" : "110") << stage;
    }
}

TEST_F(ServerBreakThrough, TheStarsAreTheConditionsThatTheFightsFiguresMeetInTurn) {
    // Swordsmen of two power each against the first stage's host of some 3,100.
    // The stage allows five challenges; a loss comes on the second.
    for (const auto& [stage, soldiers, star] : List<std::tuple<int, List<int>, int>>{
             {1, {5000}, 8},        // half as strong again: all stand, three quarters left
             {1, {2000}, 8},        // a fifth stronger: three fifths left, the one general stands
             {1, {1650}, 6},        // barely stronger: two fifths left
             {1, {1800, 200}, 7},   // a fifth stronger: the second general falls, over half left
             {1, {1000, 1000}, 6},  // the same, and under half left
             {2, {600}, 5}}) {      // weaker: lost
        const Ref<wire::FightEnd> fightEnd = Challenge(stage, soldiers);
        ASSERT_TRUE(fightEnd);
        EXPECT_EQ(fightEnd->challengeStar, star) << soldiers.Count() << " " << soldiers[0];
        // Stars 6 to 8 go with a win, coded 0, and 5 with a loss, coded 1. Each win here brings
        // items, repeats of stage 1 included, and only the loss brings none.
        EXPECT_EQ(fightEnd->win, star > 5 ? 0 : 1);
        EXPECT_EQ(fightEnd->items.IsEmpty(), star == 5);
    }
}

}  // namespace
}  // namespace r47
