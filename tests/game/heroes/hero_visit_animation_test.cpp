// The visiting hero's fly-in: it waits for its start, slides onto its target while it fades in,
// and is told to have arrived by its place.
#include "engine/canvas/image.h"
#include "game/heroes/windows/hero_visit_list_view_item.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using State = HeroVisitAnimation::MoveState;

struct VisitAnimation : StageTest {
    // A square `startX` canvas units beside its target; the move starts at 0.2 s and takes 0.5 s.
    static Handle<HeroVisitAnimation> Place(int startX, bool autoPlay) {
        const Handle<Node> root = Build(Format(
            R"(<Node size="600 200">
                 <Node name="aim" anchor="center"/>
                 <Node class="SceneObjectTreeFade HeroVisitAnimation" Fade="#" MoveAimPos="#aim"
                       StartApearTime="0.2" MoveNeadTime="0.5" IsAutoPlay="{1}" size="40"
                       anchor="center" pos="{0} 0">
                   <Image sprite="ui_white" anchor="fill"/>
                 </Node>
               </Node>)",
            startX, autoPlay ? "true" : "false"));
        return root->GetComponentInChildren<HeroVisitAnimation>();
    }

    // Positive while the square is to the right of its target, 0 once it has arrived.
    static float Gap(const Handle<HeroVisitAnimation>& effect) {
        return effect->node()->Position().x - effect->MoveAimPos->Position().x;
    }
};

TEST_F(VisitAnimation, SlidesInFromTheRightAndEndsOnItsTargetFullyShown) {
    const Handle<HeroVisitAnimation> effect = Place(200, true);
    Pilot::Step(2);
    EXPECT_EQ(effect->State(), State::NotApeared);
    const float start = Gap(effect);
    ASSERT_GT(start, 0);
    // The move runs from 0.2 s to 0.7 s, so this stops about halfway; the next wait ends near 0.95
    // s, well past the end.
    Pilot::Wait(0.45F);
    EXPECT_EQ(effect->State(), State::Moving);
    EXPECT_GT(Gap(effect), 0);
    EXPECT_LT(Gap(effect), start);
    const Handle<Image> image = effect->node()->GetComponentInChildren<Image>();
    EXPECT_LT(image->Alpha(), 1);
    Pilot::Wait(0.5F);
    EXPECT_EQ(effect->State(), State::end);
    EXPECT_NEAR(Gap(effect), 0, 1e-3);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
}

// The move is meant to come from the right, so a square left of its target already counts as
// there. At -200 that holds from the start: the first moving frame ends the move and puts the
// square on the target.
TEST_F(VisitAnimation, OneLeftOfItsTargetArrivesInItsFirstMovingFrame) {
    const Handle<HeroVisitAnimation> effect = Place(-200, true);
    Pilot::WaitUntil(
        [&] {
            // Both waiting states are ruled out instead of waiting for Moving, which could give
            // way to end before it is seen.
            return effect->State() != State::NotStarted && effect->State() != State::NotApeared;
        },
        "the move");
    Pilot::Step();
    EXPECT_EQ(effect->State(), State::end);
    EXPECT_NEAR(Gap(effect), 0, 1e-3);
}

TEST_F(VisitAnimation, WithoutItsOwnClockItWaitsForTheClockToBeSet) {
    const Handle<HeroVisitAnimation> effect = Place(200, false);
    // Two seconds are far beyond the 0.7 s of delay and move together, so a square running on its
    // own clock would have finished.
    Pilot::Wait(2);
    EXPECT_EQ(effect->State(), State::NotApeared);
    // This is past 0.2 + 0.5 = 0.7 s, so a few frames are enough to reach the end.
    effect->TestTime = 1;
    Pilot::Step(3);
    EXPECT_EQ(effect->State(), State::end);
}

}  // namespace
}  // namespace r47
