/*
 * Keeps one application-wide list of steps and runs it in the frame loop's animation phase, which
 * it joins when the list is made.
 */
#include "engine/animation/animated.h"

#include "engine/scene/frame_loop.h"

namespace r47::Animated {
namespace {

class Steps : public Object {
public:
    Steps() { FrameLoop::Add(FramePhase::Animation, {this, &Steps::Run}); }

    List<Action<>> all;

private:
    void Run() {
        for (const Action<>& step : all) {
            Guard("an animation", step);
        }
    }
};

}  // namespace

void Add(Action<> step) { AppState<Steps>().all.Add(std::move(step)); }

void Remove(const Action<>& step) {
    // With no list yet, there is nothing to take out.
    if (HasAppState<Steps>()) {
        AppState<Steps>().all.Remove(step);
    }
}

}  // namespace r47::Animated
