// The banner over the board when a chapter ends: the picture of a victory or of a defeat, shown
// for a while before the board gives way to the chapter's result.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Tween;

class WarEndManager : public Component {
public:
    float Duration = 2;
    // Kept for a banner that was shown without a time of its own.
    Action<> OnComplete;
    Handle<Node> successObj;
    Handle<Node> failedObj;

    // After `duration` seconds of real time `onComplete` runs and the banner hides; at once for
    // a time of 0 or less.
    void ShowData(bool success, float duration, Action<> onComplete);
    void DoRoundAniamtion(bool success, Action<> onComplete);
    void AnimationComplete();
    void StopEndAnimation() { AnimationComplete(); }
    void Success() {}
    void Failed() {}

private:
    Handle<Tween> delay_;
};

}  // namespace r47
