#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/shop/windows/daily_recharge_view.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct DailyRecharges : GameTest {
    DailyRecharges() { Enter<ItemManager, DailyRechargeManager>(); }
};

Ref<wire::DailyRechargeStruct> Entry(int id, int state) {
    return Share(wire::DailyRechargeStruct{.id = id, .state = state});
}

TEST_F(DailyRecharges, TheBarCountsTheDaysCompletedAfterTheFirst) {
    for (const auto& [days, fill] :
         List<std::pair<int, float>>{{0, 0}, {1, 0}, {4, 0.5F}, {7, 1}}) {
        EXPECT_FLOAT_EQ(DailyRechargeView::ProgressOf(days), fill) << days;
    }
}

TEST_F(DailyRecharges, TodaysLineSaysWhatIsMissingAndNothingWithoutAToday) {
    const auto window = UIManager::Instance()
                            .OpenWindowReturnWin("DailyRechargeView", PopUp)
                            .As<DailyRechargeView>();
    Settle();
    for (const auto& [now, recharged, state, line] : List<std::tuple<int, int, int, std::string>>{
             {3, 5, 0, "Recharged today: 5. Recharge 7 more for today's reward."},
             {3, 40, 0, "Recharged today: 40. Recharge 0 more for today's reward."},
             {3, 12, 1, "Today's reward is waiting to be claimed."},
             {3, 12, 2, "Today's reward has been claimed. Come back tomorrow."},
             // The server names a day that its list lacks.
             {9, 12, 1, ""}}) {
        window->ShowData(Share(wire::SC_OpenDailyRechargePanel{
            .nowRecharge = recharged,
            .rewardInfo = {Entry(7, 1), Entry(3, state), Entry(1, 2)},
            .nowDayId = now}));
        EXPECT_EQ(window->data.contentText->Text(), line) << now << " " << state;
    }
    EXPECT_EQ(window->data.itemGrid->ItemUsed.Count(), 0);
    // Entries in any order stand by day, the last one named as such.
    const auto name = [&](int i) {
        return window->data.rewardGrid->ItemUsed[i]
            ->GetComponent<DailyRechargeRewardItem>()
            ->valueLbl->Text();
    };
    EXPECT_EQ(name(0), "1d");
    EXPECT_EQ(name(1), "3d");
    EXPECT_EQ(name(2), "Last day");
    // The last day wears its own look; every day shows its state, and only a reached one its
    // claim.
    const auto day = [&](int i) {
        return window->data.rewardGrid->ItemUsed[i]->GetComponent<DailyRechargeRewardItem>();
    };
    for (const auto& [i, last, mask, ready] : List<std::tuple<int, bool, int, bool>>{
             {0, false, DailyRechargeRewardItem::RECIEVED, false},
             {1, false, DailyRechargeRewardItem::FINISH, true},
             {2, true, DailyRechargeRewardItem::FINISH, true}}) {
        EXPECT_EQ(day(i)->maxSelectGroup->node()->ActiveSelf(), last) << i;
        EXPECT_EQ(day(i)->selectGroup->node()->ActiveSelf(), !last) << i;
        EXPECT_EQ((last ? day(i)->maxSelectGroup : day(i)->selectGroup)->index, mask) << i;
        EXPECT_EQ(day(i)->completeObj->ActiveSelf(), ready) << i;
    }
}

// The stand-in's event is each lord's own: the sample lord recharged and claimed its first two
// days, and a new lord has neither; each is on the event's third day with nothing recharged today.
TEST_F(DailyRecharges, TheServerGivesANewLordNoDayOfTheSampleLordsClaimed) {
    const auto claimed = [] {
        const Ref<wire::SC_OpenDailyRechargePanel> panel =
            Pilot::Await(Manager<DailyRechargeManager>().GetDailyPanel());
        EXPECT_TRUE(panel);
        List<int> days;
        for (const Ref<wire::DailyRechargeStruct>& day :
             panel ? panel->rewardInfo : List<Ref<wire::DailyRechargeStruct>>()) {
            if (day->state == 2) {
                days.Add(day->id);
            }
        }
        return std::tuple(panel ? panel->nowDayId : 0, panel ? panel->nowRecharge : -1, days);
    };
    EXPECT_EQ(claimed(), std::tuple(3, 0, List<int>{1, 2}));
    Enter<ItemManager, DailyRechargeManager>("new lord");
    EXPECT_EQ(claimed(), std::tuple(3, 0, List<int>{}));
}

}  // namespace
}  // namespace r47
