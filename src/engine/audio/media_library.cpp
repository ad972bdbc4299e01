#include "engine/audio/media_library.h"

#include <dlfcn.h>

#include <mutex>

namespace r47 {
namespace {

#define R47_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)

// Each after those that it needs.
constexpr const char* Sonames[] = {
    R47_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    R47_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
    R47_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
    R47_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    R47_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};

#undef R47_SONAME

struct Opened {
    MediaLibrary functions;
    std::string failure;
};

Opened Open() {
    Opened opened;
    std::vector<void*> handles;
    for (const char* soname : Sonames) {
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            opened.failure = dlerror();
            return opened;
        }
        handles.push_back(handle);
    }
    const auto find = [&](const char* name) -> void* {
        for (void* handle : handles) {
            if (void* found = dlsym(handle, name)) {
                return found;
            }
        }
        opened.failure = Format("it has no {0}", name);
        return nullptr;
    };
#define R47_MEDIA_FIND(name) \
    opened.functions.name = reinterpret_cast<decltype(&::name)>(find(#name));
    R47_MEDIA_FUNCTIONS(R47_MEDIA_FIND)
#undef R47_MEDIA_FIND
    return opened;
}

}  // namespace

const MediaLibrary& Media() {
    // Decoding may begin on several threads at once; the library stays for the process.
    static const Opened opened = Open();
    if (!opened.failure.empty()) {
        throw Error("cannot open the media library: " + opened.failure);
    }
    return opened.functions;
}

}  // namespace r47
