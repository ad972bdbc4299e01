/*
 * Plays one step of the furnace on request by showing that step's effect node with its particles
 * and moving the tweens that go with it. PlayEffect picks the step and waits for it; the start and
 * confirm steps share the tip grid, the first rewinding the tips and the second restarting them.
 * No step hides an effect again: that happens when the component is disabled.
 */
#include "game/wish/windows/furnace_animation_ctrl.h"

#include "engine/animation/tween_animation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/wait.h"
#include "ui/utils/widget_chores.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {

R47_ENUM(FurnaceEffect, ItemEffect, StartEffect, ConfirmEffect);
R47_COMPONENT(FurnaceAnimationCtrl, Component,
              Fields(itemEffect, startEffect, confirmEffect, itemAnimation, startAnimation, tipGrid,
                     itemBg1, itemBg2),
              Methods(PlayEffect, SetAnimationState));

namespace {

// Shows the effect and plays each particle system in it, parents before children.
void Show(const Handle<Node>& effect) {
    // The node is activated first, so that its particles are started on a shown effect. The walk
    // reaches nested systems itself, so each one is played on its own.
    effect->SetActive(true);
    UIUtils::ForEachTransform(effect, [](Handle<Node> each) {
        if (const Handle<ParticleSystem> particles = each->GetComponent<ParticleSystem>()) {
            particles->Play(false);
        }
    });
}

// The animations of the tips that have one, in their order.
template <class Action>
void ForEachTip(const Handle<Node>& grid, Action action) {
    for (const Ref<Node>& tip : grid->Children()) {
        if (const Handle<TweenAnimation> animation = tip->GetComponent<TweenAnimation>()) {
            action(*animation);
        }
    }
}

}  // namespace

Task<> FurnaceAnimationCtrl::PlayEffect(FurnaceEffect effect) {
    switch (effect) {
    case FurnaceEffect::ItemEffect:
        co_await PlayItemEffect();
        break;
    case FurnaceEffect::StartEffect:
        co_await PlayStartEffect();
        break;
    case FurnaceEffect::ConfirmEffect:
        co_await PlayConfirmEffect();
        break;
    }
}

Task<> FurnaceAnimationCtrl::PlayItemEffect() {
    co_await Wait::NextFrame(this);
    itemAnimation->Restart();
    co_await Wait::Seconds(ItemEffectDelay, this);
    Show(itemEffect);
}

Task<> FurnaceAnimationCtrl::PlayStartEffect() {
    Show(startEffect);
    // Puts the tips back at the beginning of their tweens without running them, ready for the
    // confirm step.
    ForEachTip(tipGrid, [](TweenAnimation& tip) { tip.Rewind(); });
    co_return;
}

Task<> FurnaceAnimationCtrl::PlayConfirmEffect() {
    ForEachTip(tipGrid, [](TweenAnimation& tip) { tip.Restart(); });
    Show(confirmEffect);
    co_return;
}

void FurnaceAnimationCtrl::SetAnimationState(bool flag) {
    itemBg1->SetEnabled(flag);
    itemBg2->SetEnabled(flag);
}

void FurnaceAnimationCtrl::OnDisable() {
    for (const Handle<Node>& effect : {itemEffect, startEffect, confirmEffect}) {
        // An unset effect handle is skipped, so the others are still hidden.
        if (effect) {
            effect->SetActive(false);
        }
    }
}

}  // namespace r47
