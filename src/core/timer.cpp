/*
 * Runs timers from one list that the manager owns and walks once a frame. The factory methods
 * build on Create and differ in the flags and hooks they set; Advance then adds the frame's time
 * and fires those hooks. Later changes of state go through SetCurrentState, which calls the
 * callbacks and resumes whoever awaits the end. Killing only marks a timer, and Update removes the
 * marked ones after its pass. Regaining focus feeds the missed time to the timers that ask for it.
 */
#include "core/timer.h"

#include "core/date_time_utils.h"
#include "core/debug_utils.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

Timer::Hook AsHook(const Action<>& action) { return Unowned(action); }

// The hook of an endless timer. When the owner of `callback` is gone, nobody is left to kill it.
template <class Signature, class Work>
Timer::Hook WhileOwned(const Callback<Signature>& callback, Work work) {
    // An absent callback tests false just like one whose owner is gone; without this check, a
    // timer made without one would be killed at its first update.
    if (!callback) {
        return nullptr;
    }
    return Unowned([callback, work](const Handle<Timer>& timer) {
        callback ? work(timer) : TimerExtension::TryKill(timer);
    });
}

}  // namespace

R47_ENUM(Timer::State, Idle, Running, Killed, Completed);

Handle<Timer> Timer::Create(std::string layer, bool autoStart) {
    const Ref<Timer> timer = TimerManager::Instance().currentList_.Add(New<Timer>());
    timer->state_ = autoStart ? State::Running : State::Idle;
    return timer->SetLayer(std::move(layer));
}

Handle<Timer> Timer::DelayAction(float timeSpan, Action<> action, std::string layer,
                                 bool autoStart) {
    return Create(std::move(layer), autoStart)
        ->SetTimeSpan(timeSpan)
        ->SetIsAutoKill(true)
        ->SetOnComplete(AsHook(action));
}

Handle<Timer> Timer::DelayActionNextFrame(Action<> action, std::string layer, bool autoStart) {
    // A span of 0 is used up from the start, so the first update completes the timer.
    return DelayAction(0, std::move(action), std::move(layer), autoStart);
}

Handle<Timer> Timer::Tween(float timeSpan, Action<float> progress, Callback<float(float)> curve,
                           std::string layer) {
    // The update that completes the timer still calls this hook, so the last value is 1, passed
    // through the curve if there is one.
    return DelayAction(timeSpan, nullptr, std::move(layer))
        ->SetOnProgressUpdate(Unowned([progress, curve](const Handle<Timer>& timer) {
            progress(curve ? curve(timer->Progress()) : timer->Progress());
        }));
}

Handle<Timer> Timer::Endless(std::string layer, bool autoStart) {
    return Create(std::move(layer), autoStart)->SetIsEndless(true)->SetIsCountSleepTime(true);
}

Handle<Timer> Timer::EndlessRepeat(float timeRepeat, Action<> action, std::string layer,
                                   bool autoStart) {
    return Create(std::move(layer), autoStart)
        ->SetIsEndless(true)
        ->SetTimeRepeat(timeRepeat)
        ->SetOnRepeatChanged(WhileOwned(action, AsHook(action)));
}

Handle<Timer> Timer::Repeat(float timeSpan, float timeRepeat, Action<> repeatAction,
                            Action<> onComplete, std::string layer, bool autoStart) {
    return DelayAction(timeSpan, std::move(onComplete), std::move(layer), autoStart)
        ->SetTimeRepeat(timeRepeat)
        ->SetOnRepeatChanged(AsHook(repeatAction));
}

Handle<Timer> Timer::UpdateInEveryFrame(Hook action, std::string layer, bool autoStart) {
    return Create(std::move(layer), autoStart)
        ->SetIsEndless(true)
        ->SetOnProgressUpdate(WhileOwned(action, action));
}

Handle<Timer> Timer::UpdateUntilReturnTrue(Callback<bool()> predication, std::string layer,
                                           bool autoStart) {
    const auto check = [predication](const Handle<Timer>& timer) {
        if (predication()) {
            TimerExtension::TryKill(timer);
        }
    };
    return UpdateInEveryFrame(WhileOwned(predication, check), std::move(layer), autoStart)
        ->SetIsAutoKill(true);
}

void Timer::KillTimerByLayer(std::string_view layer) {
    for (const Ref<Timer>& timer : TimerManager::Instance().GetCurrentList()) {
        if (timer->layer_ == layer) {
            timer->SetCurrentState(State::Killed);
        }
    }
}

Handle<Timer> Timer::Run() {
    SetCurrentState(State::Running);
    return this;
}

Handle<Timer> Timer::Pause() {
    // Only a running timer pauses, so one that has ended does not fall back to Idle.
    if (state_ == State::Running) {
        SetCurrentState(State::Idle);
    }
    return this;
}

Handle<Timer> Timer::Reset() {
    timeElapsed_ = 0;
    repeatCount_ = 0;
    SetCurrentState(State::Idle);
    return this;
}

Handle<Timer> Timer::Restart() { return Reset()->Run(); }

// Setting the present state again is ignored, so callbacks run once per change. The order is:
// state callback, completion hook, auto-kill, then the waiters.
void Timer::SetCurrentState(State state) {
    if (std::exchange(state_, state) == state) {
        return;
    }
    // Reset and Run leave this set, so a timer once killed is dropped at the end of a pass even if
    // it was started again.
    wasKilled_ |= state == State::Killed;
    // Taken now, so that they hear Completed and not the Killed that follows it.
    const List<TaskSource<State>> waiters = HasEnded() ? std::move(waiters_) : decltype(waiters_)();
    // Runs on every way out, also when a callback throws, so the waiters are resumed last but not
    // forgotten.
    const ScopeExit resume([&] {
        for (const TaskSource<State>& waiter : waiters) {
            waiter.SetResult(state);
        }
    });

    onStateChanged_(state, this);
    // Read again, since the callback may have moved the timer on: a Restart there skips the
    // completion hook. `isAutoKill_` is likewise read after the hook, which can clear it to keep
    // the timer.
    if (state_ == State::Completed) {
        Guard("timer", [&] { onComplete_(this); });
        if (isAutoKill_) {
            SetCurrentState(State::Killed);
        }
    }
}

float Timer::Progress() const {
    if (isEndless_) {
        return 0;
    }
    // A timer without a span is at its end from the start.
    return timeSpan_ > 0 ? Clamp01(timeElapsed_ / timeSpan_) : 1;
}

void Timer::SetProgress(float progress) {
    timeElapsed_ = timeSpan_ * progress;
    onProgressUpdate_(this);
}

Task<Timer::State> Timer::Ended() {
    onStateChanged_ = nullptr;
    return HasEnded() ? Tasks::FromResult(state_) : waiters_.Add({}).GetTask();
}

void Timer::EnableCallStack() {
    callStack_ = DebugUtils::StackTrace();
    createTime_ = DateTimeUtils::Now().ToString("HH_mm_ss");
}

std::string Timer::ToString() const {
    return Format("{0} {1} {2} {3} {4}", createTime_, name_, layer_, state_, Progress());
}

void Timer::Advance(float deltaTime) {
    if (state_ != State::Running) {
        return;
    }
    // The optional tells a timer without a host from one whose host is gone; only the latter is
    // killed.
    if (host_ && !*host_) {
        SetCurrentState(State::Killed);
        return;
    }
    // Tested before time is added. With a span of 1 and steps of 0.5, the updates reach 0.5 and 1,
    // and the third completes.
    if (IsRunComplete()) {
        SetCurrentState(State::Completed);
    } else {
        timeElapsed_ += deltaTime;
        // With an interval of 0.5, a step from 0.4 to 1.7 takes the count from 0 to 3 and calls
        // the hook once; RepeatCount() tells it how many intervals are through.
        const int repeatCount = ToInt(timeElapsed_ / timeRepeat_);
        if (std::exchange(repeatCount_, repeatCount) != repeatCount) {
            onRepeatChanged_(this);
        }
    }
    onProgressUpdate_(this);
}

void TimerExtension::TryKill(const Handle<Timer>& timer) {
    if (timer) {
        timer->SetCurrentState(Timer::State::Killed);
    }
}

bool TimerExtension::IsRunning(const Handle<Timer>& timer) {
    return timer && timer->CurrentState() == Timer::State::Running;
}

Task<Timer::State> TimerExtension::GetAwaiter(const Handle<Timer>& timer) {
    return timer ? timer->Ended() : Tasks::FromResult(Timer::State::Killed);
}

TimerManager::TimerManager() {
    FrameLoop::Add(FramePhase::Update, {this, &TimerManager::Update});
    Application::OnFocus().Add(this, &TimerManager::OnFocus);
}

std::string TimerManager::ToString() const {
    return Join("\n",
                currentList_.Select([](const Ref<Timer>& timer) { return timer->ToString(); }));
}

void TimerManager::Update() {
    const float deltaTime = Time::DeltaTime();
    countedWithoutFocus_ += deltaTime;
    // Timers that are made during the pass get their first update in the next.
    for (int i = 0, count = currentList_.Count(); i < count; ++i) {
        // Indexed with a fixed count, because a callback may add timers and so make the list move
        // its entries.
        Timer& timer = *currentList_[i];
        Guard("timer", [&] { timer.Advance(deltaTime); });
    }
    currentList_.RemoveAll([](const Ref<Timer>& timer) { return timer->wasKilled_; });
}

void TimerManager::OnFocus(bool focus) {
    if (!focus) {
        leaveFocusTimestamp_ = DateTimeUtils::NowDateTimestampInSec();
        countedWithoutFocus_ = 0;
        return;
    }
    // Taken out, so that a second gain of focus without a loss adds nothing.
    const std::optional<double> left = std::exchange(leaveFocusTimestamp_, std::nullopt);
    if (!left) {
        return;
    }
    // On a desktop the frames go on without focus, and what they counted must not count twice.
    const auto away = static_cast<float>(DateTimeUtils::NowDateTimestampInSec() - *left);
    // Away for 60 seconds with 5 counted by frames leaves 55; the floor of 0 keeps a clock that
    // was set back from turning timers back.
    const float sleepDuration = std::max(away - countedWithoutFocus_, 0.0F);
    for (const Ref<Timer>& timer : currentList_) {
        if (timer->isCountSleepTime_) {
            // The whole gap is one step: a span that runs out in it completes at the next update.
            Guard("timer", [&] { timer->Advance(sleepDuration); });
        }
    }
}

}  // namespace r47
