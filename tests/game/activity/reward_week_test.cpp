/*
 * Tests the weekly event's manager without a window: which goods may be sold, when the week ends,
 * which badges are on and how five-element entries are grouped. The tests either put a panel
 * straight into the manager with WeekOf, push one as the server would, or send the request and
 * await its reply. These ways differ in effect, since a pushed panel replaces the stored one but
 * does not move the end of the week.
 */
#include "config/tabtoy_loader.h"
#include "engine/host/settings.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/red_point_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

RewardWeekManager& Week() { return Manager<RewardWeekManager>(); }

struct WeeklyEvent : GameTest {
    WeeklyEvent() { Enter<PlayerManager, RedPointManager, RewardWeekManager>(); }

    static void WeekOf(int type) {
        Week().RewardWeekPanel = Share(wire::SC_RewardWeekPanel{.type = type});
    }
};

TEST_F(WeeklyEvent, AListedGoodSellsOnlyInTheFirstWeekThatListsIt) {
    const auto sold = [](int week, int good) {
        // Week 0 stands for no panel at all, not for a panel of type 0.
        if (week == 0) {
            Week().RewardWeekPanel = nullptr;
        } else {
            WeekOf(week);
        }
        return Week().CanShopItemSold(good);
    };
    EXPECT_TRUE(sold(1, 3101));
    EXPECT_FALSE(sold(2, 3101));
    EXPECT_TRUE(sold(2, 3201));
    EXPECT_TRUE(sold(1, 3102)) << "listed by weeks 1 and 3: the first counts";
    EXPECT_FALSE(sold(3, 3102));
    EXPECT_FALSE(sold(0, 3201)) << "no week known: listed goods wait";
    EXPECT_TRUE(sold(0, 9999)) << "a good no week lists";
}

TEST_F(WeeklyEvent, APushedPanelKeepsTheEndOfTheWeekThatTheLastRequestGave) {
    ASSERT_TRUE(Pilot::Await(Week().Send_CS_RewardWeekPanel()));
    const std::int64_t end = Week().nexttime;
    EXPECT_GT(end, 0);
    // The pushed end is one more than the stored one, so taking it over by mistake would show.
    Push(wire::SC_RewardWeekPanel{.type = 2, .nexttime = end + 1});
    EXPECT_EQ(Week().RewardWeekPanel->type, 2);
    EXPECT_EQ(Week().nexttime, end);
}

TEST_F(WeeklyEvent, TheFirstVisitBadgeIsKeptForEachLord) {
    // The badge's flag is kept in the stored settings, so anything left there could decide the
    // first check.
    StoredSettings::DeleteAll();
    std::int64_t lord = 501;
    // The lambda reads lord by reference, so a plain assignment below changes which player the
    // manager sees.
    facts::playerId.Answer(Unowned([&] { return lord; }));
    EXPECT_TRUE(Week().RedPoint_First());
    Week().SetRedPoint_First(false);
    EXPECT_FALSE(Week().RedPoint_First());
    lord = 502;
    EXPECT_TRUE(Week().RedPoint_First());
    EXPECT_FALSE(Week().RedPoint_Active()) << "a badge the server never sent";
}

TEST_F(WeeklyEvent, FiveElementEntriesGroupByElementWithTheStateOfTheLast) {
    const auto entry = [](int id, int state) {
        return Share(wire::RewardFivePanel{.id = id, .state = state});
    };
    const auto groups = ClientRWFiveInfo::Group(
        wire::SC_RewardFivePanel{.data = {entry(3, 1), entry(1, 0), entry(3, 0)}});
    // Groups stand in the order in which their ids first appear, not sorted: 3 comes before 1.
    EXPECT_EQ(groups.Keys(), (List<int>{3, 1}));
    EXPECT_EQ(groups[3]->nums.Count(), 2);
    EXPECT_EQ(groups[3]->state, 0);
    // The same id with its states turned round gives 1 where the first list gave 0. The last entry
    // therefore decides, not the highest or the lowest state.
    const auto reversed =
        ClientRWFiveInfo::Group(wire::SC_RewardFivePanel{.data = {entry(3, 0), entry(3, 1)}});
    EXPECT_EQ(reversed[3]->state, 1);
}

// The stand-in's week is each lord's own: the sample lord's score and spending with a threshold
// claimed, and a new lord's nothing.
TEST_F(WeeklyEvent, TheServersWeekOfANewLordHoldsNoneOfTheSampleLordsScoreSpendingOrClaims) {
    // Missing replies become -1 and an empty list, so they can't pass for a new lord's zeros.
    const auto week = [] {
        const Ref<wire::SC_RewardWeekPanel> score = Pilot::Await(Week().Send_CS_RewardWeekPanel());
        const Ref<wire::SC_RewardWeekCostPanel> cost =
            Pilot::Await(Week().Send_CS_RewardWeekCostPanel());
        EXPECT_TRUE(score && cost);
        return std::tuple(
            score ? score->score : -1, cost ? cost->cost : -1,
            score ? score->data.Select([](const auto& row) { return row->state; }) : List<int>());
    };
    EXPECT_EQ(week(), std::tuple(420, 260, List<int>{2, 1, 0}));
    Enter<PlayerManager, RedPointManager, RewardWeekManager>("new lord");
    EXPECT_EQ(week(), std::tuple(0, 0, List<int>{0, 0, 0}));
}

}  // namespace
}  // namespace r47
