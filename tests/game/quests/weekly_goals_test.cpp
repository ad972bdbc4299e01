/*
 * Checks the seven-day goals from the server's count of a target's progress to the rows of the
 * page. Some tests change the sandbox lord's state and ask the server for fresh data. Others push
 * a hand-made answer, which the manager takes as its data, and then read the manager, the badge or
 * the page. The page tests open the window before they push, so the pushed data is what the page
 * shows in the end.
 */
#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/quests/sevenday/weekly_goal_window.h"
#include "sandbox/features/city/city.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/quests.h"
#include "ui/badges/badge_facts.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

// The lord's name is handed on to Enter, so a derived fixture can run the same steps as another
// account. The tab pages are set up here, before a test opens one through OpenDay.
struct SevenDays : GameTest {
    explicit SevenDays(const std::string& lord = "demo") {
        Enter<PlayerManager, ItemManager, DropManager, WeeklyGoalManager>(lord);
        TabPageHub::Init();
    }

    static WeeklyGoalManager& Goals() { return Manager<WeeklyGoalManager>(); }

    // Gives null when no window came up, which is how a test tells that a day could not be opened.
    // The half second lets the opening finish before the window is looked for.
    static Handle<WeeklyGoalPage> OpenDay(int day) {
        WeeklyGoalWindow::OpenWindowByDay(day);
        Pilot::Wait(0.5F);
        const Handle<WeeklyGoalWindow> window =
            UIManager::Instance().FindWindow<WeeklyGoalWindow>();
        return window ? window->GetPage<WeeklyGoalPage>() : nullptr;
    }
};

// Plays as an account that has trained no soldiers yet, which the first row of the training test
// relies on.
struct NewLordSevenDays : SevenDays {
    NewLordSevenDays() : SevenDays("rookie") {}
};

// The first day's target, the main hall at its third level, is the palace's level as the server
// tells it: reached, and claimable, only at the third.
TEST_F(NewLordSevenDays, TheMainHallsTargetCountsThePalacesLevel) {
    // The state is held by reference and the palace by its Ref, so a level written below is what
    // the server reads at the next request.
    sandbox::City& city = Stage::Server().AccountOf("rookie")->State<sandbox::City>();
    const Ref<wire::BuildingData> palace = city.buildings.Values().Find(
        [](const Ref<wire::BuildingData>& building) { return building->buildingType == 1001; });
    ASSERT_TRUE(palace);
    // Each row is the level set, then the progress and the state expected: 2 of 3 still gives
    // state 0, and 3 of 3 gives 1, claimable.
    for (const auto& [level, progress, state] :
         List<std::tuple<int, int, int>>{{1, 1, 0}, {2, 2, 0}, {3, 3, 1}}) {
        palace->level = level;
        const Ref<wire::SC_GetSevenDayInfo> info = Pilot::Await(Goals().GetData());
        ASSERT_TRUE(info);
        const Ref<wire::SevenDayTargetData> target = info->eachDay[0]->data[0];
        EXPECT_EQ(target->id, 1);
        EXPECT_EQ(target->cur, progress);
        EXPECT_EQ(target->total, 3);
        EXPECT_EQ(target->state, state) << level;
    }
}

// The second day's first target, "Train 200 soldiers", counts the soldiers that a batch gives the
// lord once it ends, up to its figure and no further.
TEST_F(NewLordSevenDays, TheTrainingTargetCountsTheSoldiersTrainedUpToItsFigure) {
    constexpr int Camp = 103;
    constexpr int Swords = 101;
    // The rows build on each other, as the soldiers add up on one account: none, then 199, then 1
    // more for exactly 200 and a claim, then 5 more, which make 205 while the progress stays at
    // 200.
    for (const auto& [count, progress, state] :
         List<std::tuple<int, int, int>>{{0, 0, 0}, {199, 199, 0}, {1, 200, 1}, {5, 200, 1}}) {
        if (count > 0) {
            const Ref<wire::SC_Training> batch =
                Pilot::Await(SoldierCampManager::Train(Camp, Swords, count, 0));
            ASSERT_TRUE(batch && batch->result > 0) << count;
            // One second past the training time that the answer gives, so the batch has ended
            // before the progress is asked for.
            Pilot::Wait(static_cast<float>(batch->trainData->trainTime) + 1);
        }
        const Ref<wire::SC_GetSevenDayInfo> info = Pilot::Await(Goals().GetData());
        ASSERT_TRUE(info);
        const Ref<wire::SevenDayTargetData> target = info->eachDay[1]->data[0];
        EXPECT_EQ(target->id, 3);
        EXPECT_EQ(target->cur, progress) << count;
        EXPECT_EQ(target->total, 200);
        EXPECT_EQ(target->state, state) << count;
    }
}

// Builds a day with one target for each state given. The ids run from 2 * day - 1, two to a day:
// day 2 has 3 and 4, day 3 has 5 and 6. A third state would take the first id of the next day.
wire::SevenDayEachDayInfo Day(int day, List<int> states) {
    wire::SevenDayEachDayInfo each{.dayId = day};
    for (int i = 0; i < states.Count(); ++i) {
        each.data.Add(Share(wire::SevenDayTargetData{
            .id = 2 * day - 1 + i, .state = states[i], .cur = 1, .total = 0}));
    }
    return each;
}

// State 0 is not reached, 1 claimable and 2 claimed, and a day is due when one of its targets is
// at 1. Day 3 holds 0 and 2 and is not due; day 4 holds 2 and 1 and is. A day missing from the
// data, or no data at all, reads as not due.
TEST_F(SevenDays, ADayIsDueWhileOneOfItsTargetsCanBeClaimed) {
    EXPECT_FALSE(badges::weeklyGoalDue(3));
    Push(wire::SC_GetSevenDayInfo{.eachDay = {Share(Day(3, {0, 2})), Share(Day(4, {2, 1}))},
                                  .endTime = 100});
    EXPECT_FALSE(badges::weeklyGoalDue(3));
    EXPECT_TRUE(badges::weeklyGoalDue(4));
    EXPECT_FALSE(badges::weeklyGoalDue(5));
    Goals().ClearData();
    EXPECT_FALSE(badges::weeklyGoalDue(4));
}

// endTime is a number of seconds left and not a time of day: 10 on arrival, 6 after four seconds,
// and 0 after twelve, where plain subtraction would give -2.
TEST_F(SevenDays, TheTimeLeftCountsFromTheArrivalAndNeverBelowZero) {
    Push(wire::SC_GetSevenDayInfo{.endTime = 10});
    EXPECT_EQ(Goals().GetRemainTimeInSec(), 10);
    Pilot::Wait(4);
    EXPECT_EQ(Goals().GetRemainTimeInSec(), 6);
    Pilot::Wait(8);
    EXPECT_EQ(Goals().GetRemainTimeInSec(), 0);
}

TEST_F(SevenDays, AClaimAnswerChangesItsTargetOnlyWhenTaken) {
    Push(wire::SC_GetSevenDayInfo{.eachDay = {Share(Day(2, {1, 0}))}, .endTime = 100});
    int told = 0;
    Goals().OnDataChanged.Add(Unowned([&](const Ref<wire::SC_GetSevenDayInfo>&) { ++told; }));
    // Result 0 is a refusal: the listeners are not told, although the answer carries the claimed
    // state.
    Push(wire::SC_GetSevenDayTargetRw{.result = 0, .id = 3, .day = 2, .state = 2});
    EXPECT_EQ(told, 0);
    // The same answer with result 1 is taken. Id 3 is day 2's first target, which goes from
    // claimable to claimed.
    Push(wire::SC_GetSevenDayTargetRw{.result = 1, .id = 3, .day = 2, .state = 2});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Goals().Data()->eachDay[0]->data[0]->state, 2);
    // Day 6 is not in the data pushed above, so an error is logged, and the test has to expect it
    // before the push. The listeners are told all the same, which brings the count to 2.
    TestLog::ExpectError("OnScBuySevenDayGift");
    Push(wire::SC_BuySevenDayGift{.result = 1, .dayId = 6, .giftState = 1});
    EXPECT_EQ(told, 2);
}

TEST_F(SevenDays, ADayThatTheTableLacksOpensNothing) {
    // 0 and 8 lie just outside the seven days, and -1 is a negative day.
    for (const int day : {0, 8, -1}) {
        EXPECT_FALSE(OpenDay(day)) << day;
    }
}

// Claimable first, then under way, then claimed; a target without a total has a bar that is a
// number.
TEST_F(SevenDays, ThePageListsClaimableTargetsFirst) {
    const Handle<WeeklyGoalPage> page = OpenDay(2);
    ASSERT_TRUE(page);
    // The targets arrive as claimed, under way, claimable, the reverse of the order expected, so a
    // page that kept the server's order would fail.
    Push(wire::SC_GetSevenDayInfo{
        .eachDay = {Share(wire::SevenDayEachDayInfo{
            .data = {Share(wire::SevenDayTargetData{.id = 3, .state = 2}),
                     Share(wire::SevenDayTargetData{.id = 4, .state = 0}),
                     Share(wire::SevenDayTargetData{.id = 13, .state = 1, .cur = 2})},
            .dayId = 2})},
        .endTime = 100});
    Settle();
    const Handle<WeeklyPageListItem> first =
        Pilot::Expect("target13")->GetComponent<WeeklyPageListItem>();
    // A greater y is higher on the page, so the first row has the greatest.
    EXPECT_GT(first->node()->Position().y, Pilot::Expect("target4")->Position().y);
    EXPECT_GT(Pilot::Expect("target4")->Position().y, Pilot::Expect("target3")->Position().y);
    // Dividing by a total of 0 would give infinity for target 13 and no number at all for target
    // 4. The bar has to read full for the claimable one and empty for the one under way.
    EXPECT_FLOAT_EQ(first->SliderImg->FillAmount(), 1);
    EXPECT_FLOAT_EQ(
        Pilot::Expect("target4")->GetComponent<WeeklyPageListItem>()->SliderImg->FillAmount(), 0);
}

// The second tap comes before the server's answer.
TEST_F(SevenDays, AClaimOrAGiftTappedTwiceIsSentOnce) {
    const Handle<WeeklyGoalPage> page = OpenDay(2);
    ASSERT_TRUE(page);
    Push(wire::SC_GetSevenDayInfo{
        .eachDay = {Share(wire::SevenDayEachDayInfo{
            .data = {Share(wire::SevenDayTargetData{.id = 13, .state = 1, .cur = 2})},
            .dayId = 2})},
        .endTime = 100});
    Settle();
    const Handle<WeeklyPageListItem> target =
        Pilot::Expect("target13")->GetComponent<WeeklyPageListItem>();
    // The tasks are started and held, not awaited, so the second tap falls while the first is
    // still under way.
    [[maybe_unused]] const Task<> first = target->OnClickGet();
    [[maybe_unused]] const Task<> second = target->OnClickGet();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GetSevenDayTargetRw>().Count(), 1);

    // With the answer to the purchase withheld, the first request is still open when the second
    // tap is confirmed.
    Stage::Server().withheld.Add(wire::CS_BuySevenDayGift::Id);
    for (int tap = 0; tap < 2; ++tap) {
        // Each tap brings up a question first, so the steps let that window open before its
        // confirm button is clicked.
        [[maybe_unused]] const Task<> ask = page->OnClickBuyButton();
        Pilot::Step(2);
        UIManager::Instance().FindWindow<MsgWindow>()->ConfirmBtnClick();
        Pilot::Step(2);
    }
    EXPECT_EQ(Sent<wire::CS_BuySevenDayGift>().Count(), 1);
}

// The end stops the count-down, which would write its old time over it a second later.
TEST_F(SevenDays, AnEndedEventsPageKeepsSayingSo) {
    const Handle<WeeklyGoalPage> page = OpenDay(2);
    ASSERT_TRUE(page);
    // An endTime of 0 ends the event. Two seconds are more than one beat of a count-down left
    // running, so its overwriting of the label would show.
    Push(wire::SC_GetSevenDayInfo{.endTime = 0});
    Pilot::Wait(2);
    const Handle<Label> label = page->TimeRemain->node()->GetComponent<Label>();
    EXPECT_EQ(label->Text(), Localized(Texts::SevenDayEnded));
    EXPECT_TRUE(page->EndSymbol->ActiveSelf());
}

TEST_F(SevenDays, ATargetsRewardsAreItemsAndHeroesByTypeIdAndCount) {
    // GetRewards is static and needs no open page. The second of the two rewards is told to be a
    // hero by its Type, since an Id alone does not say which kind it belongs to.
    const auto rewards = WeeklyPageListItem::GetRewards(2);
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->Count(), 2);
    EXPECT_EQ((*rewards)[1].Type, WeeklyPageListItem::HeroReward);
    EXPECT_EQ((*rewards)[1].Id, 1006);
}

}  // namespace
}  // namespace r47
