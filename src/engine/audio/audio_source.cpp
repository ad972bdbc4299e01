/*
 * Plays sounds as voices, all kept in one list, in which `clipVoice_` marks the clip's own. Play,
 * Pause and Volume act on the whole list, one-shots included, and Update drops voices that have
 * ended. Sources with a range take their volume from the distance to the current listener, found
 * in a list that the listeners enter and leave as they are enabled and disabled.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/node.h"

namespace r47 {
namespace {

struct Listeners {
    List<Handle<AudioListener>> enabled;
};

}  // namespace

R47_COMPONENT(AudioSource, Component, Fields(loop, playOnEnable, range), Properties(Volume),
              Property(clip, SetClip), Methods(Play, Pause, Stop, IsPlaying));
R47_COMPONENT(AudioListener, Component);

void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip != clip_) {
        // Only the clip's voice goes; one-shots play on. Setting the same clip again interrupts
        // nothing.
        voices_.Remove(std::exchange(clipVoice_, nullptr).Lock());
        clip_ = std::move(clip);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::Play() {
    // Must be read before the loop below resumes the voices, or a paused clip would no longer look
    // paused and would start over.
    const bool resumesClip = clipVoice_ && clipVoice_->IsPaused() && !clipVoice_->HasEnded();
    for (const Ref<Voice>& voice : voices_) {
        voice->Resume();
    }
    if (!resumesClip && clip_ && IsActiveAndEnabled()) {
        // Playing a clip that already sounds restarts it: its old voice goes first, so the two
        // never overlap.
        voices_.Remove(clipVoice_.Lock());
        clipVoice_ = voices_.Add(New<Voice>(clip_, loop, AudibleVolume(), streamed));
        mayEnd_ = mayEnd_ || !loop;
    }
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip) {
    if (clip && IsActiveAndEnabled()) {
        voices_.Add(New<Voice>(clip, false, AudibleVolume()));
        mayEnd_ = true;
    }
}

void AudioSource::Pause() {
    for (const Ref<Voice>& voice : voices_) {
        voice->Pause();
    }
}

void AudioSource::Stop() {
    voices_.Clear();
    mayEnd_ = false;
}

bool AudioSource::IsPlaying() const {
    return voices_.Exists(
        [](const auto& voice) { return !voice->IsPaused() && !voice->HasEnded(); });
}

float AudioSource::AudibleVolume() const {
    if (range <= 0) {
        return volume_;
    }
    const Handle<AudioListener> listener = AudioListener::Current();
    if (!listener) {
        return 0;
    }
    const float distance = glm::distance(node()->Position(), listener->node()->Position());
    // With volume 0.8 and range 10, a distance of 5 gives 0.4. The clamp keeps it at 0 beyond the
    // range.
    return volume_ * Clamp01(1 - distance / range);
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::Update() {
    // Only a voice that does not loop ends by itself: a source of loops, or of none, has nothing
    // to let go, and touches none of its voices.
    if (mayEnd_) {
        voices_.RemoveAll([](const Ref<Voice>& voice) { return voice->HasEnded(); });
        // One-shots may still be sounding, so the flag falls only when loops alone, or nothing,
        // remain.
        mayEnd_ = voices_.Exists([](const Ref<Voice>& voice) { return !voice->Loops(); });
    }
    if (range > 0) {
        // Source and listener may both have moved since the last frame.
        ApplyVolume();
    }
}

void AudioSource::ApplyVolume() {
    for (const Ref<Voice>& voice : voices_) {
        voice->SetVolume(AudibleVolume());
    }
}

Handle<AudioListener> AudioListener::Current() {
    const List<Handle<AudioListener>>& enabled = AppState<Listeners>().enabled;
    // The newest is last, so when it is disabled the one enabled before it takes over.
    return enabled.GetOr(enabled.Count() - 1);
}

void AudioListener::OnEnable() { AppState<Listeners>().enabled.Add(this); }

void AudioListener::OnDisable() { AppState<Listeners>().enabled.Remove(this); }

}  // namespace r47
