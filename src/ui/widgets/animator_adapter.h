// Plays one of a list of clips on an animator, by its place in the list.
#pragma once

#include "engine/animation/animator.h"

namespace r47 {

class AnimatorAdapter : public Component {
public:
    Handle<Animator> Animator;
    List<Ref<AnimationClip>> clips;

    // Gives the clip's length in seconds; an index outside the list throws.
    float PlayAnimationByIndex(int index);
    // Ends when the clip has played once.
    Task<> PlayAnimationByIndexAwait(int index);
};

}  // namespace r47
