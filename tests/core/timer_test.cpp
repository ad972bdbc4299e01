/*
 * Checks timers and the hand-over of work to the main thread. Timers advance when the frame loop
 * is stepped, so a test starts some, passes a number of quarter-second steps and compares the
 * calls, the reported states and the timers left in the manager. A handle to a finished or killed
 * timer turns empty, and much of the code depends on that. The clock is set by hand in the
 * fixture, so time without focus can be skipped instead of waited for.
 */
#include "core/timer.h"

#include <thread>

#include "core/main_thread_synchronizer.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

struct TimerTest : testing::Test {
    TimerTest() { Time::UseManualClock(1'700'000'000'000); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(0.25F);
        }
    }

    int calls = 0;
    const Action<> count = Unowned([this] { ++calls; });
};

TEST_F(TimerTest, ADelayFiresOneUpdateAfterItsSpanAndIsThenGone) {
    const Handle<Timer> timer = Timer::DelayAction(0.5F, count);
    const Task<Timer::State> first = TimerExtension::GetAwaiter(timer);
    const Task<Timer::State> second = TimerExtension::GetAwaiter(timer);
    // Two steps reach exactly 0.5 seconds, which is not yet enough; the callback comes with the
    // third.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first.Result(), Timer::State::Completed);
    EXPECT_EQ(second.Result(), Timer::State::Completed);
    EXPECT_FALSE(timer);
    // Waiting on a timer that is already gone gives Killed at once instead of hanging.
    EXPECT_EQ(TimerExtension::GetAwaiter(timer).Result(), Timer::State::Killed);
}

TEST_F(TimerTest, ATweenReportsItsEndTwice) {
    List<float> seen;
    const Action<float> record = Unowned([&](float value) { seen.Add(value); });
    // The steps give t = 0.5 and t = 1, so 5 and 10, and the update that completes the tween
    // reports 10 once more.
    Timer::Tween(0.5F, record, [](float t) { return t * 10; });
    Frames(5);
    // A tween without length goes straight to its end and reports 1 a single time.
    Timer::Tween(0, record);
    Frames(2);
    EXPECT_EQ(seen, (List<float>{5, 10, 10, 1}));
}

TEST_F(TimerTest, ARepeatFiresAtMostOnceAFrame) {
    const Handle<Timer> fast = Timer::EndlessRepeat(0.1F, count);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Two intervals of 0.1 fit into the 0.25 step and both are counted, though the callback ran
    // once.
    EXPECT_EQ(fast->RepeatCount(), 2);
    TimerExtension::TryKill(fast);

    // Three calls and one completion on top of the earlier call make 1 + 3 + 100 = 104.
    Timer::Repeat(3, 1, count, Unowned([&] { calls += 100; }));
    Frames(20);
    EXPECT_EQ(calls, 104);
}

TEST_F(TimerTest, PausesRestartsAndFollowsTheTimeScale) {
    List<Timer::State> states;
    // The last argument keeps the timer from starting by itself, so the handler below is in place
    // before the first Running.
    const Handle<Timer> timer = Timer::DelayAction(1, count, "ui", false)->SetName("wait");
    timer->SetOnStateChanged(Unowned([&](Timer::State state, auto) { states.Add(state); }));
    timer->Run();
    Frames(1);
    timer->Pause();
    Frames(9);
    timer->Run();
    Time::SetTimeScale(2);
    Frames(1);
    // The number is the time passed: 0.25 before the pause, nothing during it, and 0.25 at double
    // speed after it.
    EXPECT_EQ(TimerManager::Instance().ToString(), " wait ui Running 0.75");
    // Restart goes through Idle back to Running, which accounts for the second such pair among the
    // states.
    EXPECT_EQ(timer->Restart()->TimeLeft(), 1);
    Frames(3);
    using enum Timer::State;
    EXPECT_EQ(states, (List{Running, Idle, Running, Idle, Running, Completed, Killed}));
}

TEST_F(TimerTest, CallbacksMayMakeAndKillTimers) {
    Handle<Timer> victim;
    Timer::DelayActionNextFrame(Unowned([&] {
        TimerExtension::TryKill(victim);
        Timer::DelayActionNextFrame(count);
    }));
    // Made after the timer that kills it, so it is still due in the same pass and must be skipped
    // there. The timer made inside the callback waits for the next step.
    victim = Timer::DelayActionNextFrame([] { FAIL(); });
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(victim);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, KilledByLayerHostOwnerOrCondition) {
    const Ref<Object> owner = New<Object>();
    const Handle<Timer> survivor = Timer::Endless("map");
    const Handle<Timer> revived = Timer::Endless("battle");
    Timer::Endless()->BindHost(owner);
    // Pairs a callback with an owner; the timer ends once that owner is destroyed.
    Timer::EndlessRepeat(0.5F, {owner, [] {}});
    Timer::UpdateInEveryFrame({owner, [] {}});
    Timer::UpdateUntilReturnTrue({owner, [] { return false; }});
    const Task<Timer::State> until =
        Timer::UpdateUntilReturnTrue(Unowned([&] { return owner->IsDestroyed(); }))->Ended();
    Frames(2);
    EXPECT_EQ(TimerManager::Instance().GetCurrentList().Count(), 7);

    Timer::KillTimerByLayer("battle");
    // Killing is final: running the timer again does not bring it back.
    revived->Run();
    owner->MarkDestroyed();
    Frames(2);
    EXPECT_EQ(TimerManager::Instance().GetCurrentList().Count(), 1);
    EXPECT_TRUE(TimerExtension::IsRunning(survivor));
    // A condition that comes true ends the timer as Killed, not as Completed.
    EXPECT_EQ(until.Result(), Timer::State::Killed);
}

TEST_F(TimerTest, AnErrorNeitherStarvesOthersNorKeepsItsTimer) {
    TestLog::ExpectError("broken");
    const Handle<Timer> once = Timer::DelayActionNextFrame([] { throw Error("broken"); });
    // Throws on each update, yet the timer made after it still gets its turn.
    Timer::UpdateInEveryFrame([] { throw Error("broken"); });
    Timer::DelayActionNextFrame(count);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once);
}

TEST_F(TimerTest, FlaggedTimersCountTheTimeWithoutFocusExactlyOnce) {
    const Handle<Timer> flagged = Timer::Endless();
    const Handle<Timer> plain = Timer::Endless()->SetIsCountSleepTime(false);
    Application::SetFocus(false);
    Frames(4);
    Time::SkipRealTime(60);
    Application::SetFocus(true);
    // The second stepped without focus counts once for both timers. Only the flagged one adds the
    // 60 skipped seconds when focus returns.
    EXPECT_EQ(flagged->TimeElapsed(), 61);
    EXPECT_EQ(plain->TimeElapsed(), 1);
}

TEST_F(TimerTest, FocusGainedWithoutALossAddsNothing) {
    Application::SetFocus(false);
    // The timer was not there when focus was lost, so it has no starting point from which to add
    // time.
    const Handle<Timer> timer = Timer::Endless();
    Application::SetFocus(true);
    EXPECT_EQ(timer->TimeElapsed(), 0);
}

TEST(MainThreadSynchronizer, RunsInlineOnlyOnTheMainThread) {
    std::string order;
    const auto dispatch = [&](char letter) {
        MainThreadSynchronizer::Dispatch(Unowned([&order, letter] { order += letter; }));
    };
    // Joining before the next dispatch ensures that a and b are already queued. The m still comes
    // first, as it runs inline, while the queue waits for the step and keeps its order.
    std::thread([&] {
        dispatch('a');
        dispatch('b');
    }).join();
    dispatch('m');
    FrameLoop::Step(0);
    EXPECT_EQ(order, "mab");
}

}  // namespace
}  // namespace r47
