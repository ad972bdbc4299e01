// The client's sound: one channel for the music and one for effects, both playing clips by name.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

namespace r47 {

class IAudioLoader : public Object {
public:
    // Null for a name that it does not know.
    virtual Ref<AudioClip> LoadAudioClip(std::string_view assetName) = 0;
};

class AudioChannel {
public:
    enum class Type {
        Single,    // one player
        Multiply,  // as many players as are busy at once
    };

    // The players are added to `parent`. Those of a streamed channel read a looping clip from its
    // file as it plays, rather than decode it whole, as music is played.
    AudioChannel(Handle<Node> parent, Ref<IAudioLoader> loader, Type type, bool streamed = false);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void Mute() { SetVolume(0); }

    // Gives the player, which a loop keeps busy until the caller stops it. For an unknown name it
    // gives null and changes nothing.
    Handle<AudioSource> Play(std::string_view clipName, bool loop = false);

    void Pause() { TellAll(&AudioSource::Pause); }
    void Resume() { TellAll(&AudioSource::Play); }
    void Stop() { TellAll(&AudioSource::Stop); }

private:
    Handle<AudioSource> PickSource();
    void TellAll(void (AudioSource::*order)());

    float volume_ = 1;
    List<Handle<AudioSource>> sources_;
    Handle<Node> parent_;
    Ref<IAudioLoader> loader_;
    Type type_;
    bool streamed_;
};

// Features play catalogued sounds through AudioManagerExtension.
namespace AudioManager {

// Comes before all else; a second call changes nothing.
void Init(const Ref<IAudioLoader>& loader);
bool IsInited();

Handle<AudioListener> GetAudioListener();

Handle<AudioSource> PlaySound(std::string_view assetName, bool loop = false);
// Replaces the music, or starts it again.
Handle<AudioSource> PlayBgm(std::string_view assetName);
void PauseBgm();

void SetBgmVolume(float volume);
void SetSfxVolume(float volume);

}  // namespace AudioManager
}  // namespace r47
