#include "engine/host/curl_library.h"

#include <dlfcn.h>

namespace r47 {
namespace {

// The library's interface has kept this name since version 7.16.
constexpr const char* Soname = "libcurl.so.4";

struct Opened {
    CurlLibrary functions;
    std::string failure;
};

Opened Open() {
    Opened opened;
    void* handle = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        opened.failure = dlerror();
        return opened;
    }
    const auto find = [&](const char* name) -> void* {
        void* found = dlsym(handle, name);
        if (!found && opened.failure.empty()) {
            opened.failure = Format("it has no {0}", name);
        }
        return found;
    };
#define R47_CURL_FIND(name) \
    opened.functions.name = reinterpret_cast<decltype(&::name)>(find(#name));
    R47_CURL_FUNCTIONS(R47_CURL_FIND)
#undef R47_CURL_FIND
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
