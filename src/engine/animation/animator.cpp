/*
 * Plays one state's clip at a time on a tree of nodes. Play, CrossFade and PlayClip all lead to
 * Begin, which resets the clock, binds each track to a node and shows the first pose. After that
 * Step, called by Tick or by the owner of a manual animator, advances the clock, shows the pose,
 * makes the event calls it passed and then looks for a transition. Hooks and event calls may start
 * another state midway, so the loops compare entries_ with its value at their start.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animated.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// Several components may answer one event. One that an earlier call destroyed is skipped.
void CallComponents(Node& node, const std::string& name) {
    bool heard = false;
    for (const Ref<Component>& component : node.Components()) {
        const TypeInfo* type = TypeRegistry::Of(*component);
        const MethodInfo* method = type ? type->FindMethod(name) : nullptr;
        if (method && !component->IsDestroyed()) {
            heard = true;
            method->Invoke(*component);
        }
    }
    if (!heard) {
        Log::Error("no component of {0} has the method {1} that its clip calls", node.Path(), name);
    }
}

}  // namespace

R47_COMPONENT(Animator, Component, Fields(controller, speed, unscaled, manual),
              Methods(Play, CrossFade, SetBool, SetFloat));

void Animator::Play(std::string_view state, float normalizedTime) {
    Enter(state, 0, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds) { Enter(state, seconds, 0); }

void Animator::PlayClip(Ref<AnimationClip> clip, float fadeSeconds) {
    Begin({.name = clip ? clip->name : "", .clip = clip}, fadeSeconds, 0);
}

void Animator::Step(float seconds) {
    const double before = time_;
    const bool fading = faded_ < fade_;
    // The clock runs forward even at a negative rate; ShowPose and MakeCalls do the mirroring. At
    // speed -2, a step of 0.1 adds 0.2.
    const float step = std::abs(seconds * Rate());
    // An infinite or NaN step would spoil time_ for good, so it counts as no movement.
    time_ += std::isfinite(step) ? step : 0;
    // The fade runs on plain seconds, whatever the rate.
    faded_ += seconds;
    // A clip that has ended lets go of its nodes.
    if (state_.clip && (state_.clip->loop || before <= Length() || fading)) {
        // The condition uses the time and fade from before this step, so the step that crosses the
        // end still shows the final pose.
        ShowPose();
    }
    const int entry = entries_;
    // MakeCalls leaves out its lower bound, so a first step from time 0 passes -1 to include an
    // event at 0.
    MakeCalls(std::exchange(stepped_, true) || before > 0 ? before : -1, time_);
    if (entry == entries_) {
        FollowTransition();
    }
}

Ref<AnimationClip> Animator::FindClip(std::string_view state) const {
    const AnimatorController::State* found = controller ? controller->FindState(state) : nullptr;
    return found ? found->clip : nullptr;
}

float Animator::NormalizedTime() const {
    // A state with no clip, or a clip of no length, counts as played through.
    return Length() > 0 ? static_cast<float>(time_ / Length()) : 1;
}

void Animator::OnEnable() {
    Animated::Add({this, &Animator::Tick});
    if (state_.name.empty() && !state_.clip && controller && !controller->states.IsEmpty()) {
        Begin(controller->states.First(), 0, 0);
    }
}

void Animator::OnDisable() {
    Animated::Remove({this, &Animator::Tick});
    if (!manual) {
        // An empty name and a null clip make the next OnEnable begin in the controller's first
        // state.
        PlayClip(nullptr);
        parameters_.Clear();
    }
}

void Animator::Tick() {
    if (!manual && IsActiveAndEnabled()) {
        Step(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void Animator::Enter(std::string_view state, float fade, float normalizedTime) {
    if (const auto* found = controller ? controller->FindState(state) : nullptr) {
        Begin(*found, fade, normalizedTime);
    } else {
        Log::Warning("the animator of {0} has no state {1}", node()->Path(), state);
    }
}

void Animator::Begin(AnimatorController::State state, float fade, float normalizedTime) {
    state_ = std::move(state);
    ++entries_;
    // Length reads the new state_, so the assignment must come first: 0.5 of a clip of 2 seconds
    // starts at second 1.
    time_ = std::max(normalizedTime, 0.0F) * Length();
    fade_ = fade;
    faded_ = 0;
    stepped_ = false;
    bindings_.Clear();
    if (!state_.clip) {
        return;
    }
    for (const AnimationClip::Track& track : state_.clip->tracks) {
        const Handle<Node> target = node()->Find(track.path);
        // A track whose node is missing still gets a binding, because ShowPose pairs bindings and
        // tracks by index.
        bindings_.Add({target, target ? ReadProperty(*target, track.property) : Vector4()});
    }
    ShowPose();
}

float Animator::Rate() const { return speed * parameters_.GetOr(state_.speedParameter, 1); }

void Animator::ShowPose() {
    // This reference keeps the clip alive if a hook replaces state_ during the loop.
    const Ref<AnimationClip> clip = state_.clip;
    const bool wraps = clip->loop && clip->length > 0;
    // A looping clip of 2 seconds at time 4.5 shows second 0.5, or second 1.5 when the rate is
    // negative.
    const auto passed = static_cast<float>(wraps ? std::fmod(time_, clip->length) : time_);
    const float time = Rate() < 0 ? clip->length - passed : passed;
    const int entry = entries_;
    // Switching a node runs hooks, and they may play something else.
    for (int i = 0; entry == entries_ && i < bindings_.Count(); ++i) {
        const AnimationClip::Track& track = clip->tracks[i];
        if (Node* target = bindings_[i].node.Get()) {
            Vector4 value = track.Sample(time);
            if (faded_ < fade_) {
                value = BlendProperty(track.property, bindings_[i].fadeFrom, value, faded_ / fade_);
            }
            WriteProperty(*target, track.property, value);
        }
    }
}

void Animator::MakeCalls(double from, double to) {
    const Ref<AnimationClip> clip = state_.clip;
    if (!clip || clip->events.IsEmpty()) {
        return;
    }
    List<AnimationClip::Call> calls = clip->events;
    // Backward, events are timed from the clip's end: in a clip of 2 seconds, one at 0.5 is due at
    // 1.5. Reversing the list keeps the calls in time order.
    if (Rate() < 0) {
        calls.Reverse();
        for (AnimationClip::Call& call : calls) {
            call.time = clip->length - call.time;
        }
    }
    // However long the step, it makes the calls of its last few rounds only.
    constexpr int MostRounds = 4;
    const int last = clip->loop && clip->length > 0 ? FloorToInt(to / clip->length) : 0;
    const int entry = entries_;
    // Goes from the oldest round to the present one: when last is 7, rounds 3 to 7. Without a loop
    // there is only round 0.
    for (int back = std::min(last, MostRounds); back >= 0; --back) {
        for (const AnimationClip::Call& call : calls) {
            const double moment = static_cast<double>(last - back) * clip->length + call.time;
            // An event exactly at `to` belongs to this step and not to the next, so it is called
            // once. The remaining calls are dropped when the state has changed.
            if (moment > from && moment <= to && entry == entries_ && node()) {
                CallComponents(*node(), call.method);
            }
        }
    }
}

// The first transition that holds wins. One without a parameter leaves a state that has no clip at
// its first step, since the length is then 0.
void Animator::FollowTransition() {
    for (const AnimatorController::Transition& transition : state_.transitions) {
        if (transition.parameter.empty() ? time_ >= Length()
                                         : GetBool(transition.parameter) == transition.value) {
            Enter(transition.to, transition.fade, 0);
            // Entering a state replaces state_, and with it the list being walked, so the loop
            // must end here.
            return;
        }
    }
}

}  // namespace r47
