/*
 * Drives the automatic tools' window and its panels through a test session, then checks the tips,
 * the toggles and the request each panel would send. A fixture enters the managers, a test opens
 * the window and picks a view from RightViews, and stored settings go in through ShowData or OnMes
 * in place of a server's answer. GetScienceMes builds the research request without sending it, so
 * it can be read after each step. The gathering test sends its request and reads it back from the
 * session's server. Settle follows each opening or toggle before a view is read.
 */
#include "game/city/windows/auxiliary_tool_window.h"

#include "config/tables/army.h"
#include "config/tabtoy_loader.h"
#include "engine/input/event_system.h"
#include "engine/widgets/toggle.h"
#include "game/city/auxiliary_tool_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

struct AutoToolWindow : GameTest {
    AutoToolWindow() { Enter<PlayerManager, AuxiliaryToolManager>(); }

    static Handle<AuxiliaryToolWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<AuxiliaryToolWindow>();
        window->Show();
        Settle();
        return window;
    }

    // Needs an open window. The toggle is chosen by name but the view by its index, so the order
    // of RightViews matters here: 0 is the overview, 2 research and 3 gathering.
    static Handle<AuxiliaryToolBuildAndScience> Research(
        const Handle<AuxiliaryToolWindow>& window) {
        window->OnToggleSelected("Research");
        Settle();
        return window->RightViews[2].As<AuxiliaryToolBuildAndScience>();
    }

    // Takes a position in the Science table and gives the id in that row, so the tests hold
    // whatever ids the table carries. The position must be below the table's count.
    static int ScienceId(int position) { return TabtoyLoader::Config().Science[position]->id; }
};

TEST_F(AutoToolWindow, ALordWithoutVipOrCardIsToldSoAndTheWindowCloses) {
    Manager<PlayerManager>().VipInfo = nullptr;
    // With VipInfo null, (1, 0) is refused while (2, 0) and (0, 1) pass: a 2 in the first place or
    // a 1 in the second is enough alone.
    EXPECT_FALSE(AuxiliaryToolWindow::Check(1, 0));
    EXPECT_TRUE(AuxiliaryToolWindow::Check(2, 0));
    EXPECT_TRUE(AuxiliaryToolWindow::Check(0, 1));
    Open();
    Pilot::Expect("~\"No automatic tool is open to you\"");
    Pilot::ExpectGone("AuxiliaryToolWindow");
}

TEST_F(AutoToolWindow, PicksAreSentInTheListsOrderAndAtMostFive) {
    // Position 5 is the highest used below, so the table needs six rows; the assertion ends the
    // test before a row that isn't there is read.
    ASSERT_GE(TabtoyLoader::Config().Science.Count(), 6);
    const auto panel = Research(Open());
    // A stored id twice ends unpicked; an unknown one is ignored.
    panel->ShowData(Share(wire::BaseAutoToolInfo{
        .type = wire::CustomSortType::Custom,
        .ids = {ScienceId(2), 999999, ScienceId(0), 0, ScienceId(3), ScienceId(3)},
        .totalTime = 0}));
    EXPECT_TRUE(panel->Item1Toggle->IsOn());
    // The stored totalTime of 0 shows as 1 on the slider, and that 1 is what goes out as autoTime
    // below.
    EXPECT_EQ(panel->Slider1->Num.Value(), 1);
    panel->OnSlideDown1Selected(1);
    const wire::CS_ScienceAutoConf sent = panel->GetScienceMes();
    EXPECT_EQ(sent.type, wire::CustomSortType::Custom);
    // Positions 2 and 0 were restored and 1 was picked last, yet the ids go out as 0, 1, 2: the
    // table's order counts, not the order of picking.
    EXPECT_EQ(sent.ids, (List<int>{ScienceId(0), ScienceId(1), ScienceId(2)}));
    EXPECT_EQ(sent.autoTime, 1);

    // Three picks already stand, so 3 and 4 fill the five places and 5 is the sixth, which brings
    // the tip and leaves the count at 5.
    for (const int position : {3, 4, 5}) {
        panel->OnSlideDown1Selected(position);
    }
    Pilot::Expect("\"Pick at most 5.\"");
    EXPECT_EQ(panel->GetScienceMes().ids.Count(), 5);
    panel->OnSelectItemRemove(0);
    EXPECT_EQ(panel->GetScienceMes().ids.First(), ScienceId(1));

    // Focusing the first mode's toggle changes nothing of what would be sent.
    const wire::CS_ScienceAutoConf before = panel->GetScienceMes();
    panel->TestSt();
    EXPECT_EQ(EventSystem::Selected(), panel->Item1Toggle->node());
    EXPECT_EQ(panel->GetScienceMes().ids, before.ids);
    EXPECT_EQ(panel->GetScienceMes().type, before.type);
}

TEST_F(AutoToolWindow, ARuleIsChosenByItsNumberAndAnUnknownOneFallsToTheFirst) {
    const auto panel = Research(Open());
    panel->ShowData(
        Share(wire::BaseAutoToolInfo{.type = wire::CustomSortType::TimeHigh, .totalTime = 7}));
    EXPECT_TRUE(panel->Item2Toggle->IsOn());
    wire::CS_ScienceAutoConf sent = panel->GetScienceMes();
    EXPECT_EQ(sent.type, wire::CustomSortType::TimeHigh);
    EXPECT_EQ(sent.autoTime, 7);
    // A rule stands in for a list of picks, so the request carries the type and the time but no
    // ids.
    EXPECT_TRUE(sent.ids.IsEmpty());

    panel->ShowData(Share(wire::BaseAutoToolInfo{.type = wire::CustomSortType::Cstnull}));
    EXPECT_EQ(panel->GetScienceMes().type, wire::CustomSortType::LevelLow);
    // A state without the panel's part hides its settings.
    panel->OnAutoToolInfo(Share(wire::SC_AutoToolInfo{}));
    EXPECT_FALSE(panel->Slider1->node()->Parent()->ActiveSelf());
}

TEST_F(AutoToolWindow, TheOverviewFollowsTheServerAndARefusedSwitchChangesNothing) {
    const auto window = Open();
    const auto overview = window->RightViews[0].As<AuxiliaryToolAll>();
    EXPECT_FALSE(overview->EmptyObj->ActiveSelf());
    Pilot::Expect("AuxiliaryToolWindow/\"Automatic research\"");
    // An answer with no entries turns EmptyObj on; it was off after opening, when the session's
    // own answer had filled the view.
    overview->OnMes(Share(wire::SC_GetAllAutoToolInfo{}));
    EXPECT_TRUE(overview->EmptyObj->ActiveSelf());

    // The entry goes straight to the view: curTime 1 of totalTime 4 reads "1/4". The tap on
    // startBtn must then leave it at "Stopped".
    overview->OnMes(Share(wire::SC_GetAllAutoToolInfo{
        .info = {Share(wire::AutoToolProInfo{.type = 9, .curTime = 1, .totalTime = 4})}}));
    Pilot::Expect("AuxiliaryToolWindow/\"1/4\"");
    Pilot::Tap("AuxiliaryToolWindow/startBtn");
    Settle();
    Pilot::Expect("AuxiliaryToolWindow/\"Stopped\"");
}

// The gathering view works on the army's teams, so this fixture also enters the queue and drill
// ground managers before the test body pushes any army message.
struct AutoGathering : GameTest {
    AutoGathering() {
        Enter<PlayerManager, AuxiliaryToolManager, FuncQueueManager, DrillGroundManager>();
    }
};

TEST_F(AutoGathering, TeamsThatCanGoAreTickedAndSentWithTheirChoices) {
    // attNum 2 gives two items, but only team 1 gets a group, of 500 soldiers. Item 0 can
    // therefore be ticked, while item 1 is refused with a tip.
    Push(wire::SC_ArmyNum{.attNum = 2});
    Push(wire::SC_ArmyInfo{.armyAll = {Share(wire::ArmyInfoOne{
                               .teamId = 1,
                               .armyInfo = {Share(wire::GroupInfo{
                                   .pos = 1, .heroId = 1001, .soldId = 101, .soldNum = 500})}})}});
    const auto window = UIManager::Instance().OpenWindow<AuxiliaryToolWindow>();
    window->Show();
    window->OnToggleSelected("Gathering");
    Settle();
    const auto panel = window->RightViews[3].As<AuxiliaryToolResource>();
    ASSERT_EQ(panel->_items.Count(), 2);

    panel->OnItemSelected(panel->_items[1]);
    Pilot::Expect("\"This team has no soldiers.\"");
    EXPECT_FALSE(panel->_items[1]->IsSelected());
    panel->OnItemSelected(panel->_items[0]);
    EXPECT_TRUE(panel->_items[0]->IsSelected());

    // A stored distance without an option shows, and sends, the first one.
    panel->_items[0]->Show(Share(wire::GatherAutoConf{
        .armyId = 1, .resType = 15, .resLevel = 4, .disIndex = 9, .autoTime = 10}));
    // Waiting for the send to end makes sure that the server holds the request before the last one
    // received is read.
    Pilot::Await(panel->SendMes());
    const Ref<wire::CS_GatherAutoConf> sent =
        Session().server->Received<wire::CS_GatherAutoConf>().Last();
    // Two items are listed but only the ticked one is sent. Its stored disIndex of 9 goes out as
    // 1, and the other choices go unchanged.
    ASSERT_EQ(sent->confs.Count(), 1);
    EXPECT_EQ(sent->confs[0]->resType, 15);
    EXPECT_EQ(sent->confs[0]->resLevel, 4);
    EXPECT_EQ(sent->confs[0]->disIndex, 1);
    EXPECT_EQ(sent->confs[0]->autoTime, 10);
    Pilot::Expect("\"The gatherers have their orders.\"");

    // With no options given to it, the chooser answers 0 rather than failing.
    EXPECT_EQ(AuxiliaryToolResourceItemDataChoosen{}.GetSelected(), 0);
}

TEST_F(AutoToolWindow, TheOverviewAsksForEveryToolAndAPeriodOfBuildingIsBoughtForGold) {
    const Ref<wire::SC_GetAllAutoToolInfo> all =
        Pilot::Await(AuxiliaryToolManager::AskAll(nullptr));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->info.Count(), 3);
    // One request brings the entries of all three tools; the view doesn't ask for each tool by
    // itself.
    EXPECT_EQ(Sent<wire::CS_GetAllAutoToolInfo>().Count(), 1);
    EXPECT_TRUE(Pilot::Await(AuxiliaryToolManager::BuyAutoBuilding()));
    EXPECT_EQ(Sent<wire::CS_BuildBuyAuto>().Count(), 1);
}

}  // namespace
}  // namespace r47
