#include "engine/host/curl_library.h"

#include "engine/host/shared_libraries.h"

namespace r47 {
namespace {

struct Opened {
    CurlLibrary functions;
    std::string failure;
};

Opened Open() {
    // The library's interface has kept this name since its version 7.16.
    SharedLibraries libraries({"libcurl.so.4"});
    Opened opened;
#define R47_CURL_FIND(name) R47_FIND_FUNCTION(libraries, opened.functions, name)
    R47_CURL_FUNCTIONS(R47_CURL_FIND)
#undef R47_CURL_FIND
    opened.failure = libraries.Failure();
    if (opened.failure.empty()) {
        opened.functions.curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    return opened;
}

}  // namespace

const CurlLibrary& Curl() {
    // Requests begin on the main thread and run on another; the library stays for the process.
    static const Opened opened = Open();
    if (!opened.failure.empty()) {
        throw Error("cannot open the transfer library: " + opened.failure);
    }
    return opened.functions;
}

}  // namespace r47
