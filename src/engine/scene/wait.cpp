#include "engine/scene/wait.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

struct Waiter {
    bool IsOrphaned() const {
        return runner.IsSet() && (!runner || runner->Deactivations() != deactivations);
    }

    bool IsDue() const {
        return Time::FrameCount() >= frame && Time::Now() >= time &&
               Time::UnscaledNow() >= unscaledTime;
    }

    int frame = Time::FrameCount() + 1;
    double time = 0;
    double unscaledTime = 0;
    Handle<Node> runner;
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
    return AppState<Waiters>().atEnd.Add({.frame = 0, .runner = runner}).source.GetTask();
}

Task<> Wait::Seconds(float seconds, const Handle<Node>& runner) {
    return InUpdate({.time = Time::Now() + (seconds > 0 ? seconds : 0), .runner = runner});
}

Task<> Wait::RealSeconds(float seconds, const Handle<Node>& runner) {
    const double end = Time::UnscaledNow() + (seconds > 0 ? seconds : 0);
    return InUpdate({.unscaledTime = end, .runner = runner});
}

Task<> Wait::Until(Callback<bool()> condition) {
    while (!condition()) {
        co_await (condition ? NextFrame() : Tasks::Never());
    }
}

}  // namespace r47
