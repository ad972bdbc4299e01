#include "engine/host/sdl_library.h"

namespace r47 {

const SdlLibrary& Sdl() {
    // The name that the library's second version has kept.
    static const OpenedLibrary<SdlLibrary> opened = OpenLibrary<SdlLibrary>({"libSDL2-2.0.so.0"});
    return opened.Functions("window library");
}

}  // namespace r47
