/*
 * Checks the debug drawing of a battle by catching the lines that its systems send to
 * DebugDrawUtils. The systems are built on the fixture's context and executed by hand, once Begin
 * has made the formations they draw.
 */
#include "game/battle/tools/debug_tools.h"

#include "core/debug_draw_utils.h"
#include "game/common/battle/unit_entity.h"
#include "tests/game/battle/battle_fixture.h"

namespace r47::battle {
namespace {

using BattleDebugTools = BattleTest;

TEST_F(BattleDebugTools, TrackingLinesTurnFromGreenToYellowAsUnitsFallBehind) {
    Begin(SampleBattle());
    EXPECT_EQ(DebugTrackingPosSystem::LineColor(0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(DebugTrackingPosSystem::LineColor(config->MoveTrackingStandDistance),
              (Color{1, 1, 0, 1}));

    List<DebugLine> lines;
    // The listener is tied to this object, so it has to live until both systems have drawn.
    const auto owner = New<Object>();
    DebugDrawUtils::OnLine().Add(owner.Get(), [&](const DebugLine& line) { lines.Add(line); });
    DebugTrackingPosSystem tracking(Game());
    tracking.Execute();
    // One line a hero and soldier, all on their spots at the start.
    EXPECT_EQ(lines.Count(), 5 + 4 + 5 + 1);
    EXPECT_TRUE(lines.All([](const DebugLine& line) { return line.color == Color{0, 1, 0, 1}; }));
    lines.Clear();
    DebugFormationSystem formations(Game());
    formations.Execute();
    // More than 96 lines for the four formations together.
    EXPECT_GT(lines.Count(), 4 * 24);
}

TEST_F(BattleDebugTools, AUnitPrintsItsKindAndPlace) {
    EXPECT_EQ((UnitEntity{.unitType = 3, .position = {1.5F, 2}}).ToString(), "type:3 x:1.5 y:2");
    // No battle is begun here: the 2 is the formationRadius of the fixture's table row.
    EXPECT_FLOAT_EQ(FormationLayoutPoints::Radius(), 2);
}

}  // namespace
}  // namespace r47::battle
