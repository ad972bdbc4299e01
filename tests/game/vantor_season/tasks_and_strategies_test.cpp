// The match's task and strategy windows against the stand-in's sample match: what each state of a
// task shows and what its buttons send, and when a strategy may be cast, what it costs and on which
// army.
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/season/heroes_war_strategy_window.h"
#include "game/vantor/season/heroes_war_task_window.h"
#include "game/vantor/season/season_conf.h"
#include "game/vantor/vantor_manager.h"
#include "tests/support/game/game_test.h"
#include "texts/items.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// Drives the match's task and strategy windows with records written straight into VantorManager.
// The helpers build a record, open a window or reuse it, and draw it; the tests then press buttons
// by calling the window's own methods, and read back the requests with Sent. Tasks are drawn from
// the record handed to ShowData, while strategies are weighed against several fields of the
// manager: cooldowns, armies and bag. Those fields therefore have to be set before the strategy
// window opens and selects.
VantorManager& War() { return Manager<VantorManager>(); }

// The constructor enters the match's scene and waits for it, because the tests rely on the sample
// cities, armies and bag wherever they set none themselves.
struct VantorTasksAndStrategies : GameTest {
    VantorTasksAndStrategies() {
        Enter<PlayerManager, BuildingManager, ItemManager, VantorManager>();
        Pilot::Await(War().EnterVantorScene());
    }

    // The manager holds the record, as one that came from the server, and the window shows it.
    static Handle<HeroesWarTaskWindow> Tasks(wire::KC_HeroesWarQuests quests) {
        War().heroesWarQuests = Share(std::move(quests));
        Handle<HeroesWarTaskWindow> window =
            UIManager::Instance().FindWindow<HeroesWarTaskWindow>();
        // A window already open is used again, so calling this twice draws the second record over
        // the first. Several tests depend on that to see what a change leaves behind.
        if (!window) {
            window = UIManager::Instance().OpenWindow<HeroesWarTaskWindow>(PopUp);
        }
        window->ShowData(War().heroesWarQuests);
        return window;
    }

    // Builds a record of one task, with one task already counted in completeVal. By default it
    // stands at 1 of 3 and ends in ten minutes; a negative endIn makes one whose time is up. The
    // end is worked out at the call, so two calls give two different ends.
    static wire::KC_HeroesWarQuests Held(int state, int currVal = 1, int maxVal = 3,
                                         std::int64_t endIn = 600 * 1000LL) {
        return {.infos = {Share(wire::HeroesWarQuestInfo{
                    .questsId = 1,
                    .state = state,
                    .currVal = currVal,
                    .maxVal = maxVal,
                    .endTime = UIUtils::ClientTimeMillisecond() + endIn,
                    .reward = {Share(wire::KeyValue{.key = 45, .vue = 30})}})},
                .completeVal = 1};
    }

    static Handle<HeroesWarStrategyWindow> Strategies(int cityId, int strategyId) {
        HeroesWarStrategyWindow::OpenWindow(cityId);
        const Handle<HeroesWarStrategyWindow> window =
            UIManager::Instance().FindWindow<HeroesWarStrategyWindow>();
        // Opening takes the city and selecting takes the strategy; what the tests read, such as
        // costData and UseEnabled, belongs to the strategy selected here.
        window->OnSelect(strategyId);
        return window;
    }
};

TEST_F(VantorTasksAndStrategies, EachStateOfTheHeldTaskShowsItsOwnBlock) {
    struct Case {
        int state;
        bool doing, claim, lost, done;
    };
    // The flags are the running, claim, lost and done blocks in turn. A claimable task shows two
    // of them, the claim and the done one; the other states show one each.
    for (const Case& test : List<Case>{{HeroesWarTaskWindow::Running, true, false, false, false},
                                       {HeroesWarTaskWindow::Claimable, false, true, false, true},
                                       {HeroesWarTaskWindow::Failed, false, false, true, false},
                                       // A claimed task offers no claim again.
                                       {HeroesWarTaskWindow::Done, false, false, false, true}}) {
        // Each state is drawn over the one before, as a window open through the changes is.
        const Handle<HeroesWarTaskWindow> window = Tasks(Held(HeroesWarTaskWindow::Claimable));
        // The claimable state was drawn just before, so its two blocks have to be switched off
        // again wherever the new state does not show them.
        Tasks(Held(test.state));
        EXPECT_TRUE(window->data.TaskView->ActiveSelf());
        EXPECT_EQ(window->data.DoingObj->ActiveSelf(), test.doing) << test.state;
        EXPECT_EQ(window->data.RecieveObj->ActiveSelf(), test.claim) << test.state;
        EXPECT_EQ(window->data.LostObj->ActiveSelf(), test.lost) << test.state;
        EXPECT_EQ(window->data.completeObj->ActiveSelf(), test.done) << test.state;
    }
    // The first number is the completeVal of 1 that Held sets, the second the season's limit.
    const Handle<HeroesWarTaskWindow> window = Tasks(Held(HeroesWarTaskWindow::Failed));
    EXPECT_EQ(window->data.recieveTimesLost->Text(),
              Format("1/{0}", SeasonConf()->taskRecieveMaxTimes));
}

TEST_F(VantorTasksAndStrategies, ATasksProgressStopsAtItsGoal) {
    // The count of 7 is beyond the goal of 3 and is cut to it, so the text is "3/3" and not "7/3".
    const Handle<HeroesWarTaskWindow> window = Tasks(Held(HeroesWarTaskWindow::Running, 7, 3));
    EXPECT_EQ(window->data.progress->Text(), "3/3");
    EXPECT_EQ(window->data.goldNeed->Text(), std::to_string(SeasonConf()->taskCompleteGoldNeed));
    EXPECT_TRUE(window->data.goBtn->ActiveSelf());
}

TEST_F(VantorTasksAndStrategies, TheRewardShowsEachItemWithItsCountAndTipInSmallerCells) {
    const Handle<HeroesWarTaskWindow> window = Tasks(Held(HeroesWarTaskWindow::Claimable));
    // One cell for the one reward in the record: key 45 is the item and vue 30 its count, as the
    // checks below read them back.
    ASSERT_EQ(window->data.rewardGrid->ItemUsed.Count(), 1);
    const Handle<Node> copy = window->data.rewardGrid->ItemUsed[0];
    const Ref<ItemShowControler> shown = copy->GetComponentInChildren<ItemShowView>()->Controler;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ConfigID(), 45);
    EXPECT_EQ(shown->ItemNum(), 30);
    EXPECT_TRUE(shown->IsShowTips);
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 0.7F);
}

TEST_F(VantorTasksAndStrategies, AClaimTappedTwiceIsSentOnceAndTheNextAfterItsAnswer) {
    const Handle<HeroesWarTaskWindow> window = Tasks(Held(HeroesWarTaskWindow::Claimable));
    // Both claims are started before either is awaited, so the second comes while the first still
    // waits for its answer. Awaiting them one after the other would not test the double tap.
    const Task<> first = window->Click_Recieve();
    const Task<> second = window->Click_Recieve();
    Pilot::Await(first);
    Pilot::Await(second);
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuestsAward>().Count(), 1);
    // A claimable task is drawn again, since the claim just answered may have changed what the
    // window shows. The second request then proves that the hold on claims was let go.
    Tasks(Held(HeroesWarTaskWindow::Claimable));
    Pilot::Await(window->Click_Recieve());
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuestsAward>().Count(), 2);
}

TEST_F(VantorTasksAndStrategies, ATaskIsTakenWhileTheLimitAllowsAndRefusedAtIt) {
    const int limit = SeasonConf()->taskRecieveMaxTimes;
    // No infos means no task held, which brings up the view for taking one in place of the task
    // itself.
    const Handle<HeroesWarTaskWindow> window = Tasks({.completeVal = limit});
    EXPECT_TRUE(window->data.RecieveView->ActiveSelf());
    EXPECT_EQ(window->data.recieveTimes->Text(), Format("{0}/{0}", limit));
    // At the limit the click ends in a tip and no request goes out. One below it, further down,
    // the same click is sent.
    Pilot::Await(window->Click_GetTask());
    EXPECT_TRUE(Sent<wire::CK_HeroesWarQuestGet>().IsEmpty());
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::NoTasksLeft)));
    Tasks({.completeVal = limit - 1});
    Pilot::Await(window->Click_GetTask());
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuestGet>().Count(), 1);
    // The test does not draw here itself: the change from the taking view to the task comes from
    // the answer to the request.
    EXPECT_TRUE(window->data.TaskView->ActiveSelf()) << "the task taken redraws the window";
}

TEST_F(VantorTasksAndStrategies, ARunningTaskAsksForTheTasksOnceWhenItsTimeIsUp) {
    // The task ends in 1.5 seconds. After the first wait of one second half a second is left and
    // nothing may be asked; after the next the end has passed by half a second.
    Tasks(Held(HeroesWarTaskWindow::Running, 1, 3, 1500));
    Pilot::Wait(1);
    EXPECT_TRUE(Sent<wire::CK_HeroesWarQuests>().IsEmpty());
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuests>().Count(), 1);
    // A server that has not ended the task gives the same passed end again: it is not asked for
    // once more.
    const wire::KC_HeroesWarQuests passed = Held(HeroesWarTaskWindow::Running, 1, 3, -500);
    // The record is built once and shown twice so that both drawings carry the same end. That end
    // is not the one asked about before, so it is worth one request, which brings the total to 2.
    Tasks(passed);
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuests>().Count(), 2);
    // The same end again adds nothing, and the total stays at 2 through two more seconds.
    Tasks(passed);
    Pilot::Wait(2);
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuests>().Count(), 2);
}

TEST_F(VantorTasksAndStrategies, AStrategyIsUsableOnlyOnTheCitiesAndArmiesItIsFor) {
    // The sample match: camp 0 holds its home 1 and city 31; city 2 is camp 1's home.
    struct Case {
        int strategy, city;
        bool usable;
    };
    // Strategy 3 is for a city of another camp: it works on 2 and not on the camp's own 31.
    // Strategy 5 is for an own city but not the home, so 31 passes while 1 and 2 do not.
    for (const Case& test : List<Case>{{3, 2, true},
                                       {3, 31, false},
                                       {5, 31, true},
                                       {5, 1, false},
                                       {5, 2, false},
                                       {1, 2, true}}) {
        // A record without cooldowns or strategies in force, so that only the city and the armies
        // decide the outcome.
        War().currentStrategyData = Share(wire::KC_HeroesWarStrategy{});
        const Handle<HeroesWarStrategyWindow> window = Strategies(test.city, test.strategy);
        EXPECT_EQ(window->UseEnabled(), test.usable) << test.strategy << " on " << test.city;
        window->FinishWindow();
        // A short wait after closing, so that the next case opens its window once this one has
        // gone.
        Pilot::Wait(0.1F);
    }
    War().Vn_ArmyInfo = Share(wire::KC_HeroesWarArmyInfo{});
    // Strategy 1 on city 2 was usable in the last case above. With the list of armies emptied, the
    // same choice is not.
    EXPECT_FALSE(Strategies(2, 1)->UseEnabled()) << "no army to hasten";
}

TEST_F(VantorTasksAndStrategies, AStrategyInForceOverItsCooldownSaysSoAndIsWeighedAgainAfter) {
    // Both ends are reckoned from one reading of the clock, which keeps them exactly three seconds
    // apart: in force for 2 seconds, cooling down for 5.
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    War().currentStrategyData = Share(wire::KC_HeroesWarStrategy{
        .cd = {Share(wire::HWStrategy{.id = 3, .endTime = now + 5000})},
        .liveTime = {Share(wire::HWStrategyCity{.cityId = 2, .endTime = now + 2000, .id = 3})}});
    const Handle<HeroesWarStrategyWindow> window = Strategies(2, 3);
    // Both times are running here, and the one in force is the one named.
    EXPECT_EQ(window->cdTitle->Text(), Localized(Texts::WarStrategyInForce));
    EXPECT_FALSE(window->UseEnabled());
    // The count ticks by the second, and ends within one of the end.
    Pilot::Wait(3.5F);
    // At 3.5 seconds the strategy is no longer in force, having ended at 2, but its cooldown lasts
    // until 5, so it still cannot be used.
    EXPECT_EQ(window->cdTitle->Text(), Localized(Texts::StrategyCooldown));
    EXPECT_FALSE(window->UseEnabled());
    Pilot::Wait(3);
    EXPECT_EQ(window->useTimeTxt->Text(), Localized(Texts::StrategyReady));
    // By now 6.5 seconds have gone. OnSelect was called once, at the start, so the window itself
    // has weighed the strategy again when the count ended.
    EXPECT_TRUE(window->UseEnabled()) << "usable without choosing it again";
}

TEST_F(VantorTasksAndStrategies, ASeasonItemPaysInTheStrategyWindowButNotInTheArmiesWindow) {
    War().currentStrategyData = Share(wire::KC_HeroesWarStrategy{});
    // The war orders are in the season's bag alone.
    const Handle<HeroesWarStrategyWindow> window = Strategies(2, 1);
    // The pair is the item's id and the number needed: one of item 4601.
    EXPECT_EQ(window->costData, IntPair(4601, 1));
    EXPECT_TRUE(window->enaugh);
    // For a strategy cast on an army the click opens the window of armies instead of sending, so
    // the awaited call ends with no request made.
    Pilot::Await(window->ClickUse());
    const Handle<HeroesWarStrategyUseWindow> armies =
        UIManager::Instance().FindWindow<HeroesWarStrategyUseWindow>();
    ASSERT_TRUE(armies);
    // The same strategy is priced differently here: 30 gold in place of the one war order.
    EXPECT_EQ(armies->costData, IntPair(HeroesWarStrategyWindow::GoldId, 30));
    EXPECT_TRUE(Sent<wire::CK_HeroesWarStrategy>().IsEmpty()) << "the army is chosen first";
}

TEST_F(VantorTasksAndStrategies, TheArmiesWindowChoosesTheFirstArmyStandingAndCastsWithIt) {
    // Army 1 is in state 3 and army 2 in state 1. State 1 is the one that counts as standing, so
    // the second army is chosen although the first comes before it.
    War().Vn_ArmyInfo = Share(wire::KC_HeroesWarArmyInfo{
        .army = {Share(wire::HeroesWarArmyInfo{.armyId = 1, .state = 3, .cityId = 1}),
                 Share(wire::HeroesWarArmyInfo{.armyId = 2, .state = 1, .cityId = 31})}});
    HeroesWarStrategyUseWindow::OpenWindow(2);
    const Handle<HeroesWarStrategyUseWindow> window =
        UIManager::Instance().FindWindow<HeroesWarStrategyUseWindow>();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->items.Count(), 2);
    EXPECT_EQ(window->GetSelectArmy(), 2);
    EXPECT_FALSE(window->items[0]->selectObj->ActiveSelf());
    EXPECT_TRUE(window->items[1]->selectObj->ActiveSelf());
    window->items[0]->OnClick();
    // One army is chosen at a time: clicking the first takes the mark from the second.
    EXPECT_FALSE(window->items[1]->selectObj->ActiveSelf());
    Pilot::Await(window->ClickUse());
    const List<Ref<wire::CK_HeroesWarStrategy>> sent = Sent<wire::CK_HeroesWarStrategy>();
    ASSERT_EQ(sent.Count(), 1);
    // For an army the request names no city: cityId stays 0 and armyId carries the target. A city
    // strategy, tested below, does the reverse.
    EXPECT_EQ(sent[0]->cityId, 0);
    EXPECT_EQ(sent[0]->id, 2);
    EXPECT_EQ(sent[0]->armyId, 1);
    War().Vn_ArmyInfo = Share(wire::KC_HeroesWarArmyInfo{
        .army = {Share(wire::HeroesWarArmyInfo{.armyId = 1, .state = 3, .cityId = 1}),
                 Share(wire::HeroesWarArmyInfo{.armyId = 2, .state = 3, .cityId = 31})}});
    // Opened anew after the record changed, so that the choice is made from the new states and not
    // from the click above.
    HeroesWarStrategyUseWindow::OpenWindow(2);
    EXPECT_EQ(UIManager::Instance().FindWindow<HeroesWarStrategyUseWindow>()->GetSelectArmy(), 1)
        << "none standing: the first";
}

TEST_F(VantorTasksAndStrategies, ACityStrategyIsRefusedBeyondWhatIsHeldAndElseAskedAndSent) {
    War().currentStrategyData = Share(wire::KC_HeroesWarStrategy{});
    // One war order of the two that the fire costs.
    War().Vn_WarBag =
        Share(wire::KC_HeroesWarBag{.inside = {Share(wire::KeyValue{.key = 4601, .vue = 1})}});
    Handle<HeroesWarStrategyWindow> window = Strategies(2, 3);
    // Whether a strategy may be used here and whether it can be paid for are kept apart:
    // UseEnabled is true while enaugh is false, and it is the click that refuses.
    ASSERT_TRUE(window->UseEnabled());
    EXPECT_EQ(window->costData, IntPair(4601, 2));
    EXPECT_FALSE(window->enaugh);
    Pilot::Await(window->ClickUse());
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::NothingToUse)));
    EXPECT_TRUE(Sent<wire::CK_HeroesWarStrategy>().IsEmpty());
    // The window is closed and given a moment before the bag changes, so that the next one opens
    // anew and weighs the cost of 2 against the 3 held.
    window->FinishWindow();
    Pilot::Wait(0.1F);

    War().Vn_WarBag =
        Share(wire::KC_HeroesWarBag{.inside = {Share(wire::KeyValue{.key = 4601, .vue = 3})}});
    window = Strategies(2, 3);
    EXPECT_TRUE(window->enaugh);
    // Not awaited, unlike the refused click above: the cast waits for the question to be answered,
    // and the taps that answer it come in the next lines.
    window->ClickUse();
    Pilot::Tap("MsgWindow/~\"x2\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    const List<Ref<wire::CK_HeroesWarStrategy>> sent = Sent<wire::CK_HeroesWarStrategy>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->cityId, 2);
    EXPECT_EQ(sent[0]->id, 3);
    // The city is the target, so no army is named.
    EXPECT_EQ(sent[0]->armyId, 0);
    Pilot::Wait(1.5F);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroesWarStrategyWindow>())
        << "a strategy cast closes the window";
}

}  // namespace
}  // namespace r47
