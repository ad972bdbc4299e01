// A download that does not give up.
#pragma once

#include "base/base.h"

namespace r47::WebUtils {

constexpr float RetryInternalInSec = 2;

// Tries until an answer has status 200, and gives its body. While an attempt runs, `onUpdate` is
// told in each frame how many bytes have come.
Task<std::string> DownloadFromUrl(std::string url, Action<std::int64_t> onUpdate = nullptr);

}  // namespace r47::WebUtils
