// An animator plays clips on the nodes at and below its own: the bones of a model, or widgets.
#pragma once

#include "engine/animation/clip.h"

namespace r47 {

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    // Below zero, a clip is shown from its end to its start.
    float speed = 1;
    bool unscaled = false;
    // Leaves it to the owner to call Step.
    bool manual = false;

    // These show the first pose at once. An unknown state gives a warning and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends from the present pose.
    void CrossFade(std::string_view state, float seconds);
    // Plays a clip that need not belong to a state; null stops all movement.
    void PlayClip(Ref<AnimationClip> clip, float fadeSeconds = 0);

    // Moves on by this time, times the speed, and makes the calls of the events that it passes.
    void Step(float seconds);

    // The clip of a state; null when there is none.
    Ref<AnimationClip> FindClip(std::string_view state) const;

    const std::string& CurrentState() const { return state_.name; }
    // How many times the clip's length has passed; it goes on counting after the end.
    float NormalizedTime() const;

    void SetBool(std::string_view parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    bool GetBool(std::string_view parameter) const { return parameters_.GetOr(parameter) != 0; }
    void SetFloat(std::string_view parameter, float value) { parameters_.Set(parameter, value); }

private:
    // The node of a track, and its value when the fade began.
    struct Binding {
        Handle<Node> node;
        Vector4 fadeFrom;
    };

    // It starts over in the controller's first state each time, unless told otherwise beforehand.
    void OnEnable() override;
    void OnDisable() override;
    void Tick();

    void Enter(std::string_view state, float fade, float normalizedTime);
    void Begin(AnimatorController::State state, float fade, float normalizedTime);
    float Length() const { return state_.clip ? state_.clip->length : 0; }
    float Rate() const;
    void ShowPose();
    void MakeCalls(double from, double to);
    void FollowTransition();

    AnimatorController::State state_;
    List<Binding> bindings_;
    Dict<std::string, float> parameters_;
    double time_ = 0;
    float fade_ = 0;
    float faded_ = 0;
    bool stepped_ = false;
    // Counts the states entered, so that a step can tell when a call has changed the state.
    int entries_ = 0;
};

}  // namespace r47
