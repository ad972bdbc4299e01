// The picture library, for JPEG files, the rare PNG files that are not read as they are stored, and
// writing PNG files. It is opened when one is first needed, so that a run whose pictures are all
// plain PNG files loads neither it nor the libraries that it brings with it.
#pragma once

#include <SDL_image.h>

#include "engine/host/shared_libraries.h"

namespace r47 {

#define R47_IMAGE_FUNCTIONS(F) \
    F(IMG_Init)                \
    F(IMG_LoadJPG_RW)          \
    F(IMG_LoadPNG_RW)          \
    F(IMG_SavePNG_RW)

struct ImageLibrary {
    R47_FUNCTION_TABLE(R47_IMAGE_FUNCTIONS)
};

// Opens and starts the library on the first call, from any thread; throws an Error where it
// cannot be opened.
const ImageLibrary& Images();

}  // namespace r47
