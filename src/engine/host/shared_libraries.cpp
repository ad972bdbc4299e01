/*
 * Opens libraries in the order given, up to the first that fails, and looks names up in them in
 * that order. The first failure of either kind is the one kept.
 */
#include "engine/host/shared_libraries.h"

#include <dlfcn.h>

namespace r47 {

SharedLibraries::SharedLibraries(std::initializer_list<const char*> sonames) {
    for (const char* soname : sonames) {
        // RTLD_LOCAL keeps their symbols from serving libraries opened later.
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure_ = dlerror();
            return;
        }
        handles_.push_back(handle);
    }
}

void* SharedLibraries::Find(const char* name) {
    for (void* handle : handles_) {
        if (void* found = dlsym(handle, name)) {
            return found;
        }
    }
    if (failure_.empty()) {
        failure_ = Format("it has no {0}", name);
    }
    return nullptr;
}

}  // namespace r47
