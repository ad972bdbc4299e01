#include "engine/audio/media_library.h"

namespace r47 {

#define R47_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)

const MediaLibrary& Media() {
    // Decoding may begin on several threads at once; the library stays for the process.
    static const OpenedLibrary<MediaLibrary> opened = OpenLibrary<MediaLibrary>({
        R47_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
        R47_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
        R47_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
        R47_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
        R47_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
    });
    return opened.Functions("media library");
}

#undef R47_SONAME

}  // namespace r47
