/*
 * Shows the picture of victory or defeat, then runs the caller's action and hides the banner,
 * after a delayed call or at once.
 */
#include "game/warboard/chapters/war_end_manager.h"

#include "engine/animation/tween.h"

namespace r47 {

R47_COMPONENT(WarEndManager, Component, Fields(successObj, failedObj), Optional(Duration));

void WarEndManager::ShowData(bool success, float duration, Action<> onComplete) {
    Duration = duration;
    node()->SetActive(true);
    DoRoundAniamtion(success, std::move(onComplete));
}

void WarEndManager::DoRoundAniamtion(bool success, Action<> onComplete) {
    // An earlier banner's pending call is dropped, or it would hide this one too soon.
    if (delay_) {
        delay_->Kill();
    }
    failedObj->SetActive(!success);
    successObj->SetActive(success);
    if (success) {
        Success();
    } else {
        Failed();
    }
    // The caller's action runs before the banner hides, and it may take the board down, so
    // AnimationComplete tests its node first.
    const Action<> finish{this, [this, onComplete] {
                              if (onComplete) {
                                  onComplete();
                              }
                              AnimationComplete();
                          }};
    if (Duration > 0) {
        delay_ = Tweens::DelayedCall(Duration, finish);
    } else {
        // A banner without a time of its own would stand for ever over a board that has ended.
        OnComplete = onComplete;
        finish();
    }
}

void WarEndManager::AnimationComplete() {
    if (node()) {
        node()->SetActive(false);
    }
}

}  // namespace r47
