/*
 * Runs the work registered for each phase, in a fixed order, between the life cycle's own passes
 * over the components. Work is kept per phase in AppState and runs in the order it was added.
 */
#include "engine/scene/frame_loop.h"

#include "base/heap.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

struct Phases {
    Dict<FramePhase, List<Action<>>> work;
};

void Run(FramePhase phase) {
    for (const Action<>& work : AppState<Phases>().work.GetOrAdd(phase)) {
        Guard("frame", work);
    }
}

}  // namespace

void FrameLoop::Add(FramePhase phase, Action<> work) {
    List<Action<>>& all = AppState<Phases>().work.GetOrAdd(phase);
    // Work that has ended is cleared out only here, when more is added to the same phase.
    all.RemoveAll([](const Action<>& other) { return !other; });
    all.Add(std::move(work));
}

void FrameLoop::Step(float seconds) {
    {
        const DeferredRelease release;
        LifeCycle& lifeCycle = AppState<LifeCycle>();
        Time::BeginFrame(seconds);
        MainThread::RunPosted();
        Run(FramePhase::Input);
        lifeCycle.RunUpdates();
        Run(FramePhase::Update);
        Run(FramePhase::Animation);
        lifeCycle.RunLateUpdates();
        Run(FramePhase::LateUpdate);
        // Before layout and rendering, so that what is due by now is not drawn; the second pass
        // takes what later phases doomed.
        lifeCycle.RunDestruction();
        Run(FramePhase::Layout);
        Run(FramePhase::Geometry);
        Run(FramePhase::Render);
        Run(FramePhase::EndOfFrame);
        lifeCycle.RunDestruction();
    }
    // Once what the frame let go of has gone.
    Heap::AfterFrame(seconds);
}

}  // namespace r47
