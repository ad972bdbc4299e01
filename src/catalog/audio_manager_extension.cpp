/*
 * Links AudioManager, which works with names, to the catalogues: enumerators become names on the
 * way in, and AudioLoader finds the clip for a name.
 */
#include "catalog/audio_manager_extension.h"

#include "catalog/ac_characters.h"

namespace r47 {

R47_COMPONENT(OnActivatePlaySound, Component, Fields(SoundName));

Ref<AudioClip> AudioManagerExtension::AudioLoader::LoadAudioClip(std::string_view assetName) {
    // Audio is asked first, so its clip wins if both catalogues know the name.
    if (AC_Audio::IsIn_AC_Audio(assetName)) {
        return AC_Audio::GetAssetFromAudio<AudioClip>(assetName);
    }
    if (AC_Characters::IsIn_AC_Characters(assetName)) {
        return AC_Characters::GetAssetFromCharacters<AudioClip>(assetName);
    }
    return nullptr;
}

Handle<AudioSource> AudioManagerExtension::PlaySound(AC_Audio::Items item, bool loop) {
    return AudioManager::PlaySound(AC_Audio::ToStringQuick(item), loop);
}

Handle<AudioSource> AudioManagerExtension::PlayBgm(AC_Audio::Items item) {
    return AudioManager::PlayBgm(AC_Audio::ToStringQuick(item));
}

// A SoundName that AC_Audio does not know plays nothing.
void OnActivatePlaySound::OnEnable() {
    if (AC_Audio::IsIn_AC_Audio(SoundName)) {
        AudioManager::PlaySound(SoundName);
    }
}

}  // namespace r47
