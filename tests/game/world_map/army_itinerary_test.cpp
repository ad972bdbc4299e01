/*
 * These tests cover how marches are drawn on the world map. An ArmyItinerary takes one pushed
 * march in Init, and SetLine then adds each frame's time and places the figure between the two
 * markers until the march ends. WorldMapArmyItinerary keeps one drawing for each march of the
 * server's list and announces through OnRedrawn when a drawing is made anew. The health label and
 * the range arrow, which are drawn beside the marches, are tested last. The Marches fixture
 * installs the test tables first.
 */
#include "game/common/world/map/army_itinerary.h"

#include <limits>
#include <tuple>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/world/ops/windows/world_map_dynamic_vct_ui.h"
#include "game/world/windows/world_map_ui_window.h"
#include "net/wire/worldmap.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Despite its name, percent is the time already marched in milliseconds, measured against allTime.
// Every march shares role 7 and the line from (0,0) to (4,4), so tests tell them apart by armyId.
Ref<wire::SC_PushArmyOne> March(int armyId, int state, int percent, int allTime) {
    return Share(wire::SC_PushArmyOne{.armyId = armyId,
                                      .roleId = 7,
                                      .startx = 0,
                                      .starty = 0,
                                      .endx = 4,
                                      .endy = 4,
                                      .percent = percent,
                                      .allTime = allTime,
                                      .state = state});
}

struct Marches : StageTest {
    Marches() { TestTables::Install(); }
};

TEST_F(Marches, SlidesTheFigureAlongTheLineAsTheMarchTimePasses) {
    ArmyItinerary line;
    line.Init(March(1, 1, 5000, 8000));
    ASSERT_TRUE(line.IsShown());
    EXPECT_EQ(line.length, 8);
    // A step of 0 seconds places the figure without moving time on: 5000 of 8000 ms is 5/8 of the
    // way.
    line.SetLine(0);
    const float along =
        (line.armyPosition.x - line.startMarker.x) / (line.endMarker.x - line.startMarker.x);
    EXPECT_NEAR(along, 5.0 / 8.0, 1e-4);
    // A frame of 1/30 s counts as 33 whole milliseconds. After 91 frames the march stands at 5000
    // + 3003 = 8003, past its end, and the 92nd frame hides it and sets it back to 8000. One frame
    // fewer would leave it shown.
    for (int frame = 0; frame < 92; ++frame) {
        line.SetLine(1.0F / 30);
    }
    // Three seconds later it has arrived and hides itself.
    EXPECT_FALSE(line.IsShown());
    EXPECT_EQ(line.armyData->percent, 8000);
}

// The last frame adds all its whole milliseconds, past the end: the figure stands at the head, and
// the march hides on the next frame, back at its total.
TEST_F(Marches, TheLastFrameAddsItsWholeMillisecondsPastTheEndAndTheNextHidesTheMarch) {
    ArmyItinerary line;
    line.Init(March(1, 1, 7999, 8000));
    line.SetLine(1.0F / 64);
    EXPECT_EQ(line.armyData->percent, 8014) << "15.625 ms counts as 15";
    EXPECT_TRUE(line.IsShown());
    EXPECT_EQ(line.armyPosition, line.endMarker);
    line.SetLine(1.0F / 64);
    EXPECT_FALSE(line.IsShown());
    EXPECT_EQ(line.armyData->percent, 8000);
}

TEST_F(Marches, HidesWhatItsStateHidesAndKeepsAWaitingMarchAtItsStart) {
    ArmyItinerary returned;
    // State 3 is hidden by Init itself, before a frame has passed.
    returned.Init(March(1, 3, 0, 1000));
    EXPECT_FALSE(returned.IsShown());

    ArmyItinerary ended;
    // A march with a total time of 0 is over on its first frame.
    ended.Init(March(1, 1, 0, 0));
    ended.SetLine(1.0F / 30);
    EXPECT_FALSE(ended.IsShown());

    ArmyItinerary waiting;
    // State 7 also has a total of 0 but must not end: its line stays shown while the figure is
    // hidden at the start.
    waiting.Init(March(1, 7, 0, 0));
    waiting.SetLine(1.0F / 30);
    EXPECT_TRUE(waiting.IsShown());
    EXPECT_FALSE(waiting.armyVisible);
    EXPECT_EQ(waiting.armyPosition, waiting.startMarker);
}

TEST_F(Marches, TakeTheFigureOfTheirPurposeAndTheColourOfTheServersCode) {
    struct Case {
        int troopType;
        int colour;
        std::string figure;
        Color line;
    };
    // Figure and colour come from two separate codes, so each row pairs them freely. Codes 3 and 8
    // both give a black line, purposes 7 and 8 share one figure, and the sound is the same for all
    // six rows.
    for (const Case& c : List<Case>{{3, 3, "march_scout_", {0, 0, 0, 1}},
                                    {7, 8, "march_convoy_", {0, 0, 0, 1}},
                                    {8, 2, "march_convoy_", {1, 0, 0, 1}},
                                    {16, 6, "march_car_", {1, 0.87F, 0.27F, 1}},
                                    {9, 0, "march_army_", {0, 1, 0, 1}},
                                    {42, 4, "march_army_", {0, 0, 1, 1}}}) {
        const Ref<wire::SC_PushArmyOne> march = March(1, 1, 0, 9000);
        march->troopType = c.troopType;
        march->colour = c.colour;
        ArmyItinerary drawing;
        drawing.Init(march);
        EXPECT_EQ(drawing.kind.figure, c.figure) << c.troopType;
        EXPECT_EQ(drawing.kind.sound, AC_Audio::Items::xingjun_jingxing) << c.troopType;
        EXPECT_EQ(drawing.color, c.line) << c.colour;
    }
}

TEST_F(Marches, TimesAtTheEdgeOfTheIntegersEndTheMarchInsteadOfWrapping) {
    constexpr int Most = std::numeric_limits<int>::max();
    // Adding a frame's 33 ms to Most - 2 would pass the largest int and wrap to a negative time.
    // With the smallest int as percent, the time left, allTime - percent, does not fit in an int
    // either. In each case the time may only grow and must stop at the total.
    for (const auto& [percent, allTime] : List<std::pair<int, int>>{
             {Most - 2, Most}, {Most - 1, Most}, {std::numeric_limits<int>::min(), Most}}) {
        ArmyItinerary drawing;
        drawing.Init(March(1, 1, percent, allTime));
        drawing.SetLine(1.0F / 30);
        drawing.SetLine(1.0F / 30);
        EXPECT_GE(drawing.armyData->percent, percent) << percent;
        EXPECT_LE(drawing.armyData->percent, allTime) << percent;
    }
    // A coordinate far off the map stays far off it with the border.
    const MapConfineScope keepBorder;
    WorldMapTool::mapConfine() = 20;
    // The border of 20 is added to both coordinates. Most - 5 + 20 would overflow and is held at
    // Most, while 3 becomes 23.
    EXPECT_EQ(WorldMapIndex(Most - 5, 3, true), WorldMapIndex(Most, 23));
}

// Purpose 3 already has the scout figure and colour 2 is already red, so registering either again
// fails instead of replacing the first entry.
TEST(MarchKinds, RefuseASecondKindForOnePurpose) {
    EXPECT_THAT([] { MarchKinds::Register(3, {.figure = "march_other_"}); },
                Fails("Two kinds of march"));
    EXPECT_THAT([] { MarchKinds::RegisterColour(2, Color(1, 1, 1, 1)); },
                Fails("Two colours of march"));
}

TEST_F(Marches, KeepsOneDrawingForEachMarchOfTheList) {
    WorldMapArmyItinerary layer;
    layer.Init();
    // A march pushed before the first list starts one.
    layer.AddOneArmy(March(1, 1, 0, 9000));
    EXPECT_EQ(layer.Drawings().Count(), 1);
    // March 1 is already drawn from the push, and the list takes it over instead of adding it
    // twice: three drawings, not four.
    layer.UpdateList({March(1, 1, 0, 9000), March(2, 1, 0, 9000), March(3, 1, 0, 9000)});
    ASSERT_EQ(layer.Drawings().Count(), 3);
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 1, .roleId = 7});
    ASSERT_EQ(layer.Drawings().Count(), 2);
    // Drawings follow the order of the list, so after a removal the later marches move up one
    // position.
    EXPECT_EQ(layer.Drawings()[0]->armyData->armyId, 2);
    EXPECT_EQ(layer.Drawings()[1]->armyData->armyId, 3);
    // A removal of a march that is not there changes nothing.
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 9, .roleId = 7});
    EXPECT_EQ(layer.Datas().Count(), 2);
    // A push of one shown changes it in place.
    layer.AddOneArmy(March(3, 8, 0, 9000));
    // The pushed march is matched to the one shown by its id and keeps its position in the list.
    EXPECT_EQ(layer.Drawings()[1]->armyData->state, 8);
    EXPECT_EQ(layer.Datas().Count(), 2);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// A drawing is made anew, which closes the map's menu, when its march changed state or moved a
// second or more; rebinding by position redraws only the drawings handed another march.
TEST_F(Marches, AreDrawnAnewOnlyWhenTheyChangedStateOrMovedASecond) {
    WorldMapArmyItinerary layer;
    layer.Init();
    int redrawn = 0;
    const Ref<Object> owner = New<Object>();
    // The callback is registered under owner, which the test holds until its end.
    layer.OnRedrawn.Add(Handle<Object>(owner), [&] { ++redrawn; });
    layer.AddOneArmy(March(1, 1, 0, 90000));
    EXPECT_EQ(redrawn, 1);
    // Time is compared with the last drawing, not the last push: 999 draws nothing, yet 1000 right
    // after it does. 1999 is then only 999 further on, going back to 0 is a full second again, and
    // state 8 redraws although the time is unchanged.
    for (const auto& [state, percent, total] : List<std::tuple<int, int, int>>{
             {1, 999, 1}, {1, 1000, 2}, {1, 1999, 2}, {1, 0, 3}, {8, 0, 4}}) {
        layer.AddOneArmy(March(1, state, percent, 90000));
        EXPECT_EQ(redrawn, total) << state << " " << percent;
    }
    layer.UpdateList({March(1, 1, 0, 90000), March(2, 1, 0, 90000), March(3, 1, 0, 90000)});
    redrawn = 0;
    // March 3 is last in the list, so no other drawing is handed a new march and nothing is
    // redrawn.
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 3, .roleId = 7});
    EXPECT_EQ(redrawn, 0);
    // Removing the first march hands its drawing to march 2, which costs one redraw.
    layer.DelOneArmy(wire::SC_PushArmyDel{.armyId = 1, .roleId = 7});
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(layer.Drawings().Count(), 1);
    EXPECT_EQ(layer.Drawings()[0]->armyData->armyId, 2);
}

TEST_F(Marches, KeepTheirFigureUprightWhicheverWayTheLinePoints) {
    // The figure turns with its line, so for some directions it would stand on its head; a
    // vertical scale of -1 flips it back. In these four cases the flip goes with a target whose x
    // is below the start's 5.
    for (const auto& [to, upright] : List<std::pair<WorldMapIndex, float>>{
             {{6, 4}, 1}, {{4, 6}, -1}, {{6, 6}, 1}, {{4, 4}, -1}}) {
        ArmyItinerary drawing;
        drawing.Draw({5, 5}, to);
        EXPECT_EQ(drawing.armyScaleY, upright) << drawing.angle;
    }
}

TEST_F(Marches, ShowTheirHealthOnTheMapsOneLabelWhileTheyAreDrawn) {
    const Handle<Node> hud = Node::Create("HUD");
    // The label has to exist before Init, because Init is what passes it the march's health.
    const Handle<WorldMapDynamicVctUI> label = WorldMapDynamicVctUI::Create(hud);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->node()->ActiveSelf());
    const Ref<ArmyItinerary> wounded = New<ArmyItinerary>();
    Ref<wire::SC_PushArmyOne> march = March(1, 1, 0, 60'000);
    march->curHpPer = 75.6F;
    wounded->Init(march);
    EXPECT_TRUE(label->node()->ActiveSelf());
    // curHpPer is a percentage, while ShowHP and the bar's fill take a fraction: 75.6 becomes a
    // fill of 0.756, and 0.5 below reads as 50.00%.
    EXPECT_EQ(label->hp_value->Text(), "75.60%");
    EXPECT_NEAR(label->hp->FillAmount(), 0.756, 1e-5);
    // A march of no health leaves the label with the one before.
    const Ref<ArmyItinerary> other = New<ArmyItinerary>();
    other->Init(March(2, 1, 0, 60'000));
    EXPECT_EQ(label->followTarget.Get(), wounded.Get());
    // A direct call with 0 hides the label, unlike Init with a march of no health, which leaves it
    // as it was.
    label->ShowHP(0, Handle<ArmyItinerary>(wounded));
    EXPECT_FALSE(label->node()->ActiveSelf());
    label->ShowHP(0.5F, Handle<ArmyItinerary>(wounded));
    EXPECT_EQ(label->hp_value->Text(), "50.00%");
    // Once the march is no longer drawn the label goes.
    wounded->Park();
    label->RefreshPosition();
    EXPECT_FALSE(label->node()->ActiveSelf());
    EXPECT_FALSE(label->followTarget);
    // The label is reached through a static Current, so it is destroyed here and does not outlast
    // the test.
    WorldMapDynamicVctUI::Destroy();
    EXPECT_FALSE(WorldMapDynamicVctUI::Current());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

using RangeArrow = StageTest;

TEST_F(RangeArrow, PointsHalfACircleFromTheWayOutAndHidesAgain) {
    const Handle<Node> node = Node::Create("Range");
    const Handle<WorldMapRangeUI> range = node->AddComponent<WorldMapRangeUI>();
    // The arrow and the distance label are set by hand before SetDistance, which turns the one and
    // writes the other.
    range->_item1 = Node::Create("Arrow", node);
    range->_distance = Node::Create("Distance", node)->AddComponent<Label>();
    range->Hide();
    EXPECT_FALSE(node->ActiveSelf());
    // The arrow is turned by the given angle plus half a circle, 30 + 180 = 210 degrees, so its
    // right points to about (-0.87, -0.5). SetDistance also shows the node that Hide switched off.
    range->SetDistance(9, 30);
    EXPECT_TRUE(node->ActiveSelf());
    // The arrow's own right turns to 210 degrees.
    const Vector3 pointing = range->_item1->LocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(pointing.x, std::cos(glm::radians(210.0F)), 1e-4);
    EXPECT_NEAR(pointing.y, std::sin(glm::radians(210.0F)), 1e-4);
    EXPECT_EQ(range->_distance->Text(), "9 li from home");
    range->Hide();
    EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
}  // namespace r47
