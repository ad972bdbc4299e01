// The furnace's animations on their sample stage: which step shows what, and when.
#include <array>

#include "catalog/ac_ui.h"
#include "engine/animation/tween_animation.h"
#include "engine/particles/particle_system.h"
#include "game/wish/windows/furnace_animation_ctrl.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {
namespace {

// Plays the furnace's steps on one fixture and reads back which effects are active, how large the
// tips are and whether their tweens run. The fixture takes the controller from a static sample
// stage and lets one step pass before a test body begins. Between a call and its checks the tests
// move time on through Pilot, so a check placed before a step or a wait tells what happened within
// the call itself.
struct Furnace : StageTest {
    Furnace() {
        furnace = AC_UI::GetAssetFromUI<Node>("FurnaceAnimationSample",
                                              UICanvasRoot::Instance()->StaticUI)
                      ->GetComponent<FurnaceAnimationCtrl>();
        Pilot::Step();
    }

    // Which of the item, start and confirm effects are shown.
    std::array<bool, 3> Shown() const {
        return {furnace->itemEffect->ActiveSelf(), furnace->startEffect->ActiveSelf(),
                furnace->confirmEffect->ActiveSelf()};
    }

    // Read in child order. The tests compare the list with three equal scales, so they hold the
    // number of tips to three as well.
    List<Vector3> TipScales() const {
        List<Vector3> scales;
        for (const Ref<Node>& tip : furnace->tipGrid->Children()) {
            scales.Add(tip->LocalScale());
        }
        return scales;
    }

    // True needs each tip to be playing, so a false result says no more than that at least one of
    // them stands still.
    bool TipsPlaying() const {
        return furnace->tipGrid->Children().All(
            [](const Ref<Node>& tip) { return tip->GetComponent<TweenAnimation>()->IsPlaying(); });
    }

    Handle<FurnaceAnimationCtrl> furnace;
};

using Effects = std::array<bool, 3>;

TEST_F(Furnace, EachStepShowsItsOwnEffectAndNoneOtherThanTheThree) {
    // None of these values is one of the three steps. The task must still complete for the Await
    // to return, and no effect may show.
    for (const int other : {0, 4, -1}) {
        Pilot::Await(furnace->PlayEffect(static_cast<FurnaceEffect>(other)));
        EXPECT_EQ(Shown(), (Effects{false, false, false})) << other;
    }
    // The confirm step restarts the tips though no start came before it.
    const Task<> confirmed = furnace->PlayEffect(FurnaceEffect::ConfirmEffect);
    // Checked before any step, so the confirm step has to finish within the call.
    EXPECT_TRUE(confirmed.IsCompleted());
    EXPECT_EQ(Shown(), (Effects{false, false, true}));
    EXPECT_TRUE(TipsPlaying());
    for (const Ref<Node>& particles : furnace->confirmEffect->Children()) {
        EXPECT_TRUE(particles->GetComponent<ParticleSystem>()->IsPlaying()) << particles->name;
    }
    // A second is long enough for the tips to reach full size, which the next check reads as a
    // scale of 1 on each axis.
    Pilot::Wait(1);
    EXPECT_EQ(TipScales(), List<Vector3>::Repeat(Vector3(1), 3));

    // The start rewinds them to where they begin, and waits for nothing.
    EXPECT_TRUE(furnace->PlayEffect(FurnaceEffect::StartEffect).IsCompleted());
    // The confirm effect is still up from before: a step adds its own effect and leaves the others
    // alone.
    EXPECT_EQ(Shown(), (Effects{false, true, true}));
    // The tips are flat in x and y while z stays 1, so the expected scale is not plain zero.
    EXPECT_EQ(TipScales(), List<Vector3>::Repeat(Vector3(0, 0, 1), 3));
    EXPECT_FALSE(TipsPlaying());
    EXPECT_TRUE(furnace->startEffect->GetComponentInChildren<ParticleSystem>()->IsPlaying());
}

// The item's animation starts a frame after the call, and its effect shows a quarter of a second
// after that.
TEST_F(Furnace, TheItemShowsAFrameAndAQuarterOfASecondAfterTheCall) {
    const Handle<Node> item = furnace->itemAnimation->node();
    const Task<> shown = furnace->PlayEffect(FurnaceEffect::ItemEffect);
    EXPECT_FALSE(furnace->itemAnimation->IsPlaying());
    Pilot::Step();
    EXPECT_TRUE(furnace->itemAnimation->IsPlaying());
    EXPECT_LT(item->LocalScale().x, 0.9F) << "from its start, not from where it stood";
    // The two waits stand on either side of the delay. With a quarter of a second, about 0.2
    // passes here and 0.3 after the next wait.
    Pilot::Wait(FurnaceAnimationCtrl::ItemEffectDelay - 0.05F);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(Shown(), (Effects{false, false, false}));
    Pilot::Wait(0.1F);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(Shown(), (Effects{true, false, false}));
}

TEST_F(Furnace, HidesItsEffectsWhenDisabledAndStopsItsRingsWhereTheyStand) {
    // All three effects are brought up first, so that each has something to lose when the node is
    // disabled.
    furnace->PlayEffect(FurnaceEffect::StartEffect);
    furnace->PlayEffect(FurnaceEffect::ConfirmEffect);
    Pilot::Await(furnace->PlayItemEffect());
    furnace->node()->SetActive(false);
    EXPECT_EQ(Shown(), (Effects{false, false, false}));
    furnace->node()->SetActive(true);
    EXPECT_EQ(Shown(), (Effects{false, false, false})) << "only their steps show them again";

    const auto angle = [](const Handle<TurningDecoration>& ring) {
        return ring->node()->LocalEulerAngles().z;
    };
    // The rings need time to leave zero; otherwise a ring that stopped could not be told from one
    // that was reset.
    Pilot::Wait(0.5F);
    furnace->SetAnimationState(false);
    const float first = angle(furnace->itemBg1);
    const float second = angle(furnace->itemBg2);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    Pilot::Wait(1);
    EXPECT_EQ(angle(furnace->itemBg1), first);
    EXPECT_EQ(angle(furnace->itemBg2), second);
    furnace->SetAnimationState(true);
    Pilot::Wait(0.25F);
    // From where they stopped, each at its own speed.
    EXPECT_NEAR(angle(furnace->itemBg1), first + furnace->itemBg1->speed * 0.25F, 0.5F);
    EXPECT_NEAR(angle(furnace->itemBg2), second + furnace->itemBg2->speed * 0.25F, 0.5F);
}

}  // namespace
}  // namespace r47
