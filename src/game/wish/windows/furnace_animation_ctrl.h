// The furnace window's three steps on screen, the item, the start and the confirm, the animations
// of its tips, and its two turning decorations. It holds no game state and sends nothing: the
// window that owns it decides when each step plays.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class TweenAnimation;
class TurningDecoration;

enum class FurnaceEffect { ItemEffect = 1, StartEffect = 2, ConfirmEffect = 3 };

class FurnaceAnimationCtrl : public Component {
public:
    // Hidden until their step shows them, and again whenever this node is disabled.
    Handle<Node> itemEffect;
    Handle<Node> startEffect;
    Handle<Node> confirmEffect;
    // Restarted by the item step.
    Handle<TweenAnimation> itemAnimation;
    // For the owner: no step plays it.
    Handle<TweenAnimation> startAnimation;
    // Its children are the tips, each of which may have an animation of its own.
    Handle<Node> tipGrid;
    Handle<TurningDecoration> itemBg1;
    Handle<TurningDecoration> itemBg2;

    // Plays the step and waits for it; a value that is no step does nothing.
    Task<> PlayEffect(FurnaceEffect effect);
    // Restarts the item's animation after a frame, and shows its effect a quarter of a second
    // later.
    Task<> PlayItemEffect();
    // Both are done when they return.
    Task<> PlayStartEffect();
    Task<> PlayConfirmEffect();
    // Turns both decorations, or stops them where they stand.
    void SetAnimationState(bool flag);

    static constexpr float ItemEffectDelay = 0.25F;

private:
    void OnDisable() override;
};

}  // namespace r47
