/*
 * Checks the hall of convoys that can be robbed: what its window shows, how it follows changes in
 * its data, and how a record turns into a sentence. RobHall enters the lobby through EscortManager
 * and picks up the window that this opens. Window and manager share one object, robData, so a test
 * can alter it and have the window draw again. The record texts need no window and use a lighter
 * fixture.
 */
#include "game/escort/windows/rob_window.h"

#include "engine/canvas/label.h"
#include "game/common/player/player_manager.h"
#include "game/escort/escort_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct RobHall : GameTest {
    RobHall() {
        Enter<PlayerManager, EscortManager>();
        Manager<EscortManager>().EnterLobby();
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<RobWindow>();
    }

    Handle<RobWindow> window;
};

TEST_F(RobHall, TheHallListsTheConvoysTheCountsAndOnAskingTheRecords) {
    ASSERT_TRUE(window);
    EXPECT_EQ(window->data, Manager<EscortManager>().robData);
    EXPECT_EQ(window->robCount->Text(), "1/3");
    EXPECT_EQ(window->carList->DataCount(), 2) << "the carts on the map's roads";
    EXPECT_FALSE(window->hintObj->ActiveSelf());
    ASSERT_EQ(window->robShow.Count(), 4);
    EXPECT_EQ(window->robShow.Select([](const auto& slot) { return slot->node()->ActiveSelf(); }),
              List<bool>({true, true, false, false}))
        << "two amounts for four slots";
    EXPECT_EQ(window->robShow[0]->value->Text(), "6000");
    Pilot::Expect("RobWindow/\"Sun Shangxiang\"");
    Pilot::Expect("RobWindow/\"20%\"");
    EXPECT_FALSE(window->robInfo->ActiveSelf()) << "the records wait to be asked for";

    window->OpenRobInfo();
    EXPECT_EQ(window->robInfoList->DataCount(), 3);
    Pilot::Expect("RobWindow/\"You robbed the convoy of Yuan Shu.\"");
    Pilot::Expect("RobWindow/\"Lu Bu robbed your convoy.\"");

    window->OnClick_RefreshEscortCar();
    Pilot::Wait(1);
    // The first of the two requests came from entering the lobby in the fixture.
    EXPECT_EQ(Sent<wire::CS_GetRobHall>().Count(), 2);
    EXPECT_EQ(UIManager::Instance().FindWindow<RobWindow>(), window)
        << "the same window, filled anew";
    EXPECT_TRUE(window->robInfo->ActiveSelf());
}

TEST_F(RobHall, FewerEntriesHideTheirSlotsAndAConvoyWhoseTimeIsUpLeavesTheList) {
    ASSERT_TRUE(window);
    const Ref<wire::SC_GetRobHall> hall = Manager<EscortManager>().robData;
    // Removes the second of the two amounts in the shared data. UpdateShowInfo is then called by
    // hand to redraw the slots.
    hall->valueShow.RemoveRange(1, 1);
    window->UpdateShowInfo();
    EXPECT_EQ(window->robShow.Select([](const auto& slot) { return slot->node()->ActiveSelf(); }),
              List<bool>({true, false, false, false}));

    // Goes from the end, so show[0] still means the other convoy even if a removal shortens the
    // list. The hint appears once no convoy is left.
    Manager<EscortManager>().RobCarTimeOut(hall->show[1]);
    EXPECT_EQ(window->carList->DataCount(), 1);
    EXPECT_FALSE(window->hintObj->ActiveSelf());
    Manager<EscortManager>().RobCarTimeOut(hall->show[0]);
    EXPECT_TRUE(window->hintObj->ActiveSelf());
}

TEST_F(RobHall, AConvoyThatCannotBeFoundLeavesTheLordInTheHall) {
    ASSERT_TRUE(window);
    // The error has to be announced before the request that logs it.
    TestLog::ExpectError("劫镖镖车数据请求失败");
    Manager<EscortManager>().Send_GotoRob(99);
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GetRobCarPos>().Last()->playerId, 99);
    EXPECT_TRUE(UIManager::Instance().FindWindow<RobWindow>());
}

struct RobRecords : StageTest {};

TEST_F(RobRecords, TheFirstKindIsARobOfTheLordsAndEveryOtherOneOfHim) {
    EXPECT_EQ(RobRecordText({.type = 1, .name = "Yuan Shu"}), "You robbed the convoy of Yuan Shu.");
    EXPECT_EQ(RobRecordText({.type = 2, .name = "Lu Bu"}), "Lu Bu robbed your convoy.");
    // A name that itself holds markup and a placeholder must come out unchanged, so the finished
    // text is not formatted a second time.
    EXPECT_EQ(RobRecordText({.type = 0, .name = "<b>{0}</b>"}), "<b>{0}</b> robbed your convoy.");
}

}  // namespace
}  // namespace r47
