// The components that make sound, and the one that hears it.
#pragma once

#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace r47 {

// Plays its clip, and any number of one-shots beside it. Disabling it stops them all.
class AudioSource : public Component {
public:
    const Ref<AudioClip>& clip() const { return clip_; }
    // Stops the clip that it replaces.
    void SetClip(Ref<AudioClip> clip);

    // From 0 to 1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Goes on after a pause, and otherwise starts the clip from its beginning. Like PlayOneShot it
    // does nothing without a clip, or unless the source is active and enabled.
    void Play();
    void PlayOneShot(const Ref<AudioClip>& clip);
    void Pause();
    void Stop();

    // False while paused.
    bool IsPlaying() const;
    // Seconds into the clip.
    float Position() const { return clipVoice_ ? clipVoice_->Position() : 0; }

    // The volume as the listener hears it.
    float AudibleVolume() const;

    // These count from the next Play. A streamed clip is read from its file a part at a time, as
    // music is played; see Voice.
    bool loop = false;
    bool streamed = false;
    bool playOnEnable = false;
    // Above 0 the sound fades with its distance from the listener, to nothing at this distance.
    float range = 0;

private:
    // Whether any of its voices does not loop, kept beside `range`: each frame reads the two.
    bool mayEnd_ = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Update() override;
    void ApplyVolume();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    // All that sound or are paused; the clip's is one of them.
    List<Ref<Voice>> voices_;
    Handle<Voice> clipVoice_;
};

// Where sources with a range are heard from. Of several, the one enabled last counts.
class AudioListener : public Component {
public:
    static Handle<AudioListener> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace r47
