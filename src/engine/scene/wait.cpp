/*
 * Turns waits into entries of two lists that the frame loop goes through, one in the Update phase
 * and one in EndOfFrame. Each entry holds the conditions for its end, the node it depends on and
 * the source of the task that the caller awaits. A pass abandons the orphaned entries, completes
 * the due ones and then drops whatever is no longer pending. The overloads for components are
 * coroutines on top of those for nodes.
 */
#include "engine/scene/wait.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

struct Waiter {
    // Without a runner a wait cannot be orphaned. The count of deactivations, compared with the
    // one at the start, also catches a node that was switched off and on again between two passes.
    bool IsOrphaned() const {
        return runner.IsSet() && (!runner || runner->Deactivations() != deactivations);
    }

    // All three limits must be met. Those a wait doesn't set are 0 and already passed, except for
    // the frame, which defaults to the next one.
    bool IsDue() const {
        return Time::FrameCount() >= frame && Time::Now() >= time &&
               Time::UnscaledNow() >= unscaledTime;
    }

    int frame = Time::FrameCount() + 1;
    double time = 0;
    double unscaledTime = 0;
    Handle<Node> runner;
    // Must stay declared after `runner`, from which it is initialized.
    int deactivations = runner ? runner->Deactivations() : 0;
    TaskSource<> source;
};

class Waiters : public Object {
public:
    Waiters() {
        FrameLoop::Add(FramePhase::Update, {this, [this] { Resume(inUpdate); }});
        FrameLoop::Add(FramePhase::EndOfFrame, {this, [this] { Resume(atEnd); }});
    }

    List<Waiter> inUpdate;
    List<Waiter> atEnd;

private:
    static void Resume(List<Waiter>& waiters) {
        for (const Waiter& waiter : waiters) {
            // Asked first, so a wait that is both orphaned and due is abandoned, not completed.
            if (waiter.IsOrphaned()) {
                waiter.source.Abandon();
            } else if (waiter.IsDue()) {
                waiter.source.SetResult();
            }
        }
        waiters.RemoveAll([](const Waiter& waiter) { return !waiter.source.IsPending(); });
    }
};

Task<> InUpdate(Waiter waiter) {
    return AppState<Waiters>().inUpdate.Add(std::move(waiter)).source.GetTask();
}

}  // namespace

Task<> Wait::NextFrame(const Handle<Node>& runner) { return InUpdate({.runner = runner}); }

Task<> Wait::EndOfFrame(const Handle<Node>& runner) {
    // Frame 0 lifts the default of one frame's delay, so the wait can end in the EndOfFrame phase
    // of the current frame.
    return AppState<Waiters>().atEnd.Add({.frame = 0, .runner = runner}).source.GetTask();
}

Task<> Wait::Seconds(float seconds, const Handle<Node>& runner) {
    // A negative time counts as 0. Such a wait, begun in frame 7, still ends in frame 8 because of
    // the default `frame`.
    return InUpdate({.time = Time::Now() + (seconds > 0 ? seconds : 0), .runner = runner});
}

Task<> Wait::RealSeconds(float seconds, const Handle<Node>& runner) {
    const double end = Time::UnscaledNow() + (seconds > 0 ? seconds : 0);
    return InUpdate({.unscaledTime = end, .runner = runner});
}

namespace {

// One frame, or `seconds` of game time, for as long as the component lives.
Task<> WaitOn(Handle<Component> runner, std::optional<float> seconds) {
    if (!runner) {
        co_await Tasks::Never();
    }
    const bool running = runner->IsActiveAndEnabled();
    if (!running) {
        const Component& component = *runner;
        Log::Warning("{0} {1} 没有激活，会导致协程启动失败。使用全局runner替换之，请速处理!",
                     TypeName(typeid(component)), component.node()->name);
    }
    const Handle<Node> node = running ? runner->node() : nullptr;
    co_await (seconds ? Wait::Seconds(*seconds, node) : Wait::NextFrame(node));
    // The node may outlive its component, and the inner wait watches just the node. Parking here
    // keeps the caller from going on with a destroyed component.
    if (running && !runner) {
        co_await Tasks::Never();
    }
}

}  // namespace

// The handle is passed by value so that the coroutine owns it across its suspension.
Task<> Wait::NextFrame(Handle<Component> runner) { return WaitOn(std::move(runner), std::nullopt); }

Task<> Wait::Seconds(float seconds, Handle<Component> runner) {
    return WaitOn(std::move(runner), seconds);
}

Task<> Wait::Until(Callback<bool()> condition) {
    while (!condition()) {
        // Tested again after each refusal, so that a condition which has lost its owner is parked
        // and not asked every frame.
        co_await (condition ? NextFrame() : Tasks::Never());
    }
}

}  // namespace r47
