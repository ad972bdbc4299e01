/*
 * Drives the moving widgets on the test's clock and checks where their motions end, what they
 * refuse on the way and which callbacks they raise. A test builds a small tree from markup, takes
 * the component from it, starts a motion, and lets time pass with Pilot::Wait, Pilot::Step or
 * Pilot::Await before it reads positions, sizes and flags. The waits are chosen against the length
 * of the motion, so the two have to change together.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/motion_widgets.h"
#include "ui/widgets/panels.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {
namespace {

struct Motion : StageTest {};

TEST_F(Motion, ItemsSitOnTheArc) {
    const Handle<Node> ring = Build("<Node class=\"RoundUiItems\" Radius=\"100\" size=\"10 10\"/>");
    const auto round = ring->GetComponent<RoundUiItems>();
    List<Handle<Node>> items;
    for (int i = 0; i < 3; ++i) {
        items.Add(Node::Create("item", ring));
    }
    const Vector3 centre = ring->Position();
    const auto offset = [&](int i) { return Vector2(items[i]->Position() - centre); };
    // Offsets from the ring's centre at radius 100: one item sits at (0, -100), two stand 30
    // degrees either side of it (100 * sin 30 = 50, 100 * cos 30 = 86.6), and three spread over
    // the half circle. Items already placed are shown again with a larger count, so ShowList has
    // to place them anew.
    for (const auto& [count, expected] :
         List<std::pair<int, List<Vector2>>>{{1, {{0, -100}}},
                                             {2, {{-50, -86.6025F}, {50, -86.6025F}}},
                                             {3, {{-100, 0}, {0, -100}, {100, 0}}}}) {
        round->ShowList(items.GetRange(0, count));
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(offset(i).x, expected[i].x, 0.01F) << count << " " << i;
            EXPECT_NEAR(offset(i).y, expected[i].y, 0.01F) << count << " " << i;
        }
    }
    round->ShowList({});
    EXPECT_TRUE(round->ItemsShown().IsEmpty());

    // The curve ends at 0.9 and not at 1, so the radius ends at 200 * 0.9 = 180. It is scaled from
    // zero: a blend from the present 100 would end at 190.
    round->aniCurve = Curve::Linear({{0, 0}, {1, 0.9F}});
    round->OutToRadius(200, 0.3F);
    Pilot::Wait(0.5F);
    EXPECT_NEAR(round->Radius, 180, 1e-3F);
}

TEST_F(Motion, ACardFlipsToItsOtherFace) {
    const auto card = Build(R"(
        <Node class="RotatableUI" front="#front" back="#back">
          <Node name="front"/><Node name="back" active="false"/>
        </Node>)")
                          ->GetComponent<RotatableUI>();
    Pilot::Await(card->TogleRotate(true, 0.5F));
    EXPECT_TRUE(card->isFront);
    const Task<> flip = card->RotateCard(0.3F);
    Pilot::Wait(0.1F);
    // A flip asked for while another runs is dropped: its task comes back already complete, and
    // the first one goes on.
    const Task<> again = card->RotateCard(0.6F);
    EXPECT_TRUE(again.IsCompleted());
    Pilot::Wait(0.45F);
    // At 0.1 + 0.45 = 0.55 seconds the flip begun with 0.3 is still turning, so a caller must
    // await the task and not take that number for the whole length.
    EXPECT_FALSE(flip.IsCompleted());
    Pilot::Await(flip);
    EXPECT_FALSE(card->isFront);
    EXPECT_TRUE(card->back->ActiveSelf());
    EXPECT_FALSE(card->front->ActiveSelf());
    EXPECT_EQ(card->back->LocalScale(), Vector3(1));
    Pilot::Await(card->TogleRotate(true, 0));
    EXPECT_TRUE(card->isFront);
    EXPECT_TRUE(card->front->ActiveSelf());
}

TEST_F(Motion, AProgressRunsToItsTargetAndCompletesOnce) {
    const Handle<Node> node = Build(R"(
        <Node class="ProgressiveUpdater UpdateRectTransform" Duration="0.5" PositionEnd="100 0"
              PositionCurve="0 0, 1 1.2"/>)");
    const auto updater = node->GetComponent<ProgressiveUpdater>();
    int completed = 0;
    updater->Trigger();
    // The callback may be set after Trigger, since completion comes on a later frame.
    updater->OnComplete = Unowned([&] { ++completed; });
    Pilot::Wait(0.3F);
    EXPECT_GT(updater->Progress(), 0.4F);
    EXPECT_EQ(completed, 0);
    Pilot::Wait(0.3F);
    EXPECT_EQ(updater->Progress(), 1);
    EXPECT_EQ(completed, 1);
    // The curve ends at 1.2, so the position runs past PositionEnd to 100 * 1.2 = 120. The
    // overshoot is not cut off.
    EXPECT_NEAR(node->AnchoredPosition().x, 120, 1e-3F);
    updater->ReverseTrigger();
    Pilot::Wait(0.6F);
    // A run back to the start does not raise OnComplete, so the count stays at 1.
    EXPECT_EQ(completed, 1);

    updater->InitProgress(0.4F);
    // Toggle does not set off from 0.4: it puts the progress at its full end first and then aims
    // for 0.
    updater->Toggle();
    EXPECT_EQ(updater->Progress(), 1);
    EXPECT_EQ(updater->TargetProgress(), 0);

    List<float> heard;
    updater->OnProgressUpdate.Add(Unowned([&](float p) { heard.Add(p); }));
    updater->InitProgress(0);
    // Drops whatever InitProgress may have reported, so that the count below belongs to the new
    // target alone.
    heard.Clear();
    updater->SetTargetProgress(1);
    // Setting a target tells the listeners nothing by itself. They hear of it on the next frame,
    // once.
    EXPECT_TRUE(heard.IsEmpty());
    Pilot::Step();
    EXPECT_EQ(heard.Count(), 1);
}

TEST_F(Motion, OpeningAnOpenObjectChangesNothing) {
    const Handle<Node> panel =
        Build("<Node class=\"ProgressiveUpdater UpdateSceneObject\" updater=\"#\"/>");
    const auto shown = panel->GetComponent<UpdateSceneObject>();
    // Open and Close return whether they changed anything. The panel is built active, so the first
    // Open gives false.
    EXPECT_FALSE(shown->Open());
    EXPECT_TRUE(shown->Close());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(shown->Close());
    EXPECT_TRUE(shown->Open());
}

TEST_F(Motion, ASwitchSlidesItsHandleAndReports) {
    const Handle<Node> root = Build(R"(
        <Row size="600 60">
          <Node class="ChoiceToggle" MoveHandle="#handle" MoveHandleText="#handleText"
                LeftItem="#left" MiddleItem="#middle" RightItem="#right" anchor="fill">
            <Row anchor="fill">
              <Node name="left" add="Button" size="100 50"><Node name="img" size="100 50"><Label name="text"/></Node></Node>
              <Node name="middle" add="Button" size="100 50"><Node name="img" size="100 50"><Label name="text"/></Node></Node>
              <Node name="right" add="Button" size="100 50"><Node name="img" size="100 50"><Label name="text"/></Node></Node>
            </Row>
            <Node name="handle" size="100 50"><Label name="handleText"/></Node>
          </Node>
        </Row>)");
    const auto toggle = root->GetComponentInChildren<ChoiceToggle>();
    List<int> reported;
    toggle->Setup({"Day", "Dusk", "Night"}, Unowned([&](int index) { reported.Add(index); }), 2);
    ASSERT_EQ(toggle->Items().Count(), 3);
    Pilot::Step(3);
    EXPECT_EQ(toggle->GetToggleIndex(), 2);
    EXPECT_EQ(toggle->MoveHandleText->Text(), "Night");
    EXPECT_TRUE(reported.IsEmpty());
    toggle->Items()[0].ActionButtonl->onClick.Invoke();
    // The click starts the slide but leaves the index at 2. The callback comes later, while the
    // time below passes.
    EXPECT_EQ(toggle->GetToggleIndex(), 2);
    Pilot::Wait(0.3F);
    EXPECT_EQ(reported, List<int>{0});
    EXPECT_NEAR(toggle->MoveHandle->Position().x, toggle->Items()[0].Text->node()->Position().x,
                1e-3F);

    toggle->Setup({"On", "Off"}, Unowned([&](int index) { reported.Add(index); }), 0);
    Pilot::Step(3);
    // With two choices, a click on the one already chosen moves to the other: index 0 is clicked
    // and 1 is reported.
    toggle->Items()[0].ActionButtonl->onClick.Invoke();
    Pilot::Wait(0.3F);
    EXPECT_EQ(reported.Last(), 1);
}

TEST_F(Motion, APanelOpensOnlyWhenItsAnimationEnds) {
    const auto shrink = Build(R"(
        <Node class="ShrinkModule" img_target="#panel" btn="#button" openSize="300 200" closeSize="300 40">
          <Image name="panel" size="300 40"/><Node name="button"/>
        </Node>)")
                            ->GetComponent<ShrinkModule>();
    // The module opens by itself: nothing is clicked before this wait, yet the image built 40 high
    // reaches the openSize of 200.
    Pilot::Wait(0.3F);
    EXPECT_TRUE(shrink->isOpen);
    EXPECT_EQ(shrink->img_target->node()->Size(), Vector2(300, 200));
    shrink->OnBtnClick();
    Pilot::Wait(0.1F);
    // This click lands during the closing motion and is ignored. If it turned the motion round,
    // the panel would end open at 300 by 200.
    shrink->OnBtnClick();
    Pilot::Wait(0.3F);
    EXPECT_FALSE(shrink->isOpen);
    EXPECT_EQ(shrink->img_target->node()->Size(), Vector2(300, 40));
}

}  // namespace
}  // namespace r47
