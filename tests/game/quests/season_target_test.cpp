/*
 * Sends the season-target requests and checks both the answers and the fields of the messages that
 * went out. Each request is awaited to its end before the sent messages are read, so the order of
 * the calls is the order in Sent's lists.
 */
#include "game/common/player/player_manager.h"
#include "game/quests/seasontarget/season_target_requests.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Season : GameTest {
    Season() { Enter<PlayerManager>(); }
};

TEST_F(Season, ThePanelAndTheTasksComeBackAsTheServerSendsThem) {
    const Ref<wire::SC_SeasonTargetPanel> panel = Pilot::Await(SeasonTarget::GetMilityPanelMes());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->level, 1);
    EXPECT_TRUE(Pilot::Await(SeasonTarget::GetMilityWeekMes()));
    // Neither call above names a week, and the first info request goes out with 0.
    EXPECT_EQ(Sent<wire::CS_SeasonTargetInfo>()[0]->week, 0);
}

// The purchase says how it is paid; the sign-in sends no week.
TEST_F(Season, TheRequestsCarryWhatTheServerReads) {
    const Ref<wire::SC_OperState> bought = Pilot::Await(SeasonTarget::BuySeasonTarget(true));
    ASSERT_TRUE(bought);
    EXPECT_NE(bought->state, 1);
    Pilot::Await(SeasonTarget::BuySeasonTarget(false));
    const List<Ref<wire::CS_BuySeasonTarget>> buys = Sent<wire::CS_BuySeasonTarget>();
    ASSERT_EQ(buys.Count(), 2);
    // An argument of true goes out as type 1, false as type 2.
    EXPECT_EQ(buys[0]->type, 1);
    EXPECT_EQ(buys[1]->type, 2);
    Pilot::Await(SeasonTarget::GetMilityTaskReward(900000000001, 2, 17));
    const Ref<wire::CS_SeasonTargetReward> reward = Sent<wire::CS_SeasonTargetReward>()[0];
    // This id does not fit in 32 bits, so a narrowing on the way would change it.
    EXPECT_EQ(reward->id, 900000000001);
    EXPECT_EQ(reward->week, 2);
    EXPECT_EQ(reward->taskId, 17);
    EXPECT_TRUE(Pilot::Await(SeasonTarget::SeasonTargetSign(3)));
    EXPECT_TRUE(Pilot::Await(SeasonTarget::GetSeasonTargetRedPoint()));
}

}  // namespace
}  // namespace r47
