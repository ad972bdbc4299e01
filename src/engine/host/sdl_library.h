// The window, input and sound library. The program opens it for itself before it first calls it,
// rather than being linked with it, so that the forty libraries that it brings stay out of the
// process's global scope: the graphics driver, which is opened with the window, looks each of its
// tens of thousands of symbols up through every library there before its own.
#pragma once

#include <SDL.h>

#include "engine/host/shared_libraries.h"

namespace r47 {

#define R47_SDL_FUNCTIONS(F)          \
    F(SDL_AllocRW)                    \
    F(SDL_BuildAudioCVT)              \
    F(SDL_ConvertAudio)               \
    F(SDL_ConvertSurfaceFormat)       \
    F(SDL_CreateRGBSurfaceWithFormat) \
    F(SDL_CreateWindow)               \
    F(SDL_DestroyWindow)              \
    F(SDL_FreeRW)                     \
    F(SDL_FreeSurface)                \
    F(SDL_FreeWAV)                    \
    F(SDL_GL_CreateContext)           \
    F(SDL_GL_DeleteContext)           \
    F(SDL_GL_GetDrawableSize)         \
    F(SDL_GL_SetAttribute)            \
    F(SDL_GL_SetSwapInterval)         \
    F(SDL_GL_SwapWindow)              \
    F(SDL_GetCPUCount)                \
    F(SDL_GetClipboardText)           \
    F(SDL_GetCurrentVideoDriver)      \
    F(SDL_GetError)                   \
    F(SDL_GetKeyboardFocus)           \
    F(SDL_GetSystemRAM)               \
    F(SDL_GetTouchDeviceType)         \
    F(SDL_GetWindowFromID)            \
    F(SDL_GetWindowSize)              \
    F(SDL_HasSSE2)                    \
    F(SDL_InitSubSystem)              \
    F(SDL_LoadWAV_RW)                 \
    F(SDL_OpenURL)                    \
    F(SDL_PollEvent)                  \
    F(SDL_QuitSubSystem)              \
    F(SDL_RWFromConstMem)             \
    F(SDL_RWclose)                    \
    F(SDL_ResetHint)                  \
    F(SDL_SetClipboardText)           \
    F(SDL_SetError)                   \
    F(SDL_SetHint)                    \
    F(SDL_SetHintWithPriority)        \
    F(SDL_SetTextInputRect)           \
    F(SDL_SetWindowMinimumSize)       \
    F(SDL_StartTextInput)             \
    F(SDL_StopTextInput)              \
    F(SDL_free)                       \
    F(SDL_getenv)

struct SdlLibrary {
    R47_FUNCTION_TABLE(R47_SDL_FUNCTIONS)
};

// Opens the library on the first call, from any thread; throws an Error where it cannot be opened.
const SdlLibrary& Sdl();

}  // namespace r47
