/*
 * Checks the guild manager, which keeps the client's record of the guild and brings it up to date
 * from answers and server pushes. Requests are awaited against the sandbox server, and the tests
 * then compare the returned message, the kept records, the raised events and the number of
 * requests sent. One fixture enters as the leader of a guild, the other as a guest without one.
 * Several tests remove or replace records on purpose, to show that the manager copes with data
 * that is absent, repeated or not its own.
 */
#include "game/common/guild/gang_manager.h"

#include "game/common/player/player_manager.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_manager.h"

namespace r47 {
namespace {

GangManager& Gang() { return Manager<GangManager>(); }

struct Leader : GameTest {
    Leader() { Enter<PlayerManager, RedPointManager, GangManager>(); }
};

struct Guest : GameTest {
    Guest() { Enter<PlayerManager, RedPointManager, GangManager>("guest"); }
};

TEST_F(Leader, TheDemoLordEntersAsTheLeaderOfHisGuild) {
    EXPECT_EQ(Gang().GetGangDuty(), 1);
    EXPECT_EQ(Gang().GangName(), "Peach Garden");
    ASSERT_TRUE(Gang().gangHouseData);
    // The badge tells a known salary state from none at all: the leader has a value here, while a
    // guest gets an empty optional.
    EXPECT_EQ(badges::guildSalary(), std::optional(1));
    EXPECT_EQ(badges::guildHelpCount(), 2);
    const Ref<wire::SC_GangMain> main = Pilot::Await(Gang().GangMain());
    ASSERT_TRUE(main);
    // The answer itself is kept, not a copy, so changes made later through mainData are seen by
    // whoever holds the message.
    EXPECT_EQ(Gang().mainData, main);
    EXPECT_EQ(main->gang->unitCurr, 12);
    EXPECT_EQ(Gang().activeInfo->gangId, main->gang->gangId);
    EXPECT_TRUE(Pilot::Await(Gang().GetMemberList()));
    EXPECT_EQ(Gang().memberList.Count(), 12);
    EXPECT_EQ(Gang().GetGangMailLists().Count(), 11) << "all but the lord himself";
}

TEST_F(Guest, AGuestHasNoGuildAndNoDuty) {
    EXPECT_EQ(Gang().GetGangDuty(), 0);
    EXPECT_EQ(Gang().GangName(), "None");
    EXPECT_FALSE(badges::guildSalary());
    Push(wire::SC_GangCastlePanel{.base = Share(wire::GangCantleBase{.gangId = 7})});
    EXPECT_FALSE(Gang().gangFlagData) << "another guild's panel is passed on, not kept";
    // A panel without a castle has no owner to compare, so it must be handled before its guild id
    // is read.
    Push(wire::SC_GangCastlePanel{});
    EXPECT_FALSE(Gang().gangFlagData);
}

// The pages hold 5, 5 and 4 guilds, so the count goes 5, 10, 14 and the end is reached with the
// third request.
TEST_F(Guest, TheJoinListPagesOnUntilItsEndWithAnEmptyName) {
    EXPECT_FALSE(Gang().listEnd());
    ASSERT_TRUE(Pilot::Await(Gang().GetGangLists(true, 2, 0, 0, 0, 0, "")));
    EXPECT_EQ(Gang().gangSideDic.Count(), 5);
    EXPECT_FALSE(Gang().listEnd());
    ASSERT_TRUE(Pilot::Await(Gang().GetGangListsOther()));
    EXPECT_EQ(Gang().gangSideDic.Count(), 10) << "a load-more goes on from the last page";
    // With the first argument false and the same conditions as before, this goes on to the next
    // page instead of starting again.
    ASSERT_TRUE(Pilot::Await(Gang().GetGangLists(false, 2, 0, 0, 0, 0, "")));
    EXPECT_EQ(Gang().gangSideDic.Count(), 14);
    EXPECT_TRUE(Gang().listEnd());
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Count(), 3);
    // Past the end the two calls differ: GetGangLists succeeds with what is already loaded, while
    // GetGangListsOther reports that there was nothing more.
    EXPECT_TRUE(Pilot::Await(Gang().GetGangLists(false, 2, 0, 0, 0, 0, "")));
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Count(), 3) << "nothing is asked past the end";
    EXPECT_FALSE(Pilot::Await(Gang().GetGangListsOther()));

    // A changed condition starts again from the first page, and so does a changed name.
    ASSERT_TRUE(Pilot::Await(Gang().GetGangLists(false, 1, 0, 0, 0, 0, "")));
    const List<Ref<wire::CS_GangAllJoin>> restart = Sent<wire::CS_GangAllJoin>();
    ASSERT_EQ(restart.Count(), 4);
    EXPECT_EQ(restart[3]->idx, 0);
    EXPECT_EQ(restart[3]->apply, 1);
    // The new name also empties the guilds found before, so one match is left and not one added to
    // the old ones.
    ASSERT_TRUE(Pilot::Await(Gang().GetGangLists(false, 2, 0, 0, 0, 0, "Tig")));
    EXPECT_EQ(Gang().gangSideDic.Count(), 1);
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>()[4]->name, "Tig");
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>()[4]->idx, 0);
}

TEST_F(Leader, RecordsAreFollowedToTheirEndAndARepeatingServerIsNotFollowedForEver) {
    ASSERT_TRUE(Pilot::Await(Gang().GetHistory(0)));
    EXPECT_EQ(Gang().historyList.Count(), 12);
    const List<Ref<wire::CS_GangHistory>> pages = Sent<wire::CS_GangHistory>();
    ASSERT_EQ(pages.Count(), 3);
    // Each request names the last index of the page before: 0, then 5, then 10, until the server
    // marks the end.
    EXPECT_EQ(pages[1]->idx, 5);
    EXPECT_EQ(pages[2]->idx, 10);

    for (const bool boss : {false, true}) {
        // Returning true replaces the server's own answer and false lets the request through. The
        // history always ends at index 3, so its second page repeats the first; the boss record
        // moves on by 3 each time and never repeats.
        Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
            if (request.Is<wire::CS_GangHistory>()) {
                session.Push(wire::SC_GangHistory{
                    .lastIdx = 3, .end = 0, .history = {Share(wire::GangHistory{.id = 1})}});
                return true;
            }
            if (request.Is<wire::CS_GangBossRecord>()) {
                session.Push(wire::SC_GangBossRecord{
                    .lastIdx = 3 + request.As<wire::CS_GangBossRecord>()->idx, .end = 0});
                return true;
            }
            return false;
        });
        Gang().historyList.Clear();
        // Both give up with false since no page was marked as the last.
        EXPECT_FALSE(Pilot::Await(boss ? Gang().GetBossRecord(0) : Gang().GetHistory(0)));
        if (!boss) {
            EXPECT_EQ(Gang().historyList.Count(), 2) << "the page that came again ends it";
        } else {
            // As its index keeps growing, the boss record can be stopped by the limit on pages
            // alone.
            EXPECT_EQ(Sent<wire::CS_GangBossRecord>().Count(), GangManager::MaxRecordPages);
        }
    }
}

// Each record is taken away before the call that would update it. The server has accepted the
// change all the same, so the call must report success and skip the missing record.
TEST_F(Leader, SuccessesKeepWhenTheLocalRecordIsMissing) {
    EXPECT_TRUE(Pilot::Await(Gang().GetMemberList()));
    Gang().memberList.Clear();
    EXPECT_TRUE(Pilot::Await(Gang().GangSetDuty(9111, 3)));
    EXPECT_TRUE(Pilot::Await(Gang().GangMemberKick(9122)));
    Gang().mainData = nullptr;
    EXPECT_TRUE(Pilot::Await(Gang().ModifyNotice("Drill at dawn.")));
    Gang().gangHouseData = nullptr;
    EXPECT_TRUE(Pilot::Await(Gang().GetSalary()));
    EXPECT_TRUE(Pilot::Await(Gang().LeaveGang(9105, "Guan Yunchang")));
    // The main data are gone by now, yet the lord's new duty is known after the handover.
    EXPECT_EQ(Gang().GetGangDuty(), 8);
}

TEST_F(Leader, HandingTheLeadOverMakesTheLordAPlainMember) {
    // Main data and members are loaded first, since the handover can be seen only in records that
    // are held.
    Pilot::Await(Gang().GangMain());
    Pilot::Await(Gang().GetMemberList());
    int changes = 0;
    Gang().OnGangMainDataChange.Add(Unowned([&] { ++changes; }));
    ASSERT_TRUE(Pilot::Await(Gang().LeaveGang(9105, "Guan Yunchang")));
    EXPECT_EQ(Gang().memberList[9105]->duty, 1);
    // 10001 is the lord himself: he takes duty 8 as the new leader takes duty 1.
    EXPECT_EQ(Gang().memberList[10001]->duty, 8);
    EXPECT_EQ(Gang().mainData->duty, 8);
    EXPECT_EQ(Gang().mainData->gang->headName, "Guan Yunchang");
    // Several records change, but the listeners are told once.
    EXPECT_EQ(changes, 1);
}

TEST_F(Leader, AnExpulsionEmptiesTheGuildButKeepsItsMainData) {
    Pilot::Await(Gang().GangMain());
    Pilot::Await(Gang().GetMemberList());
    int kicks = 0;
    Gang().OnBeKick.Add(Unowned([&] { ++kicks; }));
    Push(wire::SC_GangBeKick{});
    EXPECT_EQ(kicks, 1);
    EXPECT_TRUE(Gang().memberList.IsEmpty());
    EXPECT_FALSE(Gang().activeInfo);
    // The main data remain after the expulsion, so their presence does not prove membership;
    // GangName gives "None" in spite of them.
    EXPECT_TRUE(Gang().mainData);
    EXPECT_EQ(Manager<PlayerManager>().mPlayerData()->gangId, 0);
    EXPECT_EQ(Gang().GangName(), "None");
    Pilot::Expect("\"You have been removed from your guild.\"");
}

TEST_F(Leader, PushesKeepTheirRecordsAndRaiseTheirEvents) {
    int helpDirty = 0;
    List<int> counts;
    Gang().OnGangHelpInfoDirtyChange.Add(Unowned([&] { ++helpDirty; }));
    Gang().OnGangHelpCountChange.Add(Unowned([&](int count) { counts.Add(count); }));
    // The count is already 2 on entering. The first push repeats it and raises just the count
    // event; the second, 4, also marks the help list as out of date.
    Push(wire::SC_GangHelpSize{.num = 2});
    Push(wire::SC_GangHelpSize{.num = 4});
    EXPECT_EQ(helpDirty, 1) << "only a changed count is news";
    EXPECT_EQ(counts, (List<int>{2, 4}));

    int members = 0;
    Gang().OnMemberChange.Add(Unowned([&] { ++members; }));
    // A push without a member, or with player id 0, names nobody and must neither add an entry nor
    // raise the event.
    Push(wire::SC_GangUnitInfo{});
    Push(wire::SC_GangUnitInfo{.usal = Share(wire::GangUnitMsg{.playerId = 0})});
    EXPECT_EQ(members, 0);
    Push(wire::SC_GangUnitInfo{.usal = Share(wire::GangUnitMsg{.playerId = 9, .name = "Jian"})});
    EXPECT_EQ(members, 1);
    EXPECT_EQ(Gang().memberList[9]->name, "Jian");

    Gang().activeInfo = nullptr;
    // With no active info held, the main data create it, and guild id and duty are taken over from
    // them.
    Push(wire::SC_GangMain{.gang = Share(wire::GangBaseInfo{.gangId = 77}), .duty = 3});
    ASSERT_TRUE(Gang().activeInfo);
    EXPECT_EQ(Gang().activeInfo->gangId, 77);
    EXPECT_EQ(Gang().GetGangDuty(), 3);

    Push(wire::SC_GangApplyList{.infos = {Share(wire::GangApplyList{.playerId = 5})}});
    EXPECT_EQ(Gang().applyList.Count(), 1);
    TestLog::ExpectError("twice");
    // The list is refused as a whole, not cut down to its first entry, so the application of
    // player 5 from the push before stays.
    Push(wire::SC_GangApplyList{.infos = {Share(wire::GangApplyList{.playerId = 6}),
                                          Share(wire::GangApplyList{.playerId = 6})}});
    EXPECT_TRUE(TestLog::Has(LogLevel::Error,
                             "The server sent the guild's applications with a player twice: 6"));
    EXPECT_TRUE(Gang().applyList.ContainsKey(5)) << "a list that names one player twice is refused";
}

// The first stage is open from the start. Stage 2 stays locked until the science before it reaches
// level 3 of 3: it stands at 1, the first SetScienceData brings it to 2 and the second to 3, which
// opens the stage.
TEST_F(Leader, ScienceStagesOpenOnceTheStageBeforeIsFinished) {
    EXPECT_FALSE(Gang().IsLock(1));
    EXPECT_TRUE(Gang().IsLock(2));
    ASSERT_TRUE(Pilot::Await(Gang().GetGangScienceList()));
    EXPECT_TRUE(Gang().IsLock(2)) << "logging is at level 1 of 3";
    Gang().SetScienceData(2);
    EXPECT_TRUE(Gang().IsLock(2));
    Gang().SetScienceData(2);
    EXPECT_FALSE(Gang().IsLock(2));
    EXPECT_EQ(Gang().gangScienceList[2]->endTime, 0);
    EXPECT_EQ(badges::guildScienceDonations(), std::pair(2, 10));
}

TEST_F(Leader, BossRewardsAreParsedOnceAndNoneForAnUnknownBoss) {
    EXPECT_FALSE(Gang().GetGangBossRewards(1));
    const Ref<RankRewards> rewards = Gang().GetGangBossRewards(9201);
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->rewards.Count(), 4);
    // The second call returns the same object, so the rewards were kept and not parsed again.
    EXPECT_EQ(Gang().GetGangBossRewards(9201), rewards);
}

TEST_F(Leader, TheOwnCastlePanelIsAskedForByTheGuildsId) {
    // Asking with 0 means the lord's own guild: the request goes out with its real id, 501, and
    // the answer is kept, unlike another guild's panel.
    const Ref<wire::SC_GangCastlePanel> panel = Pilot::Await(Gang().GetGangFlagPanel(0));
    ASSERT_TRUE(panel);
    EXPECT_EQ(Sent<wire::CS_GangCastlePanel>()[0]->gangId, 501);
    EXPECT_EQ(Gang().gangFlagData, panel);
}

}  // namespace
}  // namespace r47
