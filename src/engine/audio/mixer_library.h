// The sound mixer's library. It is opened when the first sound plays, after the window, so that the
// graphics driver binds its symbols without looking through it and the fifteen libraries that it
// brings with it.
#pragma once

#include <SDL_mixer.h>

#include "engine/host/shared_libraries.h"

namespace r47 {

#define R47_MIXER_FUNCTIONS(F) \
    F(Mix_AllocateChannels)    \
    F(Mix_CloseAudio)          \
    F(Mix_FreeMusic)           \
    F(Mix_GroupAvailable)      \
    F(Mix_HaltChannel)         \
    F(Mix_Init)                \
    F(Mix_LoadMUSType_RW)      \
    F(Mix_OpenAudioDevice)     \
    F(Mix_Pause)               \
    F(Mix_PauseMusic)          \
    F(Mix_PlayChannelTimed)    \
    F(Mix_PlayMusic)           \
    F(Mix_Quit)                \
    F(Mix_Resume)              \
    F(Mix_ResumeMusic)         \
    F(Mix_Volume)              \
    F(Mix_VolumeMusic)

struct MixerLibrary {
    R47_FUNCTION_TABLE(R47_MIXER_FUNCTIONS)
};

// Opens the library on the first call; nothing where it cannot be opened, and `failure` tells why.
const MixerLibrary* OpenMixer(std::string& failure);

}  // namespace r47
