#include "game/battle/view/camera_effects.h"

#include "engine/animation/tween.h"

namespace r47::battle {

R47_COMPONENT(GameplayCameraEffect, Component, Fields(CameraShakeNode),
              Optional(ShakeDuration, ShakeStrength));

void GameplayCameraEffect::Shake() { StartShake(ShakeDuration, ShakeStrength); }

void GameplayCameraEffect::ShakeHalf() { StartShake(ShakeDuration / 2, ShakeStrength / 2); }

void GameplayCameraEffect::StartShake(float duration, float strength) {
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
    }
    shakeTweener_ = Tweens::Shake(CameraShakeNode, strength, duration, 10, 90);
}

void GameplayCameraEffect::OnDisable() {
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
        shakeTweener_ = nullptr;
    }
}

}  // namespace r47::battle
