// Plays the sounds and the music of the catalogues.
#pragma once

#include "catalog/ac_audio.h"
#include "core/audio_manager.h"

namespace r47 {

namespace AudioManagerExtension {

// Looks in the Audio container, and then among the characters' voices.
class AudioLoader : public IAudioLoader {
public:
    Ref<AudioClip> LoadAudioClip(std::string_view assetName) override;
};

Handle<AudioSource> PlaySound(AC_Audio::Items item, bool loop = false);
Handle<AudioSource> PlayBgm(AC_Audio::Items item);

}  // namespace AudioManagerExtension

// Plays an effect of the Audio container each time its node becomes active.
class OnActivatePlaySound : public Component {
public:
    std::string SoundName;

protected:
    void OnEnable() override;
};

}  // namespace r47
