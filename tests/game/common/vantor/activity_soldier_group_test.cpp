// The marching soldier groups: their shared materials, and the action and colour that a group
// shows.
#include "game/common/vantor/activity_soldier_group.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/support/test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Checks that one controller builds a three by three table of materials, picked by action and then
// by colour, and that the groups from its pool draw their soldiers with cells of that table. The
// fixture places the group and three soldiers but does not call Init; the tests call it or take a
// group from the pool. Cell reads the expected material from the controller, so the group tests
// check which cell is shown, and the first test checks what the cells hold.
constexpr auto Running = ActivitySoldierAnimation::Run;
constexpr auto Attack = ActivitySoldierAnimation::Attack;
constexpr auto Death = ActivitySoldierAnimation::Death;
using enum ActivitySoldierColor;

struct SoldierGroups : StageTest {
    SoldierGroups() {
        const Handle<Node> root = Node::Create("soldiers");
        const Handle<Node> place = Node::Create("groupPos", root);
        place->SetPosition({5, 0, 0});
        controller = root->AddComponent<ActivitySoldierGroupCtonller>();
        controller->soldierGroupPos = place;
        // A group has one renderer for each of these places, hence the three that ExpectSoldiers
        // asks for.
        for (const float x : {1.0F, 2.0F, 3.0F}) {
            const Handle<Node> at = Node::Create("at", root);
            at->SetPosition({x, 1, 0});
            controller->soldierPos.Add(at);
        }
    }

    Ref<Material> Cell(ActivitySoldierAnimation animation, ActivitySoldierColor color) const {
        // The action is the outer index and the colour the inner one. The table has to be built
        // first, by Init or by taking a group from the pool.
        return controller->mats[static_cast<int>(animation)][static_cast<int>(color)];
    }

    void ExpectSoldiers(const Handle<ActivitySoldierGroop>& group,
                        ActivitySoldierAnimation animation, ActivitySoldierColor color) const {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(group->soldierRenders.Count(), 3);
        for (const Handle<MeshRenderer>& soldier : group->soldierRenders) {
            EXPECT_EQ(soldier->SharedMaterial(), Cell(animation, color));
        }
    }

    Handle<ActivitySoldierGroupCtonller> controller;
};

TEST_F(SoldierGroups, BuildNineDistinctMaterialsOnceWhateverTheCallsToInit) {
    controller->Init();
    ASSERT_TRUE(controller->isInited);
    const auto built = controller->mats;
    ASSERT_EQ(built.Count(), 3);
    List<Ref<Material>> seen;
    for (const List<Ref<Material>>& row : built) {
        ASSERT_EQ(row.Count(), 3);
        for (const Ref<Material>& material : row) {
            ASSERT_TRUE(material);
            EXPECT_FALSE(seen.Contains(material));
            seen.Add(material);
        }
    }
    // The hue goes with the colour. The three checks take a different row and column each, so
    // swapped indexes would show.
    EXPECT_FLOAT_EQ(Cell(Running, Blue)->GetFloat("_Hue"), 0);
    EXPECT_FLOAT_EQ(Cell(Attack, Green)->GetFloat("_Hue"), 0.76F);
    EXPECT_FLOAT_EQ(Cell(Death, Red)->GetFloat("_Hue"), 0.41F);
    controller->Init();
    // A second Init has to leave the same materials in place.
    EXPECT_EQ(controller->mats, built);
}

TEST_F(SoldierGroups, ChangingTheColourKeepsTheActionAndChangingTheActionKeepsTheColour) {
    const Handle<ActivitySoldierGroop> group = controller->SoldierGroopPool().Get();
    ExpectSoldiers(group, Running, Blue);
    group->SetColor(Red);
    ExpectSoldiers(group, Running, Red);
    group->SetAnimation(Attack);
    ExpectSoldiers(group, Attack, Red);
    group->SetColor(Green);
    ExpectSoldiers(group, Attack, Green);
    EXPECT_EQ(group->inPlayingAnimation, Attack);
    EXPECT_EQ(group->inPlayingColor, Green);
}

TEST_F(SoldierGroups, StandAtTheirPlacesAndComeBackFromThePoolAsTheyLeft) {
    GoPool<ActivitySoldierGroop>& pool = controller->SoldierGroopPool();
    const Handle<ActivitySoldierGroop> group = pool.Get();
    ASSERT_EQ(group->soldierRenders.Count(), 3);
    // Index 1 is the second place, at x 2; the group's own place at x 5 is not added to it.
    EXPECT_EQ(group->soldierRenders[1]->node()->Position(), Vector3(2, 1, 0));
    EXPECT_EQ(group->controller, controller);
    group->SetSoldierState(Death, Green);
    pool.Recycle(group);
    // Recycling does not reset a group, so the same one returns still in Death and Green. The next
    // Get finds the pool empty and gives a new group, which starts in Run and Blue.
    const Handle<ActivitySoldierGroop> again = pool.Get();
    EXPECT_EQ(again, group);
    ExpectSoldiers(again, Death, Green);
    const Handle<ActivitySoldierGroop> other = pool.Get();
    EXPECT_NE(other, group);
    ExpectSoldiers(other, Running, Blue);
}

}  // namespace
}  // namespace r47
