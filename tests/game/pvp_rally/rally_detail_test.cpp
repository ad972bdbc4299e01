/*
 * Shows rallies and calls for help in MassInfoWindow and checks its button, its list and its
 * closing. Most tests build a record by hand and give it to the window directly. Others open the
 * window through the server or push later records, which the window takes only if they belong to
 * the rally it shows. All times are set from the client's clock, so gathering and marches run on
 * while a test waits.
 */
#include "engine/canvas/label.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/pvp.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

std::int64_t Me() { return Manager<PlayerManager>().mPlayerData()->id; }

// An army that still has a minute to march. A lead of 1 marks the rally's leader and 0 a member.
Ref<wire::MassUnitInfo> Unit(std::int64_t playerId, int lead) {
    return Share(wire::MassUnitInfo{.playerId = playerId,
                                    .name = "U",
                                    .goEndTime = UIUtils::ClientTimeMillisecond() + 60'000,
                                    .lead = lead});
}

// A gathering that began a minute ago and has two more to run. Type 0 still gathers and type 1 is
// on the march. Records with the same massId count as news of the same rally.
Ref<wire::SC_MassInfo> Rally(std::int64_t leader, List<Ref<wire::MassUnitInfo>> units, int type = 0,
                             std::int64_t massId = 8101) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return Share(wire::SC_MassInfo{.units = std::move(units),
                                   .jijieEndTime = now + 120'000,
                                   .nameTar = "Wan",
                                   .startTime = now - 60'000,
                                   .playerId = leader,
                                   .armyId = 1,
                                   .massId = massId,
                                   .type = type});
}

struct RallyDetail : GameTest {
    RallyDetail() { Enter<PlayerManager, MassManager, WarningTowerManager>(); }

    static Handle<MassInfoWindow> Open(const Ref<wire::SC_MassInfo>& rally) {
        const Handle<MassInfoWindow> window =
            UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp);
        window->ShowMassData(rally);
        return window;
    }
};

// The button depends on who looks: an outsider may join, the leader may cancel until the army
// marches, and a member can do neither. The label is set even while the button is hidden, so both
// are checked.
TEST_F(RallyDetail, OffersJoiningToOutsidersAndCancellingToTheLeaderWhileItMayBe) {
    struct Case {
        const char* who;
        Ref<wire::SC_MassInfo> rally;
        bool shown;
        const char* label;
    };
    const std::int64_t me = Me();
    for (const Case& c :
         List<Case>{{"outsider", Rally(40002, {Unit(40002, 1)}), true, "Join"},
                    {"leader", Rally(me, {Unit(me, 1), Unit(40005, 0)}), true, "Cancel rally"},
                    {"leader on the march", Rally(me, {Unit(me, 1)}, 1), false, "Cancel rally"},
                    {"member", Rally(40002, {Unit(40002, 1), Unit(me, 0)}), false, "Join"}}) {
        const Handle<MassInfoWindow> window = Open(c.rally);
        EXPECT_EQ(window->btnObj->ActiveSelf(), c.shown) << c.who;
        EXPECT_EQ(window->btnTxt->Text(), c.label) << c.who;
        EXPECT_EQ(window->titleText->Text(), "Rally");
    }
}

// A record of another rally, or any while a call for help shows, is none of the window's.
TEST_F(RallyDetail, FollowsOnlyItsOwnRally) {
    const Handle<MassInfoWindow> window = Open(Rally(40002, {Unit(40002, 1)}));
    // Another massId, 8999 against 8101, so neither the record nor the list may change. The next
    // push has the window's own id and brings a second army.
    Push(*Rally(40009, {Unit(40009, 1), Unit(40010, 0)}, 0, 8999));
    EXPECT_EQ(window->massData->massId, 8101);
    EXPECT_EQ(window->listView->Count(), 1);
    Push(*Rally(40002, {Unit(40002, 1), Unit(40005, 0)}));
    EXPECT_EQ(window->listView->Count(), 2) << "its own rally's news redraws it";

    window->ShowHelpInfo(
        Share(wire::SC_WarnHelpInfoMore{.units = {Unit(40003, 1)},
                                        .jijieEndTime = UIUtils::ClientTimeMillisecond() + 120'000,
                                        .attPlayerId = 30088,
                                        .attArmyId = 3,
                                        .defPlayerId = 40004}));
    // This is the rally shown before, with the same id, and it still must not replace the call for
    // help.
    Push(*Rally(40002, {Unit(40002, 1)}));
    EXPECT_FALSE(window->isMass) << "a call for help stays one";
    EXPECT_EQ(window->titleText->Text(), "Call for help");
    EXPECT_TRUE(window->btnObj->ActiveSelf());
    EXPECT_EQ(window->btnTxt->Text(), "Join");
}

TEST_F(RallyDetail, TheAttackedMemberCannotHelpHimself) {
    const Handle<MassInfoWindow> window = UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp);
    // The defender is the player himself and his army is in the list, so the button is hidden.
    window->ShowHelpInfo(
        Share(wire::SC_WarnHelpInfoMore{.units = {Unit(Me(), 0)},
                                        .jijieEndTime = UIUtils::ClientTimeMillisecond() + 120'000,
                                        .defPlayerId = Me()}));
    EXPECT_FALSE(window->btnObj->ActiveSelf());
    EXPECT_EQ(window->btnTxt->Text(), "Helping");
}

// An army reads as arrived once its march has ended, whether it had when the window opened or
// its countdown runs out while the lord looks.
TEST_F(RallyDetail, AnArmyTurnsToArrivedWhenItsMarchEnds) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const Ref<wire::MassUnitInfo> arrived = Unit(40002, 1);
    // One millisecond past is enough to count as arrived.
    arrived->goEndTime = now - 1;
    const Ref<wire::MassUnitInfo> marching = Unit(Me(), 0);
    marching->goEndTime = now + 1'500;
    const Handle<MassInfoWindow> window = Open(Rally(40002, {arrived, marching}));
    // Looks the row up anew at each call, so it reads the item that shows the index at that
    // moment. State 1 is on the way and 2 is arrived.
    const auto shown = [&](int index) {
        const Handle<ListRow> row = window->listView->ShownRow(index);
        return row->node()->GetComponent<MassInfoListItem>()->select->index;
    };
    EXPECT_EQ(shown(0), 2) << "arrived before the window opened";
    EXPECT_EQ(shown(1), 1) << "on the way";
    // Longer than the 1.5 seconds left of the march. No record is pushed meanwhile, so the row has
    // to turn by its own countdown.
    Pilot::Wait(3);
    EXPECT_EQ(shown(1), 2) << "its countdown ran out in sight";
    EXPECT_EQ(window->listView->ShownRow(1)->node()->GetComponent<MassInfoListItem>()->time->Text(),
              "00:00:00");
}

TEST_F(RallyDetail, AGatheringOverAlreadyClosesTheWindow) {
    const Ref<wire::SC_MassInfo> over = Rally(40002, {Unit(40002, 1)});
    // The start lies a minute back, so the gathering's end is in the past as well.
    over->jijieEndTime = over->startTime;
    Open(over);
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<MassInfoWindow>());
}

TEST_F(RallyDetail, JoiningSendsTheRallyAndTheArmyAndRedraws) {
    UIUtils::OpenMassWindow(40002, 1, 8101);
    Pilot::Wait(1);
    const Handle<MassInfoWindow> window = UIManager::Instance().FindWindow<MassInfoWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->tarName->Text(), "Wan");
    // Joins with the lord's army 2. The request also names the leader and his army 1, so the two
    // army numbers must not be swapped.
    window->MassBtn(2);
    Pilot::Wait(1);
    const List<Ref<wire::CS_MassApply>> sent = Sent<wire::CS_MassApply>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->myArmyId, 2);
    EXPECT_EQ(sent[0]->tarPlayerId, 40002);
    EXPECT_EQ(sent[0]->tarArmyId, 1);
    EXPECT_EQ(sent[0]->massId, 8101);
    EXPECT_EQ(window->listView->Count(), 3) << "the lord's army is listed";
    EXPECT_FALSE(window->btnObj->ActiveSelf());
}

TEST_F(RallyDetail, AGoneRallyOpensNothing) {
    // The server has no rally of this id. The request goes out once, and its answer must not open
    // a window.
    UIUtils::OpenMassWindow(40002, 1, 1234);
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<MassInfoWindow>());
    EXPECT_EQ(Sent<wire::CS_MassInfo>().Count(), 1);
    // A start that the server answers with no leader started nothing.
    Push(wire::SC_MassInfo{});
    // The leader decides whether a record is a rally, not the armies: the second one has none and
    // still counts.
    EXPECT_FALSE(IsRally(Share(wire::SC_MassInfo{})));
    EXPECT_TRUE(IsRally(Rally(40002, {})));
}

}  // namespace
}  // namespace r47
