// Timed work in game time: delays, repeats, tweens and per-frame updates. Main thread only.
#pragma once

#include "base/base.h"

namespace r47 {

// A timer belongs to the TimerManager, which drops it after the frame's pass once it is killed; its
// handles are false from then on. It completes one update after the one that used up its span. An
// endless timer dies by itself when the owner of the callback that it was made with is destroyed.
class Timer : public Object {
public:
    enum class State { Idle, Running, Killed, Completed };
    using Hook = Action<Handle<Timer>>;

    static Handle<Timer> DelayAction(float timeSpan, Action<> action = nullptr,
                                     std::string layer = "", bool autoStart = true);
    static Handle<Timer> DelayActionNextFrame(Action<> action, std::string layer = "",
                                              bool autoStart = true);
    // Every update gives `progress` a value from 0 to 1, or what `curve` makes of that.
    static Handle<Timer> Tween(float timeSpan, Action<float> progress,
                               Callback<float(float)> curve = nullptr, std::string layer = "");
    // A stopwatch, which also counts the time without focus.
    static Handle<Timer> Endless(std::string layer = "", bool autoStart = true);
    // A repeat fires at most once a frame, however many intervals have passed.
    static Handle<Timer> EndlessRepeat(float timeRepeat, Action<> action, std::string layer = "",
                                       bool autoStart = true);
    static Handle<Timer> Repeat(float timeSpan, float timeRepeat, Action<> repeatAction,
                                Action<> onComplete = nullptr, std::string layer = "",
                                bool autoStart = true);
    static Handle<Timer> UpdateInEveryFrame(Hook action, std::string layer = "",
                                            bool autoStart = true);
    static Handle<Timer> UpdateUntilReturnTrue(Callback<bool()> predication, std::string layer = "",
                                               bool autoStart = true);

    // The empty layer is that of all timers which were given none.
    static void KillTimerByLayer(std::string_view layer);

    Handle<Timer> SetLayer(std::string layer) { return Set(layer_, std::move(layer)); }
    Handle<Timer> SetTimeSpan(float time) { return Set(timeSpan_, time); }
    Handle<Timer> SetTimeRepeat(float time) { return Set(timeRepeat_, time); }
    Handle<Timer> SetIsEndless(bool endless) { return Set(isEndless_, endless); }
    Handle<Timer> SetIsAutoKill(bool autoKill) { return Set(isAutoKill_, autoKill); }
    Handle<Timer> SetIsCountSleepTime(bool count) { return Set(isCountSleepTime_, count); }
    Handle<Timer> SetName(std::string name) { return Set(name_, std::move(name)); }
    // Once the host is destroyed, the timer is killed in place of its next update.
    Handle<Timer> BindHost(Handle<Object> host) { return Set(host_, std::move(host)); }
    Handle<Timer> SetOnStateChanged(Action<State, Handle<Timer>> callback) {
        return Set(onStateChanged_, std::move(callback));
    }
    Handle<Timer> SetOnProgressUpdate(Hook hook) { return Set(onProgressUpdate_, std::move(hook)); }
    Handle<Timer> SetOnRepeatChanged(Hook hook) { return Set(onRepeatChanged_, std::move(hook)); }
    Handle<Timer> SetOnComplete(Hook hook) { return Set(onComplete_, std::move(hook)); }

    Handle<Timer> Run();
    Handle<Timer> Pause();
    Handle<Timer> Reset();
    Handle<Timer> Restart();

    State CurrentState() const { return state_; }
    void SetCurrentState(State state);

    float TimeElapsed() const { return timeElapsed_; }
    float TimeLeft() const { return timeSpan_ - timeElapsed_; }
    int RepeatCount() const { return repeatCount_; }
    const std::string& Layer() const { return layer_; }
    bool IsCountSleepTime() const { return isCountSleepTime_; }
    bool IsRunComplete() const { return !isEndless_ && !(TimeLeft() > 0); }
    // Always 0 for an endless timer.
    float Progress() const;
    void SetProgress(float progress);

    // Gives the state that ended it, Killed or Completed. It takes the place of the callback of
    // SetOnStateChanged.
    Task<State> Ended();

    // For tracking a timer down: records when and from where this was called.
    void EnableCallStack();
    const std::string& CreateTime() const { return createTime_; }
    const std::string& CallStack() const { return callStack_; }
    std::string ToString() const;

private:
    friend class TimerManager;

    static Handle<Timer> Create(std::string layer, bool autoStart);

    template <class T, class V>
    Handle<Timer> Set(T& field, V&& value) {
        field = std::forward<V>(value);
        return this;
    }

    bool HasEnded() const { return state_ == State::Killed || state_ == State::Completed; }
    void Advance(float deltaTime);

    State state_ = State::Idle;
    float timeSpan_ = 0;
    float timeRepeat_ = 0;
    float timeElapsed_ = 0;
    int repeatCount_ = 0;
    bool isEndless_ = false;
    bool isAutoKill_ = false;
    bool isCountSleepTime_ = false;
    bool wasKilled_ = false;
    std::optional<Handle<Object>> host_;
    std::string name_;
    std::string layer_;
    std::string createTime_;
    std::string callStack_;
    Action<State, Handle<Timer>> onStateChanged_;
    Hook onProgressUpdate_;
    Hook onRepeatChanged_;
    Hook onComplete_;
    List<TaskSource<State>> waiters_;
};

// These also take a timer that is absent or gone.
namespace TimerExtension {

void TryKill(const Handle<Timer>& timer);
bool IsRunning(const Handle<Timer>& timer);
// `co_await TimerExtension::GetAwaiter(timer)`; one that is gone counts as Killed.
Task<Timer::State> GetAwaiter(const Handle<Timer>& timer);

}  // namespace TimerExtension

// Advances all timers once a frame, in the order of their making.
class TimerManager : public Object {
public:
    static TimerManager& Instance() { return AppState<TimerManager>(); }

    TimerManager();

    const List<Ref<Timer>>& GetCurrentList() const { return currentList_; }
    std::string ToString() const;

private:
    friend class Timer;

    void Update();
    void OnFocus(bool focus);

    List<Ref<Timer>> currentList_;
    std::optional<double> leaveFocusTimestamp_;
    float countedWithoutFocus_ = 0;
};

}  // namespace r47
