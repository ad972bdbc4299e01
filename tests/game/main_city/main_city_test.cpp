/*
 * Checks the main city's windows in two ways: static helpers are called directly with numbers, and
 * whole windows are opened in a running game session. For the second kind the fixture's
 * constructor enters the managers, then the test pushes or grants state, opens the window, calls
 * its handlers and taps the message box. Settle stands between an action and most checks, and
 * WaitUntil where a longer exchange has to end first. Tests of a refusal look both at what the
 * player is told and at what was sent or done.
 */
#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/list_row.h"
#include "game/city/building_tips.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "game/main_city/windows/build_level_up_window.h"
#include "game/main_city/windows/hospital_window.h"
#include "game/main_city/windows/main_city_pop_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/speed_up_window.h"
#include "net/wire/army.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/list_view.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

TEST(TipButtonMenu, FansItsButtonsBelowTheBuilding) {
    struct Case {
        int count;
        float fan;
        List<float> angles;
    };
    // The angles are evenly spaced and mirrored about 0, so an odd count has a button at 0 and an
    // even count has none there. Three buttons at a fan of 100 stand 60 apart, five at 150 stand
    // 47.5 apart.
    const Case cases[] = {
        {0, 100, {}},
        {1, 100, {0}},
        {2, 100, {-36.6667F, 36.6667F}},
        {3, 100, {-60, 0, 60}},
        {4, 100, {-86.6667F, -28.8889F, 28.8889F, 86.6667F}},
        {5, 150, {-95, -47.5F, 0, 47.5F, 95}},
    };
    for (const Case& c : cases) {
        const List<float> angles = TipButtonMenu::SlotAngles(c.count, c.fan, 10);
        // The counts must agree before the loop, which indexes both lists by the same slot.
        ASSERT_EQ(angles.Count(), c.angles.Count()) << c.count;
        for (int i = 0; i < angles.Count(); ++i) {
            EXPECT_NEAR(angles[i], c.angles[i], 0.01) << c.count << " buttons, slot " << i;
        }
    }
}

TEST(MainCityPopWindow, SizesItsPanelByTheButtonsShown) {
    EXPECT_EQ(MainCityPopWindow::PanelSize(1), Vector2(204, 122));
    // Three buttons still fit the height of one, 122; the fourth keeps the width of 407 and adds
    // 91 to the height for a second row.
    EXPECT_EQ(MainCityPopWindow::PanelSize(3), Vector2(407, 122));
    EXPECT_EQ(MainCityPopWindow::PanelSize(4), Vector2(407, 213));
}

TEST(MainCityWindow, MovesTheLeftColumnForLongScreensAndFormatsRates) {
    EXPECT_TRUE(MainCityWindow::IsLongScreen(2340, 1080));
    // 1920 / 1080 is about 1.778, just under the limit of 161 / 90, about 1.789, while 2340 / 1080
    // is about 2.167.
    EXPECT_FALSE(MainCityWindow::IsLongScreen(1920, 1080));
    // The quotient in single precision lies just above 161/90 in double precision.
    EXPECT_TRUE(MainCityWindow::IsLongScreen(1610, 900));
    // The last power written out in full is 9,999,999. From ten million on the text takes another
    // form, which is left open here: the check only says that it is not the plain digits.
    EXPECT_EQ(MainCityPlayerBlock::FormatPower(9'999'999), "9999999");
    EXPECT_NE(MainCityPlayerBlock::FormatPower(10'000'000), "10000000");
    const std::string gain = MainCityWindow::PackageResourcesString(0);
    const std::string loss = MainCityWindow::PackageResourcesString(-5);
    EXPECT_NE(gain.find("+0/h"), std::string::npos) << gain;
    EXPECT_EQ(loss.find('+'), std::string::npos) << loss;
    EXPECT_NE(loss.find("-5/h"), std::string::npos) << loss;
    // A rate of zero counts as a gain, so it carries the plus sign and the green colour.
    EXPECT_EQ(gain, ColorUtils::withColor("+0/h", ColorUtils::GREEN));
    EXPECT_EQ(loss, ColorUtils::withColor("-5/h", ColorUtils::RED));
}

TEST(BuildLevelUpWindow, CutsTimeAndCostsByTheLordsBonuses) {
    // 600 / 1.2 - 10 is 490, whereas 600 * 0.8 - 10 would be 470, so the rate of 0.2 divides the
    // time and does not take a fifth off it.
    EXPECT_EQ(BuildLevelUpWindow::UpgradeSeconds(600, 10, 0.2F), 490);
    EXPECT_EQ(BuildLevelUpWindow::UpgradeSeconds(600, 0, 0), 600);
    // A tenth off 1001 leaves 900.9, which is expected as 901.
    EXPECT_EQ(BuildLevelUpWindow::ReducedCost(1001, 0, 0.1F), 901);
    // The flat cut comes after the rate: 900.9 less 901 is not above zero, while taking 901 off
    // first would leave 100 and a cost of 90. A cut larger than the cost may thus give zero or
    // less.
    EXPECT_LE(BuildLevelUpWindow::ReducedCost(1001, 901, 0.1F), 0);
}

// A work whose time the test sets.
class TimedWork : public ISpeedUpMenuLogic {
public:
    float TotalTime() const override { return 600; }
    int RemainingTime() const override { return remaining; }
    std::string ProductName() const override { return "Work"; }
    void TimeOverCallBack() override { ++timeOvers; }
    // Reports success and counts the call but leaves the remaining time alone, so that time moves
    // only when a test sets it.
    Task<bool> SpeedUp(int, int) override {
        ++speedUps;
        co_return true;
    }
    Task<bool> Cancel() override { co_return true; }
    int FuncitonID() const override { return function; }
    // Function 12 stands for healing in these tests and is the one kind of work that cannot be
    // cancelled.
    bool CanCancel() const override { return function != 12; }

    int remaining = 400;
    int function = 2;
    int timeOvers = 0;
    int speedUps = 0;
};

struct SpeedUp : GameTest {
    SpeedUp() { Enter<PlayerManager, BuffManager>(); }

    // Sends the lord's bonus as the server would. Type 3 is the free building time and type 4 the
    // free research time.
    static void FreeSeconds(int type, int seconds) {
        Push(wire::SC_Additives{.all = {Share(wire::Additive{.type = type, .value = seconds})}});
    }
};

TEST_F(SpeedUp, ShowsTheFreeFinishOnceTheBonusCoversTheTimeLeftAndClosesAtTheEnd) {
    FreeSeconds(3, 300);
    const auto work = New<TimedWork>();
    OpenSpeedUpWindow(work);
    Settle();
    const auto window = UIManager::Instance().FindWindow<SpeedUpWindow>();
    ASSERT_TRUE(window);
    // Index 1 is the ordinary state and 2 the free finish. With 400 s left and 300 s free, the
    // work is not yet covered.
    EXPECT_EQ(window->BtnSelect->index, 1);
    // Exactly the free time left already counts as covered, so the limit itself belongs to the
    // free finish.
    work->remaining = 300;
    Settle();
    EXPECT_EQ(window->BtnSelect->index, 2);
    // At zero the window calls the work's time-over callback, once, and closes itself.
    work->remaining = 0;
    Settle();
    EXPECT_EQ(work->timeOvers, 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<SpeedUpWindow>());
}

TEST_F(SpeedUp, ShowsTheTimeLeftAndItsCostAsItOpens) {
    const auto work = New<TimedWork>();
    OpenSpeedUpWindow(work);
    // There is no Settle before these checks, so the texts must be filled in while the window
    // opens and not by a later update.
    const auto window = UIManager::Instance().FindWindow<SpeedUpWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->time->Text(), UIUtils::ToTimespanFormatStrInShort(400));
    EXPECT_FALSE(window->speedUpCostNum->Text().empty());
}

TEST_F(SpeedUp, ResearchAsksItsOwnBonusAndOtherWorkNeverFinishesFree) {
    // 9000 s would cover the 400 s left many times over, so index 1 below shows that neither
    // research, function 5, nor training, function 4, looks at the building bonus.
    FreeSeconds(3, 9000);
    for (const int function : {5, 4}) {
        const auto work = New<TimedWork>();
        work->function = function;
        OpenSpeedUpWindow(work);
        Settle();
        const auto window = UIManager::Instance().FindWindow<SpeedUpWindow>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->BtnSelect->index, 1) << function;
        // Closed before the next round, so that FindWindow there finds the window of the new work.
        window->FinishWindow();
        Settle();
    }
}

// A haste that is not held is bought for gold, after a yes, and used at once; a lord short of the
// gold is told so and asked nothing.
struct Hastes : GameTest {
    Hastes() { Enter<PlayerManager, BuffManager, ItemManager>(); }

    // The first haste that the open speed-up window shows for which `matches` holds.
    static Handle<SpeedUpOption> Shown(FunctionRef<bool(const SpeedUpOption&)> matches) {
        // The speed-up window must be open when this is called. Only rows now on show are
        // searched; rows without an option are passed over, and an empty handle comes back when
        // none matches, which callers assert on.
        const auto window = UIManager::Instance().FindWindow<SpeedUpWindow>();
        for (const Handle<ListRow>& each : window->uGUIListView->ShownRows()) {
            const auto option = each->node()->GetComponentInChildren<SpeedUpOption>();
            if (option && matches(*option)) {
                return option;
            }
        }
        return {};
    }
};

TEST_F(Hastes, AreBoughtOnlyWithTheGoldAndAYesAndThenUsed) {
    const auto work = New<TimedWork>();
    OpenSpeedUpWindow(work);
    Settle();
    const Handle<SpeedUpOption> row =
        Shown([](const SpeedUpOption& option) { return option.option->price > 0; });
    ASSERT_TRUE(row);
    const int price = row->option->price;
    row->BuyItem();
    Pilot::Tap(Format(R"(MsgWindow/~"Spend {0} ")", price));
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    // The first purchase was cancelled, so nothing may have gone to the server yet.
    EXPECT_TRUE(Sent<wire::CS_FastBuyItem>().IsEmpty());
    row->BuyItem();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    // The haste has to be bought before it can be used, so the test waits for the work to be sped
    // up and only then looks at the request that was sent.
    Pilot::WaitUntil([&] { return work->speedUps == 1; }, "the haste to be used");
    EXPECT_EQ(Sent<wire::CS_FastBuyItem>().Last()->itemId, row->option->define->id);

    const int gold = UIUtils::GetItemNumByConfigId(10);
    // Item 10 is the gold. Spending gold - price + 1 leaves price - 1, one short of the price;
    // with a price of 50, 49 are left.
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - price + 1}}));
    Settle();
    row->BuyItem();
    Pilot::Expect(R"(~"Not enough gold to buy it.")");
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    // Still the one request of the confirmed purchase: the refused one added none.
    EXPECT_EQ(Sent<wire::CS_FastBuyItem>().Count(), 1);
    EXPECT_EQ(work->speedUps, 1);
}

// Using several hastes proposes what the time beyond the free time needs, rounded up, or what the
// lord holds when that is less.
TEST_F(Hastes, UsingSeveralProposesWhatTheTimeLeftNeeds) {
    constexpr int FiveMinutes = 2101;
    Push(wire::SC_Additives{.all = {Share(wire::Additive{.type = 3, .value = 100})}});
    // Up to ten at a time, so that the dialog takes the count proposed.
    TabtoyLoaderExtension::ToItemDefine.Find(FiveMinutes)->isBatch = 10;
    sandbox::Grant(Session(), {{FiveMinutes, 10}});
    Settle();
    const auto work = New<TimedWork>();
    OpenSpeedUpWindow(work);
    Settle();
    const Handle<SpeedUpOption> row =
        Shown([](const SpeedUpOption& option) { return option.option->define->id == FiveMinutes; });
    ASSERT_TRUE(row);
    ASSERT_EQ(row->option->sec, 300);
    // With 100 s free and 300 s a haste, 1000 s leaves 900 and needs 3; 701 leaves 601, just over
    // two hastes, so 3; 700 leaves 600, so 2. The last case needs 3 as well but only 2 are held.
    for (const auto& [remaining, held, proposed] :
         List<std::tuple<int, int, int>>{{1000, 10, 3}, {701, 10, 3}, {700, 10, 2}, {1000, 2, 2}}) {
        work->remaining = remaining;
        // This can only lower the number held, so the cases must be listed with the held count
        // never rising.
        const int spent = UIUtils::GetItemNumByConfigId(FiveMinutes) - held;
        if (spent > 0) {
            ASSERT_TRUE(sandbox::Spend(Session(), {{FiveMinutes, spent}}));
            Settle();
        }
        row->ChooseCount();
        Settle();
        const auto dialog = UIManager::Instance().FindWindow<ItemUseDialogWindow>();
        ASSERT_TRUE(dialog) << remaining;
        // The proposed count is both the slider's upper end and its starting value.
        EXPECT_EQ(dialog->InputSlider->Max(), proposed) << remaining << " s, " << held << " held";
        EXPECT_EQ(dialog->InputSlider->Num.Value(), proposed)
            << remaining << " s, " << held << " held";
        dialog->FinishWindow();
        Settle();
    }
}

// A haste is refused as needless only where the free finish stands in its place: a research
// within the lord's free research time, never one within only his free building time, nor a
// training or a healing.
TEST_F(Hastes, AreRefusedAsNeedlessOnlyBesideTheFreeFinish) {
    constexpr int FiveMinutes = 2101;
    sandbox::Grant(Session(), {{FiveMinutes, 10}});
    const struct {
        int function;
        int buffType;
        bool refused;
    } cases[] = {{5, 4, true}, {5, 3, false}, {4, 3, false}, {12, 3, false}};
    for (const auto& [function, buffType, refused] : cases) {
        // The second case relies on this push replacing the bonuses of the first: if the 300 s of
        // type 4 stayed in force, the research would be refused again.
        Push(wire::SC_Additives{.all = {Share(wire::Additive{.type = buffType, .value = 300})}});
        Settle();
        const auto work = New<TimedWork>();
        work->function = function;
        // 149 s lies within the 300 s of either bonus, so the outcome depends only on whether this
        // work asks for that type of bonus.
        work->remaining = 149;
        OpenSpeedUpWindow(work);
        Settle();
        const auto window = UIManager::Instance().FindWindow<SpeedUpWindow>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->BtnSelect->index, refused ? 2 : 1) << function << " " << buffType;
        const Handle<SpeedUpOption> row = Shown(
            [](const SpeedUpOption& option) { return option.option->define->id == FiveMinutes; });
        ASSERT_TRUE(row);
        ASSERT_NE(row->option->sec, 0);
        // Used directly from the row, as the hastes are already held. A refusal shows as a
        // speed-up count that stays at 0.
        row->SpeedUp();
        Settle();
        EXPECT_EQ(work->speedUps, refused ? 0 : 1) << function << " " << buffType;
        window->FinishWindow();
        Settle();
    }
}

TEST_F(SpeedUp, HealingHasNothingToCancelAndOnlyCloses) {
    const auto work = New<TimedWork>();
    work->function = 12;
    OpenSpeedUpWindow(work);
    Settle();
    // Work that cannot be cancelled gets no question: the call just closes the window.
    UIManager::Instance().FindWindow<SpeedUpWindow>()->Cancel();
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<SpeedUpWindow>());
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST(MainCityOpenQueue, StartsOneStepAFrameAndWaitsAtOneThatHasNotEnded) {
    List<std::string> started;
    List<Ref<IMainCityOpenQueueElem>> queue;
    const auto step = [&](std::string name, bool endsAtOnce) {
        auto elem = New<IMainCityOpenQueueElem>();
        // A plain pointer is captured because a Ref inside the callback that the element stores
        // would make the element hold itself.
        IMainCityOpenQueueElem* self = elem.Get();
        elem->run = Unowned([&started, name, endsAtOnce, self] {
            started.Add(name);
            self->isCompleted = endsAtOnce;
        });
        queue.Add(elem);
        return elem;
    };
    step("nothing to show", true);
    const Ref<IMainCityOpenQueueElem> waiting = step("a pop-up", false);
    step("after it", true);

    MainCityWindow::StepOpenQueue(queue);
    EXPECT_EQ(started, List<std::string>{"nothing to show"});
    // A step that ends while it runs leaves the queue in the same call, and the next one is not
    // started until another call.
    EXPECT_EQ(queue.Count(), 2);
    MainCityWindow::StepOpenQueue(queue);
    // The second of these calls finds the pop-up still unfinished: it neither runs it again nor
    // goes on to the step behind it.
    MainCityWindow::StepOpenQueue(queue);
    EXPECT_EQ(started, (List<std::string>{"nothing to show", "a pop-up"}));
    EXPECT_EQ(queue.Count(), 2);
    // Stands for the player closing the pop-up. Two more calls are enough to drop it and to run
    // and drop the last step.
    waiting->isCompleted = true;
    MainCityWindow::StepOpenQueue(queue);
    MainCityWindow::StepOpenQueue(queue);
    EXPECT_EQ(started, (List<std::string>{"nothing to show", "a pop-up", "after it"}));
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct Hospital : GameTest {
    Hospital() {
        Enter<PlayerManager, BuffManager, SoldierManager, HospitalManager, ItemManager>();
    }

    static Handle<HospitalWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<HospitalWindow>();
        Settle();
        return window;
    }

    static int ShownCostRows(const Handle<HospitalWindow>& window) {
        int shown = 0;
        // The cost rows are siblings of the template resMod, which is left out of the count
        // itself, as are hidden rows and children that are no cost rows.
        for (const Ref<Node>& child : window->resMod->node()->Parent()->Children()) {
            shown += child->ActiveSelf() && child->GetComponent<HospitalResItem>() &&
                             child.Get() != window->resMod->node().Get()
                         ? 1
                         : 0;
        }
        return shown;
    }
};

TEST_F(Hospital, RefillsItsCostRowsInPlaceAndCatchesUpOnReturn) {
    const auto window = Open();
    ASSERT_FALSE(window->leftList.IsEmpty());
    const int rows = ShownCostRows(window);
    EXPECT_GT(rows, 0);
    // Counts hidden children too, so a refresh that made new rows instead of reusing the old ones
    // would show here even if the visible number stayed right.
    const int pooled = window->resMod->node()->Parent()->ChildCount();
    window->Refresh();
    window->Refresh();
    EXPECT_EQ(ShownCostRows(window), rows);
    EXPECT_EQ(window->resMod->node()->Parent()->ChildCount(), pooled);

    // A choice of nobody needs nothing; a change while the window is hidden shows on its return.
    window->OnSelectAll();
    // The window opens with wounded chosen, so the first OnSelectAll clears the choice; the other
    // tests use it in the same way to choose nobody.
    EXPECT_EQ(ShownCostRows(window), 0);
    window->HideWindow();
    // An empty list means that no wounded are left. It arrives while the window is hidden, so
    // RestoreWindow has to read the manager's state again.
    Manager<HospitalManager>().OnInjuredSoldierUpdate({});
    window->RestoreWindow();
    Settle();
    EXPECT_TRUE(window->leftList.IsEmpty());
    EXPECT_TRUE(window->emptyObj->ActiveSelf());
}

// Healing at once asks its price in gold, and is refused with a word for want of the gold or of
// the resources, before anything is asked or sent.
TEST_F(Hospital, HealingAtOnceAsksItsPriceAndWantsTheGoldAndTheResources) {
    const auto window = Open();
    ASSERT_FALSE(window->leftList.IsEmpty());
    // Both conditions must hold at the start, or the first click would be refused before it asked
    // for the price.
    ASSERT_TRUE(window->isResEnough);
    ASSERT_GT(window->goldNeed, 0);
    const auto heals = [] { return Stage::Server().Received<wire::CS_Treatment>(); };
    window->OnQuikCureBtnClick();
    Pilot::Expect(Format(R"(MsgWindow/~"Spend {0} ")", window->goldNeed));
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    EXPECT_TRUE(heals().IsEmpty());

    const int gold = UIUtils::GetItemNumByConfigId(10);
    // Leaves goldNeed - 1, one gold too few.
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - window->goldNeed + 1}}));
    Settle();
    window->OnQuikCureBtnClick();
    Pilot::Expect(R"(~"Not enough ")");
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));

    // The gold is still one short here, yet the message expected is the one about resources, so
    // that check has to come first.
    window->isResEnough = false;
    window->OnQuikCureBtnClick();
    Pilot::Expect(R"(~"Not enough resources to heal them.")");
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    Settle();
    EXPECT_TRUE(heals().IsEmpty());
}

// A heal that the server takes tells how many were healed; a heal of nobody tells nothing.
TEST_F(Hospital, AHealThatTheServerTakesTellsHowManyWereHealed) {
    const auto window = Open();
    ASSERT_FALSE(window->leftList.IsEmpty());
    List<int> healed;
    signals::soldiersHealed.Listen(Unowned([&](int count) { healed.Add(count); }));
    window->OnSelectAll();
    window->OnCureBtnClick();
    Settle();
    // The heal of nobody must raise no signal, so the list holds only the real heal at the end.
    EXPECT_TRUE(healed.IsEmpty());
    // After the choice was cleared, this picks two of the first kind only, and the signal must
    // carry that 2.
    window->leftList.First()->curNum.SetValue(2);
    window->OnCureBtnClick();
    Pilot::WaitUntil([&] { return !healed.IsEmpty(); }, "the heal");
    EXPECT_EQ(healed, List<int>{2});
}

// The wounded are given up only after a yes.
TEST_F(Hospital, GivesUpTheWoundedOnlyAfterAYes) {
    const auto window = Open();
    ASSERT_FALSE(window->leftList.IsEmpty());
    window->leftList.First()->curNum.SetValue(1);
    const auto given = [] { return Stage::Server().Received<wire::CS_GiveUpTreatMent>(); };
    window->GiveUpSelectedSoldier();
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    EXPECT_TRUE(given().IsEmpty());
    window->GiveUpSelectedSoldier();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([&] { return !given().IsEmpty(); }, "the wounded to be given up");
}

// Giving up nobody says so after the yes, and asks nothing of the server.
TEST_F(Hospital, GivingUpNobodySaysToChooseFirst) {
    const auto window = Open();
    ASSERT_FALSE(window->leftList.IsEmpty());
    window->OnSelectAll();
    for (const Ref<HospitalSoldierData>& row : window->leftList) {
        // Makes sure that nobody is chosen, as otherwise the yes below would really give soldiers
        // up.
        ASSERT_EQ(row->curNum.Value(), 0);
    }
    window->GiveUpSelectedSoldier();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(~"Choose the soldiers first.")");
    Settle();
    EXPECT_TRUE(Stage::Server().Received<wire::CS_GiveUpTreatMent>().IsEmpty());
}

// Each row of the wounded shows its kind's name, level and portrait.
TEST_F(Hospital, EachRowShowsItsSoldiersPortrait) {
    const auto window = Open();
    ASSERT_GE(window->leftList.Count(), 2)
        << "two kinds, so that one portrait cannot stand for all";
    const List<Handle<HospitalInjuredListViewItem>> items =
        window->node()->GetComponentsInChildren<HospitalInjuredListViewItem>();
    for (const Ref<HospitalSoldierData>& row : window->leftList) {
        const Ref<SoldierDefine> kind = row->SoldierDef();
        ASSERT_TRUE(kind);
        const std::string name = LanguageManager::ToLanguage(kind->nameId);
        const Handle<HospitalInjuredListViewItem> item =
            items.Find([&](const Handle<HospitalInjuredListViewItem>& each) {
                return each->viewSoldierName->Text() == name;
            });
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->viewSoldierLev->Text(), ToString(kind->level)) << name;
        // The sprite must be there before its name is read on the next line.
        ASSERT_TRUE(item->viewSoldierAvatar->sprite()) << name;
        EXPECT_EQ(item->viewSoldierAvatar->sprite()->name, kind->iconName) << name;
    }
}

}  // namespace
}  // namespace r47
