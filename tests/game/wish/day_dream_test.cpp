// The day dream against the sample account: a lord of level 22 with 186,420 power and a main hall
// of level 8. The sandbox's event comes a minute after the lord enters; until then it is over, so
// these tests play the server's panels themselves.
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "game/common/city/building_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/wish/windows/dream_windows.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/seasonal.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {
namespace {

Ref<wire::DayDreamReward> Wish(int id, int confirm = 0, int getDay = 0, int state = 0) {
    return Share(
        wire::DayDreamReward{.id = id, .confirm = confirm, .getDay = getDay, .state = state});
}

// Day 3: the first wish received, the second due today, the third to make, the fourth due
// tomorrow, the fifth out of reach; in the high grade a wish two days off.
wire::SC_DayDreamPanel Panel(bool highOpen = false) {
    const auto low = Share(wire::DayDreamGrade{
        .grade = 1,
        .reward = {Wish(1, 4511, 1, 1), Wish(2, 4502, 2), Wish(3), Wish(4, 4503, 4), Wish(5)},
        .open = 1});
    const auto high = Share(wire::DayDreamGrade{
        .grade = 2,
        .reward = {Wish(6, 4532, 3), Wish(7), Wish(8), Wish(9, 4522, 5), Wish(10, 4606, 6, 1)},
        .open = highOpen ? 1 : 0});
    return {.grade = {low, high},
            .openDay = 3,
            .endtime = UIUtils::ClientTimeMillisecond() + 2 * 24 * 3'600'000LL + 3'630'000};
}

// What a card shows.
enum Face { Locked, Received, CanWish, CannotWish, ReceiveNow, Tomorrow, Wished, Nothing };

Face FaceOf(const DreamActivityItem& card) {
    if (card.lockObj->ActiveSelf()) {
        return Locked;
    }
    if (card.recievedObj->ActiveSelf()) {
        return Received;
    }
    if (card.addObj->ActiveSelf() && card.conditionOk->ActiveSelf()) {
        return CanWish;
    }
    if (card.helpObj->ActiveSelf() && card.notWishedObj->ActiveSelf()) {
        return CannotWish;
    }
    if (card.recieveNowBtn->node()->ActiveSelf()) {
        return ReceiveNow;
    }
    if (card.recieveTomarrowBtn->node()->ActiveSelf()) {
        return Tomorrow;
    }
    return card.wishedObj->ActiveSelf() ? Wished : Nothing;
}

struct DayDream : GameTest {
    DayDream() { Enter<PlayerManager, ItemManager, BuildingManager, GuideManager>(); }

    static void Withhold() { Session().server->withheld.Add(wire::CS_DayDreamPanel::Type.msgId); }

    // Opens the event on a panel that the test gives as the server's answer.
    static Handle<DreamActivityWindow> Open(const wire::SC_DayDreamPanel& panel,
                                            Action<> onClose = nullptr) {
        Withhold();
        const Task<> asked = DreamActivityWindow::AskAndShow(true, std::move(onClose));
        Push(panel);
        Pilot::Await(asked);
        Pilot::Wait(1);
        return UIManager::Instance().FindWindow<DreamActivityWindow>();
    }

    static List<Face> Faces(const Handle<DreamActivityWindow>& window) {
        return window->CardsInUse().Select(
            [](const Handle<DreamActivityItem>& card) { return FaceOf(*card); });
    }

    static Handle<DreamActivityItem> Card(const Handle<DreamActivityWindow>& window, int id) {
        return window->CardsInUse().Find(
            [id](const Handle<DreamActivityItem>& card) { return card->rewardId == id; });
    }
};

TEST_F(DayDream, EachCardShowsItsStateByItsWishAndTheDay) {
    const Handle<DreamActivityWindow> window = Open(Panel());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->dayTxt->Text(), "Day 3 of the dream");
    EXPECT_EQ(window->timeCountDownTxt->Text(), "Ends in 2d 1h 0m");
    EXPECT_EQ(window->days[3]->Text(), "Day 4");
    EXPECT_EQ(Faces(window), (List<Face>{Received, ReceiveNow, CanWish, Tomorrow, CannotWish,
                                         Locked, Locked, Locked, Locked, Locked}));
    EXPECT_TRUE(window->highLockObj->ActiveSelf());
    EXPECT_EQ(window->highCostNumTxt->Text(), "300");
    // The wished item with the count of its pair, named under its picture.
    EXPECT_EQ(Card(window, 2)->rewardItemView->vNum->Text(), "3");
    Pilot::Expect(R"(DreamActivityWindow/"Skill scroll")");
    // Power and hall both fall short; each gives a line.
    EXPECT_EQ(Card(window, 5)->conditionText->Text(), "Power 300K\nPalace level 10");

    // The high grade open: a wish due today, two to make, one two days off, one received.
    Push(Panel(true));
    EXPECT_FALSE(window->highLockObj->ActiveSelf());
    EXPECT_EQ(Faces(window), (List<Face>{Received, ReceiveNow, CanWish, Tomorrow, CannotWish,
                                         ReceiveNow, CanWish, CanWish, Wished, Received}));
}

TEST_F(DayDream, AReceivedCardsStampLeavesItsItemsNameToBeRead) {
    const Handle<DreamActivityWindow> window = Open(Panel());
    ASSERT_TRUE(window);
    const Handle<DreamActivityItem> received = window->CardsInUse()[0];
    ASSERT_EQ(FaceOf(*received), Received);
    const Handle<Label> name = received->rewardItemView->vItemName;
    ASSERT_TRUE(name && name->node()->ActiveInHierarchy());
    EXPECT_FALSE(name->Text().empty());
    EXPECT_FALSE(
        Canvases::ScreenRect(received->recievedObj).Overlaps(Canvases::ScreenRect(name->node())));
}

TEST_F(DayDream, ThePushOfOneWishRedrawsItAndAnUnknownOneChangesNothing) {
    const Handle<DreamActivityWindow> window = Open(Panel());
    Push(wire::SC_DayDreamOne{.reward = Wish(3, 4606, 3)});
    EXPECT_EQ(FaceOf(*Card(window, 3)), ReceiveNow);
    EXPECT_EQ(Card(window, 3)->rewardItemView->vNum->Text(), "5");
    Push(wire::SC_DayDreamOne{.reward = Wish(3, 4606, 3, 1)});
    EXPECT_EQ(FaceOf(*Card(window, 3)), Received);
    Push(wire::SC_DayDreamOne{.reward = Wish(77, 4606, 3, 1)});
    EXPECT_EQ(Faces(window).Count(), 10);
    EXPECT_EQ(FaceOf(*Card(window, 3)), Received);
}

TEST_F(DayDream, ACardOutOfReachTurnsAloneToItsConditions) {
    const Handle<DreamActivityWindow> window = Open(Panel());
    Card(window, 5)->OnAddWishClick();
    Pilot::Wait(0.5F);
    EXPECT_FALSE(Card(window, 5)->rotable->isFront);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DreamWishWindow>());
    Card(window, 3)->rotable->RotateQuik(false);
    Card(window, 5)->OnAddWishClick();
    Pilot::Wait(0.5F);
    EXPECT_TRUE(Card(window, 3)->rotable->isFront);

    // One in reach opens its items, and the choice goes out once however often it is tapped.
    Card(window, 3)->OnAddWishClick();
    Pilot::Step();
    const Handle<DreamWishWindow> wish = UIManager::Instance().FindWindow<DreamWishWindow>();
    ASSERT_TRUE(wish);
    EXPECT_EQ(wish->Pool().GetInUseList().Count(), 3);
    wish->OnSelected(4605, 5);
    wish->OnSelected(4606, 5);
    Pilot::Wait(1);
    const List<Ref<wire::CS_ConfirmDayDream>> sent = Sent<wire::CS_ConfirmDayDream>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.First()->id, 3);
    EXPECT_EQ(sent.First()->grade, 1);
    EXPECT_EQ(sent.First()->itemId, 4605);
}

TEST_F(DayDream, AWishTheServerTakesFliesToTheMiddleAndNoOtherFollows) {
    UIManager::Instance().OpenWindow<DreamWishWindow>(PopUp)->Show({{4606, 5}, {4605, 5}}, 1, 3);
    const Handle<DreamWishWindow> wish = UIManager::Instance().FindWindow<DreamWishWindow>();
    Session().server->withheld.Add(wire::CS_ConfirmDayDream::Type.msgId);
    const Task<> refused = wish->OnSelected(4606, 5);
    Pilot::Wait(0.3F);
    Push(wire::SC_OperState{.state = 0});
    Pilot::Await(refused);
    EXPECT_FALSE(wish->isAni);
    EXPECT_FALSE(wish->wished);

    const Task<> taken = wish->OnSelected(4605, 5);
    Pilot::Wait(0.3F);
    Push(wire::SC_OperState{.state = 1});
    Pilot::Await(taken);
    EXPECT_TRUE(wish->wished);
    ASSERT_EQ(wish->Pool().GetInUseList().Count(), 1);
    EXPECT_EQ(wish->Pool().GetInUseList().First()->btnTxt->Text(), "Wished");
    wish->OnSelected(4605, 5);
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_ConfirmDayDream>().Count(), 2);

    // More items than places: nothing to choose from.
    wish->Show({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, 1, 3);
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DreamWishWindow>());
}

TEST_F(DayDream, UnlockingTheHighGradeAsksItsPriceAndAsksThePanelAgain) {
    const Handle<DreamActivityWindow> window = Open(Panel());
    Session().server->withheld.Add(wire::CS_BuyDayDream::Type.msgId);
    const Task<> unlock = window->OnUnLockHightClick();
    Pilot::Expect(R"(MsgWindow/~"Spend 300")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Push(wire::SC_OperState{.state = 1});
    EXPECT_EQ(Sent<wire::CS_BuyDayDream>().Last()->grade, 2);
    EXPECT_FALSE(window->highLockObj->ActiveSelf());
    EXPECT_TRUE(window->UnLockEffect->ActiveSelf());
    Pilot::Wait(1.1F);
    Push(Panel(true));
    Pilot::Await(unlock);
    EXPECT_FALSE(window->UnLockEffect->ActiveSelf());
    EXPECT_EQ(FaceOf(*Card(window, 7)), CanWish);
}

TEST_F(DayDream, TheCloseActionRunsOnceHoweverTheWindowCloses) {
    int closed = 0;
    const Handle<DreamActivityWindow> window = Open(Panel(), Unowned([&] { ++closed; }));
    window->FinishWindow();
    Pilot::Step(3);
    EXPECT_EQ(closed, 1);

    const Handle<DreamActivityWindow> again = Open(Panel(), Unowned([&] { ++closed; }));
    again->OnWindowCloseClick();
    Pilot::Step(3);
    EXPECT_EQ(closed, 2);

    // An event that is over opens nothing and lets the caller go on.
    Withhold();
    const Task<> over = DreamActivityWindow::AskAndShow(true, Unowned([&] { ++closed; }));
    Push(wire::SC_DayDreamPanel{.finish = 1});
    Pilot::Await(over);
    EXPECT_EQ(closed, 3);
    Pilot::Expect(R"("This event has ended.")");
    EXPECT_FALSE(UIManager::Instance().FindWindow<DreamActivityWindow>());

    // A panel whose end has passed closes the window at once.
    wire::SC_DayDreamPanel ended = Panel();
    ended.endtime = UIUtils::ClientTimeMillisecond() - 1000;
    Open(ended, Unowned([&] { ++closed; }));
    Pilot::Step(3);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DreamActivityWindow>());
    EXPECT_EQ(closed, 4);

    // So does one that ends in this very second.
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    ended.endtime = now - now % 1000 + 999;
    Open(ended, Unowned([&] { ++closed; }));
    Pilot::Step();
    EXPECT_FALSE(UIManager::Instance().FindWindow<DreamActivityWindow>());
    EXPECT_EQ(closed, 5);
}

TEST_F(DayDream, TheDailyOfferAsksOnceADayAndCompletesOnce) {
    StoredSettings::DeleteKey(DreamActivityWindow::firstOpenKey());
    int completed = 0;
    // Outside the city it completes at once, and once only, though the event is over.
    Pilot::Await(DreamActivityWindow::FirstOpen(Unowned([&] { ++completed; })));
    Settle();
    Pilot::Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Sent<wire::CS_DayDreamPanel>().Count(), 1);
    // The same day it asks nothing.
    Pilot::Await(DreamActivityWindow::FirstOpen(Unowned([&] { ++completed; })));
    Settle();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Sent<wire::CS_DayDreamPanel>().Count(), 1);
}

TEST_F(DayDream, TheDailyOfferWaitsForTheCityOnTopAndCountsTheDayOnceShown) {
    StoredSettings::DeleteKey(DreamActivityWindow::firstOpenKey());
    UIManager& windows = UIManager::Instance();
    ASSERT_TRUE(windows.OpenWindowReturnWin("MainCityWindow", Unmasked));
    Settle();
    // A panel that does not come counts for nothing: the next coming up of the city asks again.
    Withhold();
    DreamActivityWindow::FirstOpen(nullptr);
    Pilot::Wait(10);
    EXPECT_TRUE(UIUtils::IsCurrentDay(DreamActivityWindow::firstOpenKey()));
    EXPECT_FALSE(windows.FindWindow<DreamActivityWindow>());

    // The lord opens a window while the panel is asked for: the offer waits until it has closed.
    Withhold();
    int completed = 0;
    DreamActivityWindow::FirstOpen(Unowned([&] { ++completed; }));
    const Handle<DreamSelectItemWindow> other = windows.OpenWindow<DreamSelectItemWindow>();
    Push(Panel());
    Pilot::Wait(1);
    EXPECT_FALSE(windows.FindWindow<DreamActivityWindow>());
    EXPECT_TRUE(UIUtils::IsCurrentDay(DreamActivityWindow::firstOpenKey()));
    other->FinishWindow();
    Pilot::Wait(1);
    const Handle<DreamActivityWindow> offered = windows.FindWindow<DreamActivityWindow>();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->dayTxt->Text(), "Day 3 of the dream");
    EXPECT_FALSE(UIUtils::IsCurrentDay(DreamActivityWindow::firstOpenKey()));
    // Away from the city's own scene the queue went on at once, and the close does not count again.
    EXPECT_EQ(completed, 1);
    offered->OnWindowCloseClick();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Sent<wire::CS_DayDreamPanel>().Count(), 2);
}

TEST_F(DayDream, TheSelectionKeepsTheLatestPicksUpToItsMost) {
    const Handle<DreamSelectItemWindow> window =
        UIManager::Instance().OpenWindow<DreamSelectItemWindow>(PopUp);
    List<IntPair> picked;
    window->Show({{4511, 10}, {4512, 20}, {4501, 30}},
                 Unowned([&](List<IntPair> picks) { picked = picks; }), 2, 2);
    // Each choice shows its name.
    Pilot::Expect(R"(DreamSelectItemWindow/"Small war journal")");
    window->OnSelected(0);
    window->OnConfirm();
    Pilot::Expect(R"("Choose at least 2.")");
    window->OnSelected(2);
    window->OnSelected(1);
    EXPECT_EQ(window->selectedItems, (List<int>{2, 1}));
    window->OnSelected(1);
    window->OnSelected(0);
    window->OnConfirm();
    EXPECT_EQ(picked, (List<IntPair>{{4501, 30}, {4511, 10}}));

    // A most below one allows one pick.
    const Handle<DreamSelectItemWindow> one =
        UIManager::Instance().OpenWindow<DreamSelectItemWindow>(PopUp);
    one->Show({{4511, 10}, {4512, 20}}, nullptr, 0, 1);
    one->OnSelected(0);
    one->OnSelected(1);
    EXPECT_EQ(one->selectedItems, (List<int>{1}));
    one->Show({}, nullptr, 1, 1);
    Pilot::Expect(R"("There is nothing to choose.")");
}

// The stand-in's dream is each lord's own: the sample lord's on its third day with his wishes, a
// new lord's from its first day with none made, each coming a minute after he enters.
TEST_F(DayDream, TheServersDreamOfANewLordBeginsOnItsFirstDayWithNoWishOfTheSampleLords) {
    const Ref<Object> owner = New<Object>();
    const auto dream = [&owner] {
        Ref<wire::SC_DayDreamPanel> panel;
        MessageDispatcher seen;
        seen.onSC_DayDreamPanel.Add(Handle<Object>(owner),
                                    [&](const Ref<wire::SC_DayDreamPanel>& got) { panel = got; });
        ServerConnector::MsgDispatcher() += seen;
        Pilot::Wait(61);
        ServerConnector::SendToGameSvr(wire::CS_DayDreamPanel{});
        Pilot::Step(2);
        ServerConnector::MsgDispatcher() -= seen;
        EXPECT_TRUE(panel);
        int wished = 0;
        for (const Ref<wire::DayDreamGrade>& grade :
             panel ? panel->grade : List<Ref<wire::DayDreamGrade>>()) {
            wished += grade->reward.Where([](const auto& reward) { return reward->confirm != 0; })
                          .Count();
        }
        return std::tuple(
            panel ? panel->openDay : 0, wished,
            panel ? (panel->endtime - ServerConnector::GameSvrTime().ClientTimeMillisecond()) /
                        3'600'000
                  : 0);
    };
    EXPECT_EQ(dream(), std::tuple(3, 3, std::int64_t{2 * 24 + 4}));
    Enter<PlayerManager, ItemManager, BuildingManager, GuideManager>("new lord");
    EXPECT_EQ(dream(), std::tuple(1, 0, std::int64_t{4 * 24 + 4}));
}

}  // namespace
}  // namespace r47
