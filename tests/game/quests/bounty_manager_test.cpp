/*
 * Checks how the bounty manager builds its lists from server pages, asks for further pages and
 * reacts to posts, accepts, withdrawals and expiry. Some tests hand pages straight to SaveAccept
 * to control the rows, others await a request that the test's server answers with bounties 501 to
 * 503. The lord's own rows and the open ones are kept in two lists, and rewardInfos joins them
 * with his own first. The cursor and end mark of the latest page decide whether and from where the
 * next request goes out, until ClearAccept starts the list afresh.
 */
#include "engine/scene/time.h"
#include "game/common/player/player_manager.h"
#include "game/quests/bounty/offer_reward_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Bounties : GameTest {
    Bounties() { Enter<PlayerManager, OfferRewardManager>(); }

    static OfferRewardManager& Offers() { return Manager<OfferRewardManager>(); }
    static std::int64_t Own() { return Manager<PlayerManager>().mPlayerData()->id; }

    // Poster 1 and target 2 are neither of them the lord, so a row counts as somebody else's
    // unless a test passes Own(). Both end times lie a minute ahead, which keeps a row from
    // running out during a test.
    static Ref<wire::TaskOne> Task(std::int64_t id, int state, std::int64_t poster = 1,
                                   std::int64_t target = 2) {
        return Share(wire::TaskOne{.xsId = id,
                                   .playerId = poster,
                                   .tarPlayerId = target,
                                   .state = state,
                                   .endTime = Time::UnixMilliseconds() + 60'000,
                                   .endTimeExe = Time::UnixMilliseconds() + 60'000});
    }

    static List<std::int64_t> Ids(const List<Ref<wire::TaskOne>>& rows) {
        return rows.Select([](const Ref<wire::TaskOne>& row) { return row->xsId; });
    }
};

// Only open bounties neither posted by the lord nor aimed at him; his own tasks all stay.
TEST_F(Bounties, APageKeepsTheOpenBountiesOfOthersAndAllTheLordsOwn) {
    // Of the six rows in alllist, 4 and 5 are no longer in state 0, 6 was posted by the lord and 7
    // is aimed at him, which leaves 3 and 8. The rows 1 and 2 of mylist pass unfiltered, whatever
    // their state.
    Offers().SaveAccept(
        wire::SC_XSTaskList{.num = 2,
                            .mylist = {Task(1, 1), Task(2, 2)},
                            .alllist = {Task(3, 0), Task(4, 1), Task(5, 2), Task(6, 0, Own()),
                                        Task(7, 0, 1, Own()), Task(8, 0)},
                            .lastIdx = 8});
    EXPECT_EQ(Ids(Offers().rewardInfos()), (List<std::int64_t>{1, 2, 3, 8}));
    EXPECT_EQ(Offers().rewardNum(), 2);
    EXPECT_EQ(Offers().rewardLastIdx, 8);
    EXPECT_FALSE(Offers().rewardEnd());
}

// Only an end of 1 marks the last page: after any other the next page is still asked for.
TEST_F(Bounties, OnlyAPageWhoseEndIsOneIsTheLast) {
    for (const auto& [end, last] : List<std::pair<int, bool>>{{0, false}, {2, false}, {1, true}}) {
        // Clearing first drops the rows and end mark of the previous round, so each end value is
        // judged by itself.
        Offers().ClearAccept();
        Offers().SaveAccept(
            wire::SC_XSTaskList{.alllist = {Task(11, 0)}, .lastIdx = 8, .end = end});
        EXPECT_EQ(Offers().rewardEnd(), last) << end;
        EXPECT_EQ(Pilot::Await(Offers().GetPanelLB()),
                  last ? OfferRewardManager::AllPagesHeld : OfferRewardManager::PageCame)
            << end;
    }
    // The rounds with end 0 and 2 sent a request each; the round with end 1 was answered from what
    // is held.
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>().Count(), 2);
}

TEST_F(Bounties, TheLastPageIsAskedForOnceUntilTheListStartsAgain) {
    EXPECT_EQ(Pilot::Await(Offers().GetPanelLB()), OfferRewardManager::PageCame);
    EXPECT_TRUE(Offers().rewardEnd());
    EXPECT_EQ(Ids(Offers().rewardInfos()), (List<std::int64_t>{501, 502, 503}));
    // Once the last page is held, the call reports so without sending, and the count of requests
    // stays at 1.
    EXPECT_EQ(Pilot::Await(Offers().GetPanelLB()), OfferRewardManager::AllPagesHeld);
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>().Count(), 1);
    Offers().ClearAccept();
    EXPECT_EQ(Pilot::Await(Offers().GetPanelLB()), OfferRewardManager::PageCame);
    // The first request went out with nothing held, so its cursor is 0.
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>()[0]->idx, 0);
}

// Each page asks from where the one before it ended, and its rows follow those already held:
// the lord's own first, then the open ones, each in the order of the pages.
TEST_F(Bounties, ThePagesAfterTheSecondAskFromTheLastCursorAndKeepTheOrder) {
    // Every page is added to the two lists separately. That is why 2 and 3 from later pages still
    // come before 11, which arrived with the first.
    Offers().SaveAccept(wire::SC_XSTaskList{
        .num = 3, .mylist = {Task(1, 1)}, .alllist = {Task(11, 0)}, .lastIdx = 8});
    Offers().SaveAccept(wire::SC_XSTaskList{
        .num = 2, .mylist = {Task(2, 2)}, .alllist = {Task(12, 0)}, .lastIdx = 17});
    Offers().SaveAccept(wire::SC_XSTaskList{
        .num = 1, .mylist = {Task(3, 1)}, .alllist = {Task(13, 0)}, .lastIdx = 23});
    EXPECT_EQ(Ids(Offers().rewardInfos()), (List<std::int64_t>{1, 2, 3, 11, 12, 13}));
    // The number of accepts left is taken from the newest page, here 3, then 2, then 1, and is not
    // summed.
    EXPECT_EQ(Offers().rewardNum(), 1);
    EXPECT_FALSE(Offers().rewardEnd());
    EXPECT_EQ(Pilot::Await(Offers().GetPanelLB()), OfferRewardManager::PageCame);
    ASSERT_EQ(Sent<wire::CS_XSPanelLB>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>()[0]->idx, 23);
    EXPECT_TRUE(Offers().rewardEnd());
    // The page from the server is split as well: 501 is the lord's own and goes behind 3, while
    // 502 and 503 follow 13.
    EXPECT_EQ(Ids(Offers().rewardInfos()),
              (List<std::int64_t>{1, 2, 3, 501, 11, 12, 13, 502, 503}));
}

TEST_F(Bounties, TheTargetsComeOnceAndThoseWithoutABountyFirst) {
    ASSERT_TRUE(Pilot::Await(Offers().GetPanelFB()));
    // The second call succeeds from the targets already held, so no further request is sent.
    EXPECT_TRUE(Pilot::Await(Offers().GetPanelFB()));
    EXPECT_EQ(Sent<wire::CS_XSPanelFB>().Count(), 1);
    // A player found by search has no bounty yet, so he goes in at index 2, ahead of the one
    // target that has one, and not at the end.
    Offers().AddSearchPlayer(wire::SC_SearchNamePlayer{.playerId = 77, .name = "Lu Fengxian"});
    const List<Ref<wire::ReleaseInfo>>& targets = Offers().releaseinfos();
    ASSERT_EQ(targets.Count(), 4);
    EXPECT_EQ(targets.Last()->isxs, 1);
    EXPECT_EQ(targets[2]->playerId, 77);
}

// A post starts the list again; a withdrawal leaves it.
TEST_F(Bounties, APostStartsTheBountyListAgain) {
    // Fills the list first, as an empty one would not show that the post clears it.
    Pilot::Await(Offers().GetPanelLB());
    ASSERT_TRUE(Pilot::Await(Offers().Send_CS_XSRelease(30102, 1, 150)));
    EXPECT_TRUE(Offers().rewardInfos().IsEmpty());
    EXPECT_FALSE(Offers().rewardEnd());
    const Ref<wire::CS_XSRelease> posted = Sent<wire::CS_XSRelease>()[0];
    EXPECT_EQ(posted->awardRate, 150);
    // The post emptied the list, so it is fetched again to show that the withdrawal keeps it.
    Pilot::Await(Offers().GetPanelLB());
    ASSERT_TRUE(Pilot::Await(Offers().Send_CS_XSCancel(30102)));
    EXPECT_FALSE(Offers().rewardInfos().IsEmpty());
}

TEST_F(Bounties, AnAcceptedBountyJoinsTheLordsOwn) {
    Pilot::Await(Offers().GetPanelLB());
    // Accepting moves the row from the open list to the end of the lord's own, without asking for
    // the page again.
    ASSERT_TRUE(Pilot::Await(Offers().Send_CS_XSReceive(502)));
    EXPECT_EQ(Ids(Offers().rewardMylist), (List<std::int64_t>{501, 502}));
    EXPECT_EQ(Ids(Offers().rewardAlllist), (List<std::int64_t>{503}));
}

TEST_F(Bounties, ABountyRunOutIsTakenAwayAndTold) {
    Offers().SaveAccept(wire::SC_XSTaskList{.mylist = {Task(1, 1)}, .alllist = {Task(2, 0)}});
    int told = 0;
    Offers().RewardDataRefresh.Add(Unowned([&](bool) { ++told; }));
    Offers().DeleteTimeOut(2);
    EXPECT_EQ(Ids(Offers().rewardInfos()), (List<std::int64_t>{1}));
    // No row has the id 99, yet listeners are told all the same, which makes the second notice.
    Offers().DeleteTimeOut(99);
    EXPECT_EQ(told, 2);
    // The times are Unix milliseconds, so 0 is long past. The call with -1 names no bounty but
    // takes this row away by its time, and adds no notice.
    Offers().rewardMylist[0]->endTimeExe = 0;
    Offers().DeleteTimeOut(-1);
    EXPECT_TRUE(Offers().rewardInfos().IsEmpty());
    EXPECT_EQ(told, 2);
}

TEST_F(Bounties, ASearchForNobodyFindsNothing) {
    EXPECT_FALSE(Pilot::Await(Offers().Send_CS_SearchNamePlayer("Nobody at all")));
}

// The stand-in's bounties are each lord's own: the sample lord's accepted one is not a new lord's.
TEST_F(Bounties, TheServerGivesANewLordNoneOfTheSampleLordsAcceptedBounties) {
    // The page must be fetched before the rows are read, since the manager starts with an empty
    // list.
    const auto ids = [] {
        Pilot::Await(Offers().GetPanelLB());
        return Ids(Offers().rewardInfos());
    };
    EXPECT_TRUE(ids().Contains(501));
    // Entering again logs in as a different lord, so the next fetch is answered with that lord's
    // bounties.
    Enter<PlayerManager, OfferRewardManager>("new lord");
    EXPECT_FALSE(ids().Contains(501));
}

}  // namespace
}  // namespace r47
