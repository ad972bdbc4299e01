/*
 * Starts a clip by its index and reports the clip's length; the awaitable form simply waits that
 * many seconds, without asking the animator whether the clip has ended.
 */
#include "ui/widgets/animator_adapter.h"

#include "engine/scene/wait.h"

namespace r47 {

R47_COMPONENT(AnimatorAdapter, Component, Fields(Animator), Optional(clips),
              Methods(PlayAnimationByIndex));

float AnimatorAdapter::PlayAnimationByIndex(int index) {
    const Ref<AnimationClip>& clip = clips[index];
    Animator->PlayClip(clip);
    return clip->length;
}

Task<> AnimatorAdapter::PlayAnimationByIndexAwait(int index) {
    const float length = PlayAnimationByIndex(index);
    co_await Wait::Seconds(length, this);
}

}  // namespace r47
