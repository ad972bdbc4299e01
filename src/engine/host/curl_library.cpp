#include "engine/host/curl_library.h"

namespace r47 {

const CurlLibrary& Curl() {
    // Requests begin on the main thread and run on another; the library stays for the process.
    static const OpenedLibrary<CurlLibrary> opened = [] {
        // The library's interface has kept this name since its version 7.16.
        OpenedLibrary<CurlLibrary> library = OpenLibrary<CurlLibrary>({"libcurl.so.4"});
        if (library.failure.empty()) {
            library.functions.curl_global_init(CURL_GLOBAL_DEFAULT);
        }
        return library;
    }();
    return opened.Functions("transfer library");
}

}  // namespace r47
