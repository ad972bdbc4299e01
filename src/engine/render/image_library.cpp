#include "engine/render/image_library.h"

#include "engine/host/shared_libraries.h"

namespace r47 {
namespace {

struct Opened {
    ImageLibrary functions;
    std::string failure;
};

Opened Open() {
    SharedLibraries libraries({"libSDL2_image-2.0.so.0"});
    Opened opened;
#define R47_IMAGE_FIND(name) R47_FIND_FUNCTION(libraries, opened.functions, name)
    R47_IMAGE_FUNCTIONS(R47_IMAGE_FIND)
#undef R47_IMAGE_FIND
    opened.failure = libraries.Failure();
    if (opened.failure.empty()) {
        opened.functions.IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    return opened;
}

}  // namespace

const ImageLibrary& Images() {
    // Pictures are decoded on several threads at once; the library stays for the process.
    static const Opened opened = Open();
    if (!opened.failure.empty()) {
        throw Error("cannot open the picture library: " + opened.failure);
    }
    return opened.functions;
}

}  // namespace r47
