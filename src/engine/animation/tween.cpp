/*
 * Runs tweens, which turn passing time into calls of an apply function. Start hands a tween to the
 * TweenRunner, which owns it and advances it in the frame loop's animation phase. Advance spends
 * the delay and passes the elapsed time to Show, which works out lap and progress; at the end
 * Finish closes the tween. Kill just marks it, and the runner drops it from its list in a step. A
 * sequence takes its steps out of the runner and drives them from a tween of its own.
 */
#include "engine/animation/tween.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {

R47_ENUM(LoopType, Restart, Yoyo);

// Owns the tweens and steps them.
class TweenRunner : public Object {
public:
    TweenRunner() { FrameLoop::Add(FramePhase::Animation, {this, &TweenRunner::Step}); }

    // Shows the moment `seconds` of a sequence. Steps that it has passed are finished in order.
    static void ShowSequence(const List<Ref<Tween>>& steps, float seconds) {
        for (const Ref<Tween>& step : steps) {
            seconds -= step->delay_;
            if (seconds < 0) {
                return;
            }
            if (seconds < step->Duration()) {
                step->completed_ = false;
                // Makes up what the step still lacks: with a delay of 1 not yet waited, 0.5
                // seconds into the step gives Advance(1.5). The amount is negative when the
                // sequence runs backwards.
                step->Advance(step->delay_ - step->waited_ + seconds - step->Elapsed());
                return;
            }
            step->Complete();
            seconds -= step->Duration();
        }
    }

    Ref<Tween> TakeOver(const Handle<Tween>& step) {
        // Without auto kill the step outlives its own end. The Ref is locked before the list that
        // owns the tween lets go of it, and off the list the runner no longer advances it as well.
        Ref<Tween> taken = step->SetAutoKill(false).Lock();
        tweens.Remove(taken);
        return taken;
    }

    static float Length(const Ref<Tween>& step) { return step->delay_ + step->Duration(); }

    List<Ref<Tween>> tweens;

private:
    void Step() {
        for (const Ref<Tween>& tween : tweens) {
            // A tween started without a target is not orphaned; one whose target has since been
            // destroyed is.
            const bool orphaned = tween->target_.IsSet() && !tween->target_;
            if (orphaned || (tween->IsPlaying() && !Advance(*tween))) {
                tween->Kill();
            }
        }
        // Gathered before destroyed tweens leave the list, or their waiters would be lost, and
        // completed after that, because code resumed by SetResult may start or kill tweens.
        List<TaskSource<>> stopped;
        for (const Ref<Tween>& tween : tweens) {
            if (tween->stopped_ && !tween->IsPlaying()) {
                stopped.Add(*std::exchange(tween->stopped_, std::nullopt));
            }
        }
        tweens.RemoveAll([](const Ref<Tween>& tween) { return tween->IsDestroyed(); });
        for (const TaskSource<>& source : stopped) {
            source.SetResult();
        }
    }

    static bool Advance(Tween& tween) {
        return Guard("a tween", [&] {
            tween.Advance(tween.unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        });
    }
};

// A negative or NaN duration fails the comparison and becomes 0.
Tween::Tween(Handle<Object> target, float duration, Prepare prepare)
    : target_(std::move(target)),
      prepare_(std::move(prepare)),
      duration_(duration > 0 ? duration : 0) {}

Handle<Tween> Tween::SetEase(Curve ease) {
    ease_ = std::move(ease);
    return this;
}

Handle<Tween> Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return this;
}

Handle<Tween> Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? Forever : std::max(count, 1);
    loopType_ = type;
    return this;
}

Handle<Tween> Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return this;
}

Handle<Tween> Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return this;
}

Handle<Tween> Tween::OnStart(Action<> action) {
    onStart_ = std::move(action);
    return this;
}

Handle<Tween> Tween::OnUpdate(Action<> action) {
    onUpdate_ = std::move(action);
    return this;
}

Handle<Tween> Tween::OnComplete(Action<> action) {
    onComplete_ = std::move(action);
    return this;
}

float Tween::Duration() const {
    return loops_ == Forever ? std::numeric_limits<float>::infinity() : duration_ * loops_;
}

// Goes back to before the delay and stops there. Starting values that prepare_ has already read
// are kept.
void Tween::Rewind() {
    playing_ = completed_ = started_ = false;
    waited_ = 0;
    if (apply_) {
        Show(0);
    }
}

void Tween::Restart() {
    Rewind();
    Play();
}

void Tween::Seek(float seconds) {
    completed_ = false;
    waited_ = delay_;
    Show(seconds);
}

void Tween::Complete(bool withCallbacks) {
    if (completed_ || IsDestroyed() || loops_ == Forever) {
        return;
    }
    // Lets onStart_ come before onComplete_ in a tween that is completed before it began.
    if (withCallbacks && !std::exchange(started_, true)) {
        onStart_();
    }
    Seek(Duration());
    Finish(withCallbacks);
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    MarkDestroyed();
    // They may hold what holds the tween.
    onStart_ = onUpdate_ = onComplete_ = nullptr;
}

Task<> Tween::Stopped() {
    // If a destroyed tween still has a source, the runner has yet to complete it, so callers share
    // that one.
    if (IsDestroyed() && !stopped_) {
        return Tasks::Completed();
    }
    if (!stopped_) {
        stopped_.emplace();
    }
    return stopped_->GetTask();
}

void Tween::Advance(float seconds) {
    const float wait = std::min(seconds, delay_ - waited_);
    if (waited_ < delay_) {
        // With a delay of 1, 0.9 waited and a step of 0.3, the delay takes 0.1 and the tween gets
        // 0.2. Assigning delay_ itself leaves no rounding error.
        waited_ = wait < seconds ? delay_ : waited_ + wait;
        seconds -= wait;
    }
    if (waited_ < delay_) {
        return;
    }
    // Comes before Show, so a prepare_ that has not run yet sees what onStart_ changed.
    if (!std::exchange(started_, true)) {
        onStart_();
    }
    Show(elapsed_ + seconds);
    onUpdate_();
    if (Elapsed() >= Duration()) {
        Finish(true);
    }
}

void Tween::Show(double elapsed) {
    if (IsDestroyed()) {
        return;
    }
    if (prepare_) {
        apply_ = std::exchange(prepare_, nullptr)();
    }
    elapsed_ = elapsed > 0 ? std::min<double>(elapsed, Duration()) : 0;
    // The end is a case of its own: 6 seconds of 3 laps of 2 would divide into lap 3 at progress
    // 0, not lap 2 at 1, and a duration of 0 cannot be divided by. In a Yoyo, 2.5 seconds is lap 1
    // at 0.25, shown as 0.75, and an even count of laps ends at 0.
    const bool atEnd = Elapsed() >= Duration() || duration_ == 0;
    const double laps = atEnd ? 0 : elapsed_ / duration_;
    const int lap = atEnd ? std::max(loops_, 1) - 1 : FloorToInt(laps);
    const float progress = atEnd ? 1 : static_cast<float>(laps - lap);
    const bool backwards = loopType_ == LoopType::Yoyo && lap % 2 == 1;
    apply_(ease_.Evaluate(backwards ? 1 - progress : progress));
}

void Tween::Finish(bool withCallbacks) {
    if (std::exchange(completed_, true)) {
        return;
    }
    playing_ = false;
    // Copied because Kill clears it, and called last, so that it may restart a tween that was not
    // killed.
    const Action<> onComplete = withCallbacks ? onComplete_ : nullptr;
    if (autoKill_) {
        Kill();
    }
    onComplete();
}

Task<> operator co_await(const Handle<Tween>& tween) {
    return tween ? tween->Stopped() : Tasks::Completed();
}

namespace Tweens {

Handle<Tween> Start(const Handle<Object>& target, float duration, Tween::Prepare prepare) {
    return AppState<TweenRunner>().tweens.Add(New<Tween>(target, duration, std::move(prepare)));
}

Handle<Tween> Value(const Handle<Object>& target, float from, float to, float duration,
                    Action<float> set) {
    // Giving `to` itself at t = 1 avoids rounding; the unclamped lerp lets an ease overshoot.
    const Tween::Apply apply =
        Unowned([=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); });
    return Start(target, duration, Unowned([apply] { return apply; }));
}

Handle<Tween> DelayedCall(float seconds, Action<> action, bool unscaled) {
    // The wait is the tween's duration, not its delay.
    return Start(nullptr, seconds, nullptr)->SetUnscaled(unscaled)->OnComplete(std::move(action));
}

Handle<Tween> Sequence(const Handle<Object>& target, const List<Handle<Tween>>& steps) {
    const List<Ref<Tween>> taken = steps.Select(
        [](const Handle<Tween>& step) { return AppState<TweenRunner>().TakeOver(step); });
    const float length = taken.Sum(&TweenRunner::Length);
    // Steps of 1 second, and of 2 after a delay of 0.5, make 3.5. At t = 0.5, which is 1.75
    // seconds, the first is complete and the second is 0.25 in.
    const auto show = [taken, length](float t) {
        // Rounding must not leave the last step short of its end.
        TweenRunner::ShowSequence(taken, t < 1 ? t * length : length + 1);
    };
    return Value(target, 0, 1, length, Unowned(show))->SetEase(Ease::Linear);
}

List<Handle<Tween>> Of(const Handle<Object>& target) {
    List<Handle<Tween>> found;
    if (!target) {
        return found;
    }
    for (const Ref<Tween>& tween : AppState<TweenRunner>().tweens) {
        // Tweens on a component count as its node's. Steps that a sequence has taken over are off
        // this list and are not found.
        const auto* component = dynamic_cast<Component*>(tween->Target().Get());
        if (tween->Target() == target || (component && component->node() == target)) {
            found.Add(tween);
        }
    }
    // Killed tweens stay on the list until the runner's step removes them.
    found.RemoveAll([](const Handle<Tween>& tween) { return !tween; });
    return found;
}

void Kill(const Handle<Object>& target, bool complete) {
    for (const Handle<Tween>& tween : Of(target)) {
        // A callback of an earlier tween may have killed this one.
        if (tween) {
            tween->Kill(complete);
        }
    }
}

void Complete(const Handle<Object>& target, bool withCallbacks) {
    for (const Handle<Tween>& tween : Of(target)) {
        if (tween) {
            tween->Complete(withCallbacks);
        }
    }
}

}  // namespace Tweens
}  // namespace r47
