// The army formation and the cure of the wounded, against the stand-in's sample match: what the
// grid search chooses, what the one-key army and the confirm button send, and what the cure shows
// and sends.
#include "app/manager_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "game/common/city/building_manager.h"
#include "game/common/facts.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/season/season_conf.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/vantor/vantor_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// The constructor waits until the match is entered, so the windows open on its sample state.
// Formation and Cure open a window, let it settle and look it up. What the windows send is read
// back with Sent, and a new state of the match is given with Push.
struct VantorSeasonWindows : GameTest {
    VantorSeasonWindows() {
        Enter<PlayerManager, BuildingManager, VantorManager>();
        Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    }

    static Handle<VantorArmyFormationWindow> Formation(int armyId) {
        VantorArmyFormationWindow::OpenWindow(armyId);
        Pilot::Wait(0.3F);
        return UIManager::Instance().FindWindow<VantorArmyFormationWindow>();
    }

    static Handle<VantorCureWindow> Cure() {
        VantorCureWindow::OpenWindow();
        Pilot::Wait(0.1F);
        return UIManager::Instance().FindWindow<VantorCureWindow>();
    }
};

// The search starts at the wanted point and widens in rings. A neighbour one step away is too
// close, while two steps along one axis are enough: with (5,3) taken, (7,3) is accepted as it
// stands, but a drop on (5,3) itself moves to (3,5). In the corner, (1,1) gives (1,3), as points
// left of the grid are passed over.
TEST(VantorFormationGrid, ADropTakesTheFirstPointOfTheRingsThatKeepsRoomAroundTheOthers) {
    struct Case {
        List<IntPair> others;
        IntPair base;
        IntPair chosen;
    };
    for (const Case& test : List<Case>{
             {{}, {5, 3}, {5, 3}},
             {{{5, 3}}, {5, 3}, {3, 5}},
             {{{5, 3}}, {7, 3}, {7, 3}},
             {{{1, 1}}, {1, 1}, {1, 3}},
             // Every point of the grid too close to one of these: the base point is kept.
             {{{2, 2}, {5, 2}, {8, 2}, {2, 4}, {5, 4}, {8, 4}}, {5, 3}, {5, 3}},
         }) {
        // The 10 and 6 are bounds that no point reaches. In the last row the six others block x
        // from 1 to 9 and y from 1 to 5, one step around each, and that is already the whole grid.
        EXPECT_EQ(VantorArmyFormationWindow::FindFreePoint(test.others, test.base, 10, 6),
                  test.chosen)
            << test.base.x << "," << test.base.y;
    }
}

TEST(VantorFormationGrid, APointsIdOnTheWireCountsRowsInThousands) {
    // Points count from 1 in the grid and from 0 in the id: 1002 is row 1 and column 2, which
    // makes y = 2 and x = 3.
    EXPECT_EQ(VantorArmyFormationWindow::PosIdToPosition(1002), IntPair(3, 2));
    // The way back is (2 - 1) * 1000 + (3 - 1) = 1002. The two functions must stay inverse, or an
    // army would come back at other points than it was sent with.
    EXPECT_EQ(VantorArmyFormationWindow::PositionToPosId({3, 2}), 1002);
    EXPECT_EQ(VantorArmyFormationWindow::PositionToPosId({1, 1}), 0);
}

TEST_F(VantorSeasonWindows, TheFormationPlacesTheArmysHeroesAndMarksThemOnTheList) {
    const Handle<VantorArmyFormationWindow> window = Formation(1);
    ASSERT_TRUE(window);
    const List<int> placed = window->Placed().Select(
        [](const Handle<VantorArmyFormationElem>& elem) { return elem->heroId; });
    // The order matters as well as the members, since the tests address the placed heroes by
    // index.
    EXPECT_EQ(placed, List<int>({1003, 1004}));
    EXPECT_EQ(window->Placed()[0]->x, 3);
    EXPECT_EQ(window->Placed()[0]->y, 2);
    List<int> states;
    for (const Handle<VantorArmyFormationHero>& row : window->LeftRows()) {
        states.Add(row->state);
        // The mark stands for this army only: the third hero, who serves in another one, has a
        // state of his own and no mark.
        EXPECT_EQ(row->inFormationPanel->ActiveSelf(),
                  row->state == VantorArmyFormationHero::Placed);
    }
    EXPECT_EQ(states, List<int>({VantorArmyFormationHero::Placed, VantorArmyFormationHero::Placed,
                                 VantorArmyFormationHero::InOtherArmy}));
}

// A node's middle as a target of the pilot's finger.
std::string At(const Handle<Node>& node) {
    // The middle is given as a fraction of the screen, so a node at the very centre becomes
    // @0.5,0.5 whatever the resolution.
    const Vector2 point = Canvases::ScreenRect(node).Center() / Vector2(Screen::Size());
    return Format("@{0},{1}", point.x, point.y);
}

TEST_F(VantorSeasonWindows, HeroesDraggedAboutTheFieldAndFromTheListStayOnTheWindowsPlane) {
    const Handle<VantorArmyFormationWindow> window = Formation(1);
    ASSERT_TRUE(window);
    // The camera of the window's canvas has moved on since the window opened: whatever the finger
    // moves keeps the depth of the field, or it is drawn nowhere.
    const Handle<VantorArmyFormationElem> guanYu = window->Placed()[0];
    Pilot::Drag(At(guanYu->node()), "+0.2,0.2");
    Pilot::Wait(0.3F);
    // Only a change of point is asked for, since the exact one depends on the grid search.
    EXPECT_NE(IntPair(guanYu->x, guanYu->y), IntPair(3, 2));
    EXPECT_NEAR(guanYu->node()->LocalPosition().z, 0, 0.01F);
    // Zhang Fei off the field onto the list, and back from the list onto the field.
    Pilot::Drag(At(window->Placed()[1]->node()), At(window->LeftRows()[2]->node()));
    Pilot::Wait(0.3F);
    ASSERT_EQ(window->Placed().Count(), 1);
    // The rows keep their places when a hero leaves the field, so he is still the second row, now
    // free to be dragged again.
    EXPECT_EQ(window->LeftRows()[1]->state, VantorArmyFormationHero::Free);
    Pilot::Drag(At(window->LeftRows()[1]->node()), "+0.4,-0.3");
    Pilot::Wait(0.3F);
    ASSERT_EQ(window->Placed().Count(), 2);
    // A hero brought back from the list goes to the end of the placed ones.
    EXPECT_EQ(window->Placed()[1]->heroId, 1004);
    EXPECT_NEAR(window->Placed()[1]->node()->LocalPosition().z, 0, 0.01F);
    // The soldier panel opens beside him, whole within the list and the field.
    ASSERT_TRUE(window->soldierPanel->ActiveInHierarchy());
    EXPECT_NEAR(window->soldierPanel->LocalPosition().z, 0, 0.01F);
    const Rect panel = Canvases::ScreenRect(window->soldierPanel);
    const Vector2 corner = Canvases::ScreenRect(window->leftPanelLeftTop).Center();
    const Vector2 other = Canvases::ScreenRect(window->armyPanelRightBottom).Center();
    // The two markers are sorted by component, so the area comes out right whichever of them has
    // the smaller y.
    const Rect area = Rect::FromCorners(glm::min(corner, other), glm::max(corner, other));
    // Two opposite corners inside the area are enough for the whole panel. Each is moved in by one
    // pixel, so that a panel touching the border still passes.
    EXPECT_TRUE(area.Contains(panel.Min() + Vector2(1)));
    EXPECT_TRUE(area.Contains(panel.Min() + panel.Size() - Vector2(1)));
}

// The one-key army fills the field without any dragging, and confirming turns it into a single
// message. The test follows the same two heroes through both steps: from their points and soldiers
// on the field to the ids, counts and positions sent.
TEST_F(VantorSeasonWindows, OneKeyArmyGivesTheStrongestFreeHeroesTheLargestFreeTypesAndSendsThem) {
    const Handle<VantorArmyFormationWindow> window = Formation(1);
    ASSERT_TRUE(window);
    window->OnekeyArmy();
    Pilot::Wait(0.3F);
    ASSERT_EQ(window->Placed().Count(), 2);
    const Handle<VantorArmyFormationElem>& first = window->Placed()[0];
    const Handle<VantorArmyFormationElem>& second = window->Placed()[1];
    EXPECT_EQ(first->heroId, 1003);
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->soldierId, 101) << "the 300 idle and his own 400";
    // Together they make 700, which is cut to the 500 he can lead.
    EXPECT_EQ(first->soldierNum_, 500) << "no more than he can lead";
    EXPECT_EQ(second->heroId, 1004);
    // The second hero stands two columns on from the first, the smallest gap along a row that the
    // grid search accepts.
    EXPECT_EQ(second->x, 3);
    EXPECT_EQ(second->soldierId, 201);
    EXPECT_EQ(second->soldierNum_, 300);
    // The send is awaited, so the message and the closing of the window can be checked right
    // after.
    Pilot::Await(window->OnOKClicked());
    const List<Ref<wire::CK_HeroesWarArmy>> sent = Sent<wire::CK_HeroesWarArmy>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->armyId, 1);
    ASSERT_EQ(sent[0]->heros.Count(), 2);
    EXPECT_EQ(sent[0]->heros[0]->heroId, 1003);
    EXPECT_EQ(sent[0]->heros[0]->soldNum, 500);
    // The remainder by 1000 is the column counted from 0, so x = 1 and x = 3 are sent as 0 and 2.
    EXPECT_EQ(sent[0]->heros[0]->pos % 1000, 0);
    EXPECT_EQ(sent[0]->heros[1]->pos % 1000, 2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<VantorArmyFormationWindow>());
}

TEST_F(VantorSeasonWindows, AnEmptyFormationIsNotSentAndTheWindowStays) {
    // The sample match has only the armies 1 and 2, so army 3 opens with nobody placed.
    const Handle<VantorArmyFormationWindow> window = Formation(3);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Placed().IsEmpty());
    Pilot::Await(window->OnOKClicked());
    EXPECT_TRUE(Sent<wire::CK_HeroesWarArmy>().IsEmpty());
    EXPECT_TRUE(UIManager::Instance().FindWindow<VantorArmyFormationWindow>());
}

TEST_F(VantorSeasonWindows, TheSoldierPanelOffersTheHerosOwnWithTheFreeCappedAtWhatHeLeads) {
    const Handle<VantorArmyFormationWindow> window = Formation(1);
    ASSERT_TRUE(window);
    window->OpenSoldierSelectPanel(1003);
    EXPECT_TRUE(window->soldierPanel->ActiveSelf());
    EXPECT_EQ(window->selectedSoldierId(), 101);
    EXPECT_EQ(window->selectedSoldierNum, 500) << "400 of his own and 300 free, capped at 500";
    // The change and the confirmation are two steps, and the checks below come after both.
    window->OnDataChanged(200);
    window->OnEditorConfird();
    // Of the 300 free and his own 400 he keeps 200, which leaves 700 - 200 = 500 for the others.
    EXPECT_EQ(window->soldierNumDic.GetOr(101), 500);
    EXPECT_EQ(window->Placed()[0]->soldierNum_, 200);
}

// The cost follows the chosen counts at one supply per soldier. The window opens with all 200
// wounded chosen against a stock of 120, so the cost is red; it turns green once it fits.
TEST_F(VantorSeasonWindows, TheCureListsTheWoundedOfTheClassChosenAndCostsThemInSupplies) {
    const Handle<VantorCureWindow> window = Cure();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->inCure);
    EXPECT_TRUE(window->CureBtn->ActiveSelf());
    EXPECT_FALSE(window->InCureSpeedBtn->ActiveSelf());
    ASSERT_EQ(window->Rows().Count(), 2);
    EXPECT_EQ(window->numTxt->Text(), "200");
    EXPECT_EQ(window->have, 120);
    EXPECT_EQ(window->oneSoldierCost, 1);
    EXPECT_EQ(window->useMoneyTxt->Text(), "<color=#ff0000>200</color>/120");
    window->Rows()[0]->OnDataChanged(30);
    // The first row went from 120 to 30, and with the 80 of the second row this makes 110.
    EXPECT_EQ(window->useMoneyTxt->Text(), "<color=#00ff00>110</color>/120");
    // The rows are built anew for the chosen class, and only soldier type 201 remains.
    window->toggleGroup->Select(2);
    ASSERT_EQ(window->Rows().Count(), 1);
    EXPECT_EQ(window->Rows()[0]->soldierId, 201);
}

// Both requests use the same message and differ in isfast, which carries the argument of Cure. A
// row set to 0 is left out of the list instead of being sent with a zero.
TEST_F(VantorSeasonWindows, ACureSendsTheChosenCountsAndASpeedUpNone) {
    const Handle<VantorCureWindow> window = Cure();
    ASSERT_TRUE(window);
    window->Rows()[1]->OnDataChanged(0);
    Pilot::Await(window->Cure(0));
    Pilot::Await(window->Cure(2));
    const List<Ref<wire::CK_HeroesWarSoldHealth>> sent = Sent<wire::CK_HeroesWarSoldHealth>();
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent[0]->isfast, 0);
    ASSERT_EQ(sent[0]->solds.Count(), 1);
    EXPECT_EQ(sent[0]->solds[0]->key, 101);
    EXPECT_EQ(sent[0]->solds[0]->vue, 120);
    // The first row still has its 120 chosen, yet the speed-up carries no soldiers: it concerns
    // the cure as a whole.
    EXPECT_EQ(sent[1]->isfast, 2);
    EXPECT_TRUE(sent[1]->solds.IsEmpty());
}

// Whether a cure runs is decided by the list of soldiers in cure, not by its end time, which lies
// far in the past here. While it runs, the rows come from that list: type 301 is shown, and the 5
// wounded of type 101 are not.
TEST_F(VantorSeasonWindows, ACureRunningShowsItsSoldiersUnderTheCoverWithTheSpeedUpAlone) {
    Push(
        wire::KC_HeroesWarMain{.campId = 0,
                               .campCityId = 1,
                               .soldsShang = {Share(wire::KeyValue{.key = 101, .vue = 5})},
                               .sbendtime = 1,
                               .soldsShangInCure = {Share(wire::KeyValue{.key = 301, .vue = 40})}});
    const Handle<VantorCureWindow> window = Cure();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->inCure) << "its end passed, but soldiers still listed in cure";
    EXPECT_TRUE(window->inCureMask->ActiveSelf());
    EXPECT_TRUE(window->InCureSpeedBtn->ActiveSelf());
    EXPECT_FALSE(window->CureBtn->ActiveSelf());
    ASSERT_EQ(window->Rows().Count(), 1);
    EXPECT_EQ(window->Rows()[0]->soldierId, 301);
    // The window is open when this state arrives, so it has to follow the push by itself. Both
    // lists are empty now, which ends the cure and leaves no rows.
    Push(wire::KC_HeroesWarMain{.campId = 0, .campCityId = 1});
    EXPECT_FALSE(window->inCure) << "the next state of the match redraws it";
    EXPECT_TRUE(window->Rows().IsEmpty());
    // With nothing chosen, the request is dropped before it reaches the wire.
    Pilot::Await(window->Cure(0));
    EXPECT_TRUE(Sent<wire::CK_HeroesWarSoldHealth>().IsEmpty());
}

// These facts are read from outside the window. The army ids come from the match and are there
// before any window opens, while the facts about the formation follow the open window.
TEST_F(VantorSeasonWindows, TheTutorialSeesTheFormationsMarkedRowsAndPlacedSoldiers) {
    EXPECT_FALSE(facts::vantorFormationOpen());
    EXPECT_EQ(facts::vantorArmyIds(), List<int>({1, 2}));
    const Handle<VantorArmyFormationWindow> window = Formation(1);
    ASSERT_TRUE(window);
    EXPECT_TRUE(facts::vantorFormationOpen());
    EXPECT_TRUE(facts::vantorFormationHeroPlaced());
    // These are the 400 soldiers that the first hero already leads in the sample, before any
    // change in the window.
    EXPECT_EQ(facts::vantorFormationSoldiers(), 400) << "the first hero placed, of the sample";
}

}  // namespace
}  // namespace r47
