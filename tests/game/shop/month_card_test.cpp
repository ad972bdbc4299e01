/*
 * Checks the order in which a month card's days are listed, the reward count of a day and the
 * badge for a claim that is due. The first two call static functions with plain values; the badge
 * is read from what MonthCardManager has last heard from the server.
 */
#include "game/shop/windows/month_card_view.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"

namespace r47 {
namespace {

Ref<wire::MonthCardEachDay> Day(int day, int state) {
    return Share(wire::MonthCardEachDay{.day = day, .state = state});
}

struct MonthCards : GameTest {
    MonthCards() { Enter<MonthCardManager>(); }
};

TEST_F(MonthCards, ClaimableDaysComeFirstAndClaimedOnesLast) {
    const List<int> days =
        MonthCardView::Sorted({Day(1, 2), Day(2, 1), Day(3, 0), Day(4, 1), Day(5, 2)})
            .Select([](const Ref<wire::MonthCardEachDay>& day) { return day->day; });
    // State 1 goes before 0, and 0 before 2. Days of the same state keep their order, so 2 stays
    // before 4 and 1 before 5.
    EXPECT_EQ(days, (List<int>{2, 4, 3, 1, 5}));
}

TEST_F(MonthCards, ADayThatTheTableDoesNotDescribeShowsNoCount) {
    EXPECT_EQ(MonthCardItem::RewardCount(1), 500);
    EXPECT_EQ(MonthCardItem::RewardCount(7), 2000);
    EXPECT_EQ(MonthCardItem::RewardCount(30), 500) << "the last day the table describes";
    for (const int day : {0, -3, 31}) {
        EXPECT_EQ(MonthCardItem::RewardCount(day), std::nullopt) << day;
    }
}

TEST_F(MonthCards, TheBadgeFollowsTheDaysThatCanBeClaimed) {
    MonthCardManager& cards = Manager<MonthCardManager>();
    // Before any answer the badge is unknown, which is kept apart from a known false.
    EXPECT_EQ(badges::monthCardDue(), std::nullopt);
    ASSERT_TRUE(Pilot::Await(cards.Send_GetMonthCardInfo()));
    EXPECT_EQ(badges::monthCardDue(), true) << "today's coins wait";
    // Day 1 is claimed and day 2 cannot be claimed yet, so nothing is due although the card is
    // open.
    Push(wire::SC_FreshMonthCardInfo{.open = 1, .day = {Day(1, 2), Day(2, 0)}});
    EXPECT_EQ(badges::monthCardDue(), false);
    Push(wire::SC_FreshMonthCardInfo{.open = 0});
    EXPECT_EQ(badges::monthCardDue(), false);
}

}  // namespace
}  // namespace r47
