// One frame, phase by phase. The main loop steps it with real time, tests with whatever they like.
#pragma once

#include "base/base.h"

namespace r47 {

enum class FramePhase {
    // After the actions that other threads have posted.
    Input,
    // After the components' Start and Update: timers and waits.
    Update,
    // Tweens, animators and particles.
    Animation,
    // After the components' LateUpdate, and before pending destruction.
    LateUpdate,
    Layout,
    // Meshes are brought up to date here, whether or not anything is drawn.
    Geometry,
    Render,
    EndOfFrame,
};

namespace FrameLoop {

// Runs `work` in every frame, for as long as its owner lives. An error in it is logged.
void Add(FramePhase phase, Action<> work);

void Step(float seconds);

}  // namespace FrameLoop
}  // namespace r47
