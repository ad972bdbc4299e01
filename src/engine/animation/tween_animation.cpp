/*
 * Builds a tween from the component's fields on first need and keeps it, paused or playing, for
 * later plays. While it is kept, a change to fields such as duration or ease does not reach it.
 */
#include "engine/animation/tween_animation.h"

namespace r47 {

R47_COMPONENT(TweenAnimation, Component,
              Fields(property, from, to, relative, duration, delay, ease, loops, loopType, unscaled,
                     autoPlay, onComplete),
              Methods(Play, Pause, Rewind, Restart));

void TweenAnimation::OnEnable() {
    if (autoPlay) {
        Restart();
    }
}

void TweenAnimation::OnDisable() {
    // Asks tween_ and not tween(), which would build a tween and write its start value to the
    // node.
    if (tween_) {
        tween_->Pause();
    }
}

Tween& TweenAnimation::tween() {
    if (tween_) {
        return *tween_;
    }
    // Kept apart from the tween, so that offsets go on counting from the value before the first
    // play.
    if (!rest_) {
        rest_ = ReadProperty(*node(), property);
    }
    // With a rest value of 2, the text "0.5" gives 2.5 when relative and 0.5 otherwise.
    const auto valueOf = [&](const std::string& text) {
        return text.empty() ? *rest_
                            : ParseProperty(property, text) + (relative ? *rest_ : Vector4(0));
    };
    const auto show = [this, start = valueOf(from), end = valueOf(to)](float t) {
        WriteProperty(*node(), property, LerpUnclamped(start, end, t));
    };
    tween_ = Tweens::Value(this, 0, 1, duration, {this, show})
                 ->SetEase(ease)
                 ->SetDelay(delay)
                 ->SetLoops(loops, loopType)
                 ->SetUnscaled(unscaled)
                 ->SetAutoKill(false)
                 ->OnComplete({this, [this] { onComplete.Invoke(); }});
    // Seek shows the start value at once, but skips the delay; Rewind brings the delay back.
    tween_->Seek(0);
    tween_->Rewind();
    return *tween_;
}

}  // namespace r47
