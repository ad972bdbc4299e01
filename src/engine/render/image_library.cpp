#include "engine/render/image_library.h"

namespace r47 {

const ImageLibrary& Images() {
    // Pictures are decoded on several threads at once; the library stays for the process.
    static const OpenedLibrary<ImageLibrary> opened = [] {
        OpenedLibrary<ImageLibrary> library = OpenLibrary<ImageLibrary>({"libSDL2_image-2.0.so.0"});
        if (library.failure.empty()) {
            library.functions.IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        }
        return library;
    }();
    return opened.Functions("picture library");
}

}  // namespace r47
