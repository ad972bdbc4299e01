// The transfer library, for requests over HTTP and FTP. It is opened on its first use, so that a
// run that sends nothing before its login window loads neither it nor the twenty libraries that it
// brings with it.
#pragma once

#include <curl/curl.h>

#include "engine/host/shared_libraries.h"

namespace r47 {

#define R47_CURL_FUNCTIONS(F)   \
    F(curl_easy_cleanup)        \
    F(curl_easy_getinfo)        \
    F(curl_easy_init)           \
    F(curl_easy_perform)        \
    F(curl_easy_setopt)         \
    F(curl_easy_strerror)       \
    F(curl_global_init)         \
    F(curl_multi_add_handle)    \
    F(curl_multi_cleanup)       \
    F(curl_multi_info_read)     \
    F(curl_multi_init)          \
    F(curl_multi_perform)       \
    F(curl_multi_poll)          \
    F(curl_multi_remove_handle) \
    F(curl_multi_wakeup)        \
    F(curl_slist_append)        \
    F(curl_slist_free_all)

struct CurlLibrary {
    R47_FUNCTION_TABLE(R47_CURL_FUNCTIONS)
};

// Opens the library on the first call, from any thread, and sets it up; throws an Error where it
// cannot be opened.
const CurlLibrary& Curl();

}  // namespace r47
